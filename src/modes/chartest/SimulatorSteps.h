#pragma once
// The steps both character test simulators take alike: bot play, the song clock while the play
// waits at a note, the coins of a test play, and leaving for the mode's song list once the play
// is over.
#include <string>

#include "engine/core/Routine.h"
#include "gameplay/controller/GameState.h"

namespace chartest {

// The level state plays the notes itself.
bool BotPlay();
// The song clock while the play waits at a note that arrives at `arrival`, the wait having begun
// at game time `waitStartedAt`: at least the arrival plus the seconds waited, so that the touches
// of a touch file, timed by the note times, come while the chart stands.
double ClockWhileWaiting(double clock, double arrival, double waitStartedAt);
// 0 unless won; a win pays the song's bonus for the difficulty, or COIN_BONUS_CHARACTER_TEST
// ("NCOINBESCT") when the song sets none. No coin multiplier applies.
int TestCoinBonus(PlayOutcome outcome);
// Loads the scene; one this build does not have is logged and stays unloaded.
void LoadSceneIfKnown(const std::string& scene);
// After the short end delay the event is left and `songList` loads behind the interstitial
// with its loading cover (at once without an ad layer).
engine::Routine LeaveForSongList(std::string songList);

}  // namespace chartest
