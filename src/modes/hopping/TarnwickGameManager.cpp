#include "modes/hopping/TarnwickGameManager.h"

#include "frame/core/DNBSettings.h"
#include "frame/ui/RoundRingEffect.h"
#include "modes/hopping/GameTheme.h"
#include "modes/hopping/LevelGenerator.h"
#include "modes/hopping/Player.h"
#include "modes/hopping/TarnwickGameController.h"
#include "songs/LevelData.h"
#include "songs/MusicController.h"

namespace Tarnwick {

void TarnwickGameManager::Awake() { ins = this; }

void TarnwickGameManager::OnDestroy() {
    if (ins.get() == this) ins = nullptr;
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
    star = 0;
    round = 1;
    revivalTime = 0;
    if (LevelGenerator* generator = levelGenerator.get()) generator->Init();
    if (Player* ball = player.get()) ball->Reset();
    if (GameTheme* theme = gameTheme.get()) theme->RandomTheme();
}

void TarnwickGameManager::StartGame() {
    ++startCount;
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
    const float start = level ? level->startTime : 0.0f;
    while (watched && !(watched->GetCurrentTimePlay() > start)) co_yield nullptr;
    if (!self) co_return;
    if (Player* ball = player.get()) ball->StartMoving();
}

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
    game->updateScore(game->score + game->GetScoreTouchedBonus(judgement));
    score = game->score;
    game->PlayBoxTouchedEffectTextByState(judgement);
}

}  // namespace Tarnwick
