#pragma once
// ChallengePlay: what the four challenge game controllers (falling notes, rising notes,
// shooting, ball hopping) add to their mode's controller. Each controller derives from its
// mode's controller and from this, and calls these steps from its overrides.
//
// While it plays, the controller is a handler of GameActivityCenter (from its start until it
// is destroyed). After every judged touch, miss, wrong press and score change it pushes a
// ChallengeProgressActivity with a copy of its play record as it stands then; the challenge
// event handler of the scene checks that copy against the playing challenge and answers a
// broken one with a ChallengeBrokenActivity, on which the controller pauses and opens the
// challenge result scene with CHALLENGE_BROKEN. A won song is only reported (the finished-song
// activity); when the queue hands that activity back, the result scene opens with WIN (LOSE
// once a game over cleared the record's win flag). The result hand-over carries the outcome and
// the coins only.
//
// Activities left in the queue by an earlier play (a broken report of a record that was
// answered after its scene had gone, a finished song nobody took) are not this play's: the
// controller answers only a broken report of a record it made itself and the finished-song
// activity of its own play record.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Routine.h"
#include "gameplay/activity/GameActivity.h"
#include "gameplay/controller/GameState.h"
#include "gameplay/screens/PlayResult.h"

class GameController;

// A copy of a challenge play's record as one progress report saw it, marked with the id of
// the controller that made it.
class ChallengeProgressRecord : public PlayResult {
public:
    ChallengeProgressRecord(const PlayResult& record, std::string owner)
        : PlayResult(record), ownerId(std::move(owner)) {}
    std::string ownerId;
};

class ChallengePlay : public IActivityHandler {
public:
    // A new GUID text for every controller.
    std::string handlerId;
    // Progress activities pushed by this play.
    int progressReports = 0;
    // The outcome handed to the result scene; none before.
    std::optional<PlayOutcome> handedOver;

    ChallengePlay();
    const std::string& Id() const override { return handlerId; }
    // A broken report of this play: pause, keep the broken context, open the result with
    // CHALLENGE_BROKEN. This play's finished song: keep it, open the result with WIN when the
    // record is still a win, else LOSE. Anything else, and anything after the result has
    // been opened, is ignored.
    void Handle(const std::shared_ptr<IGameActivity>& activity) override;
    // Leaves GameActivityCenter; a second call does nothing.
    void Dispose();

    // Joins GameActivityCenter (the scene start's last step).
    void RegisterChallengeHandler();
    // Fills the play record from the counters and pushes a copy of it as a progress report.
    void PushChallengeProgress();
    // 0 unless the outcome is WIN and the playing challenge's achievement accepts the handed
    // finished-song activity; then the song's coin bonus for the difficulty, or the
    // configured challenge bonus when the song has none. No multiplier.
    int ChallengeCoinBonus(PlayOutcome outcome);
    // The outcome and the coins (counts, accuracy and top percent are not handed over).
    void StoreChallengeResult(PlayOutcome outcome);
    // StoreGameResult, then the challenge result scene.
    void OpenChallengeResult(PlayOutcome outcome);
    // The game-over record: the lost play pushed, its win flag cleared, and a finished-song
    // activity of it handed to the result scene. The caller runs the base game over after.
    void ChallengeGameOver();
    // Starts loading the scene in the background, held, unless a load runs already.
    void LoadNextSceneHeld(const std::string& scene);
    // For a button: the music stops, the loading cover shows, the banner shows, and after the
    // leave delay an interstitial leads to mode select (or to the event's scene).
    void GoToModeSelect();
    // Waits, shows an interstitial with the loading cover and loads the scene when none showed
    // or when it closes.
    static engine::Routine WaitAdThenLoad(float seconds, std::string scene);
    // Waits the leave delay, then as WaitAdThenLoad to mode select or the event's scene.
    static engine::Routine GoToModeSelectRoutine(float seconds);

protected:
    virtual GameController& Game() = 0;
    // Seconds before the interstitial when leaving; "Broke Challenge!!!" in the game log.
    float leaveDelay = 1.0f;
    bool logsBrokenChallenge = true;

private:
    bool registered_ = false;
    bool resultOpened_ = false;
};

// The scene's challenge event handler, made when the scene has none.
void EnsureChallengeEventHandler();
