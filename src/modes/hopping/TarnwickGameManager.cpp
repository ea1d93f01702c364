/*
 * Runs a play from its reset to each landing. InitGame clears the counters, resets the scene's
 * objects and begins the countdown; StartGame plays the music and holds the ball until the song
 * clock passes the level's start. Update reads the same clock for the progress bar and the stars,
 * and AddScore turns a landing distance into points. The running score lives in the game
 * controller and is copied here. Linked objects are tested for null, so a missing HUD or theme
 * skips just its own step.
 */
#include "modes/hopping/TarnwickGameManager.h"

#include "frame/core/DNBSettings.h"
#include "frame/ui/RoundRingEffect.h"
#include "modes/hopping/GameTheme.h"
#include "modes/hopping/LevelGenerator.h"
#include "modes/hopping/Player.h"
#include "modes/hopping/TarnwickGameUI.h"
#include "modes/hopping/TarnwickGameController.h"
#include "songs/LevelData.h"
#include "songs/MusicController.h"
#include "songs/MusicPlayer.h"
#include "songs/Song.h"

#include <algorithm>
#include <string>

namespace Tarnwick {

void TarnwickGameManager::Awake() {
    ins = this;
    ++wakeCount;
}

void TarnwickGameManager::OnDestroy() {
    // A new scene's manager may wake before the old one is destroyed; the test keeps the old one
    // from clearing the newcomer.
    if (ins.get() == this) ins = nullptr;
}

void TarnwickGameManager::Update() {
    GameUI* hud = gameUI.get();
    if (!hud) return;
    const float fraction = SongFraction();
    hud->UpdateProgressStar(fraction);
    // A star for each quarter of the song played: the last one comes before the song's end.
    const int won = std::clamp(static_cast<int>(fraction * (STARS + 1)), 0, STARS);
    // The count only rises during a play, even if the music is moved back. At half the song 0.5 x
    // 4 gives 2 stars; at the very end 4 is clamped to 3.
    if (won > star) {
        star = won;
        hud->UpdateStarUI(star);
    }
}

float TarnwickGameManager::SongFraction() const {
    const TarnwickGameController* game = gameController.get();
    MusicController* music = game ? game->musicController.get() : nullptr;
    if (!music) return 0.0f;
    MusicPlayer* player = music->musicPlayer.get();
    const double end = music->currentSong && music->currentSong->endTime > 0.0f
                           ? music->currentSong->endTime
                           : (player ? player->GetLength() : 0.0);
    // The negated test turns away a NaN length as well as zero, before the division.
    if (!(end > 0.0)) return 0.0f;
    return std::clamp(static_cast<float>(music->GetCurrentTimePlayAsDouble() / end), 0.0f, 1.0f);
}

void TarnwickGameManager::InitGame() {
    ++initCount;
    ResetGame();
    // The music is loaded and the track laid: the play's countdown may begin.
    if (TarnwickGameController* game = gameController.get()) game->startGame(1);
}

void TarnwickGameManager::Replay() { ResetGame(); }

void TarnwickGameManager::ResetGame() {
    score = 0;
    perfectCount = 0;
    isRevival = false;
    // Update reports a count only when it exceeds this one, so without the zero a replay could not
    // win its stars again.
    star = 0;
    round = 1;
    revivalTime = 0;
    if (LevelGenerator* generator = levelGenerator.get()) generator->Init();
    if (Player* ball = player.get()) ball->Reset();
    if (GameTheme* theme = gameTheme.get()) theme->RandomTheme();
    if (GameUI* hud = gameUI.get()) {
        hud->UpdateScoreUI(0);
        hud->UpdateProgressStar(0.0f);
        hud->UpdateStarUI(0);
    }
}

void TarnwickGameManager::StartGame() {
    ++startCount;
    // A repeated start drops the earlier wait, so two routines cannot both set the ball moving.
    if (starting_.IsRunning()) StopCoroutine(starting_);
    starting_ = StartCoroutine(StartGameRoutine());
}

engine::Routine TarnwickGameManager::StartGameRoutine() {
    engine::Ref<TarnwickGameManager> self(this);
    TarnwickGameController* game = gameController.get();
    MusicController* music = game ? game->musicController.get() : nullptr;
    if (music) music->PlayMusic();
    engine::Ref<MusicController> watched(music);
    const LevelData* level = music ? music->levelData.get() : nullptr;
    // Copied before the first wait, so no level pointer is kept across frames. The clock must go
    // strictly past it: with a start of 0 the ball waits until the clock has left 0. Without a
    // music controller the loop ends at once.
    const float start = level ? level->startTime : 0.0f;
    while (watched && !(watched->GetCurrentTimePlay() > start)) co_yield nullptr;
    if (!self) co_return;
    if (GameUI* hud = gameUI.get()) hud->HideLoadingText();
    if (Player* ball = player.get()) ball->StartMoving();
}

// The limits must ascend, since the first one that holds decides; a distance exactly on a limit
// gets the better judgement.
JudgeResult TarnwickGameManager::JudgeDistance(float d) {
    if (d <= DNBSettings::PERFECT_DISTANCE) return JudgeResult::PERFECT;
    if (d <= DNBSettings::GOOD_DISTANCE) return JudgeResult::GOOD;
    if (d <= DNBSettings::COOL_DISTANCE) return JudgeResult::COOL;
    return JudgeResult::BAD;
}

void TarnwickGameManager::AddScore(float distance) {
    if (Pool* pool = roundRingPool.get())
        if (engine::GameObject* ring = pool->GetItem(pool->transform()))
            if (auto* effect = ring->GetComponent<RoundRingEffect>()) {
                const GameTheme* theme = gameTheme.get();
                effect->Init(pool, theme ? theme->currentGameColor : engine::Color::white());
            }
    const JudgeResult judgement = JudgeDistance(distance);
    TarnwickGameController* game = gameController.get();
    if (!game) return;
    // updateScore takes the new total, not the points gained; the copy below is read back from the
    // controller.
    game->updateScore(game->score + game->GetScoreTouchedBonus(judgement));
    score = game->score;
    game->PlayBoxTouchedEffectTextByState(judgement);
    // The HUD shows the new score and the judgement with the combo it makes.
    if (GameUI* hud = gameUI.get()) {
        hud->UpdateScoreUI(score);
        hud->PlayScoreBonusTextEffect(judgement, std::to_string(game->combo));
    }
}

}  // namespace Tarnwick
