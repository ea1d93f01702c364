// Scoring, misses, health, game over and revival: the points of a box, the combo, the accuracy
// and top percent, the damage of misses and wrong taps, the health of hits and holds, the way
// from zero health to the game-over screen, and the revival that rewinds the song.
#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/platform/Haptics.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/Time.h"
#include "frame/analytics/AnalyticsEvents.h"
#include "frame/audio/AudioManager2.h"
#include "frame/core/BoostState.h"
#include "frame/core/DelayedAction.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/PlayerProgressStore.h"
#include "gameplay/assists/LuckyItemManager.h"
#include "gameplay/assists/PreGameOverController.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/judging/Judging.h"
#include "gameplay/notes/BoxBase.h"
#include "songs/LevelController.h"
#include "songs/MusicController.h"
#include "songs/MusicPlayer.h"
#include "songs/Song.h"

namespace {

bool BotPlay() { return LevelController::ins && LevelController::ins->isBotPlay; }

}  // namespace

// ================================================================ points and combo

int GameController::GetScoreTouchedBonus(JudgeResult result) {
    return judging::TouchedBonus(result, combo, {SCORE_TOUCHED_PERFECT, SCORE_TOUCHED_GOOD, SCORE_TOUCHED_COOL});
}

void GameController::AddScore(int points) {
    // An active lucky item multiplies the gain, cut toward zero: 5 points at 1.5 give 7.
    if (const LuckyItemManager* lucky = LuckyItemManager::ins.get())
        points = judging::BoostedPoints(points, lucky->GetScoreBoost());
    updateScore(score + points);
}

void GameController::updateScore(int value) {
    if (BotPlay()) return;
    score = value;
    if (playResult) playResult->score = value;
}

// ================================================================ accuracy listeners and counted boxes

void GameController::OnUpdateAccuracy() {
    if (playResult) playResult->accuracy = GetAccuracy();
}

void GameController::countBoxPass(bool playerBox) {
    ++boxPassCount;
    if (playerBox) ++judgedNoteCount;
}

void GameController::countBoxInScreen() { ++boxInScreenCount; }

// ================================================================ damage by difficulty

void GameController::ResetHpReduceWhenMissNote(Difficulty difficulty) {
    const MapData* map = mapData.get();
    float value = -1.0f;
    if (map) {
        const MapDataConfig& c = map->mapDataConfig;
        switch (difficulty) {
            case Difficulty::easy: value = c.damageReceivedWhenMissNoteEasy; break;
            case Difficulty::normal: value = c.damageReceivedWhenMissNoteNormal; break;
            case Difficulty::hard: value = c.damageReceivedWhenMissNoteHard; break;
            case Difficulty::hell: value = c.damageReceivedWhenMissNoteHell; break;
            default: return;
        }
    }
    damageReceivedWhenMissNote = value == -1.0f ? static_cast<float>(GameSettings::HEALTH_DECREASE_ON_MISS) : value;
}

void GameController::ResetHPReduceWhenPressWrongNote(Difficulty difficulty) {
    const MapData* map = mapData.get();
    float value = -1.0f;
    if (map) {
        const MapDataConfig& c = map->mapDataConfig;
        switch (difficulty) {
            case Difficulty::easy: value = c.damageReceivedWhenPressWrongNoteEasy; break;
            case Difficulty::normal: value = c.damageReceivedWhenPressWrongNoteNormal; break;
            case Difficulty::hard: value = c.damageReceivedWhenPressWrongNoteHard; break;
            case Difficulty::hell: value = c.damageReceivedWhenPressWrongNoteHell; break;
            default: return;
        }
        if (value == -1.0f) value = static_cast<float>(map->hpReduceWhenPressWrong);
    }
    damageReceivedWhenPressWrongNote =
        value == -1.0f ? static_cast<float>(GameSettings::HEALTH_DECREASE_ON_MISS) : value;
}

// ================================================================ misses and wrong taps

void GameController::MissNote(int lane, int damage, const std::string& tag) {
    if (PreGameOverController* pre = PreGameOverController::Instance.get())
        pre->gameOverReason = GameOverReason::MISS_NOTE;
    MissNoteCore(lane, damage, tag);
}

void GameController::MissPressButton(int lane, bool rising) {
    PlayTouchAnimMiss(lane, rising);
    if (BoostState::IsActive(BoostType::GhostTap)) return;
    if (const LuckyItemManager* lucky = LuckyItemManager::ins.get())
        if (lucky->IsNotLoseHpWhenTouchWrong()) return;
    BoxBase* last = lastTouchedBox.get();
    MissNoteCore(lane, judging::WrongTapDamage(damageReceivedWhenPressWrongNote),
                 last ? last->gameObject()->tag() : std::string());
    // Recorded after the loss: the sequence reads it one frame after the health ran out.
    if (PreGameOverController* pre = PreGameOverController::Instance.get()) {
        pre->wrongTouchedLane = lane;
        pre->gameOverReason = GameOverReason::WRONG_NOTE;
    }
}

void GameController::MissNoteCore(int lane, int damage, const std::string& tag) {
    DecreaseHP(static_cast<float>(damage), 0);
    if (MapData* map = mapData.get())
        for (Character* c : map->GetMyPlayer(tag))
            if (c) c->MissNote(lane);
    if (MusicController* music = musicController.get())
        if (MusicPlayer* player = music->musicPlayer.get()) player->SetVolume(true, 0.0f);
    judging::Tally tally = TallyNow();
    tally.Miss();
    KeepTally(tally);
    if (playResult) playResult->missCount = missCount;
    if (onMissOrWrongTapBox.listenerCount() > 0 || onMissOrWrongTapBox.GetPersistentEventCount() > 0)
        onMissOrWrongTapBox.Invoke(nullptr);
    OnUpdateAccuracy();
}

// ================================================================ health

bool GameController::IsUnDying() { return GetCurrentTimePlay() < unDyingEndTime; }

void GameController::DecreaseHP(float amount, int minimum) {
    if (notDie || IsUnDying()) return;
    // An item that forgives missed notes forgives every loss taken here, wrong taps included.
    if (const LuckyItemManager* lucky = LuckyItemManager::ins.get())
        if (lucky->IsNotLoseHpWhenMissNote()) return;
    // "No minimum" (-1, or any floor below 0) reaches the bar as 0: a floor below 0 would let
    // the health go negative.
    if (HealthBar* bar = healthBar.get()) bar->Decrease(amount, std::max(minimum, 0));
    // A loss may drop a lucky star.
    if (amount > 0.0f)
        if (LuckyItemManager* lucky = LuckyItemManager::ins.get()) lucky->GenerateLuckyItem(LuckyItemType::LuckyStar);
}

void GameController::HandleTouchSuccessNote(BoxBase* box) {
    if (!box) return;
    if (!box->isOpponent) {
        lastTouchedBox = box;
        if (HealthBar* bar = healthBar.get()) bar->Increase(1);
        return;
    }
    const MapData* map = mapData.get();
    if (map && map->enemyDamage > 0.0f)
        if (HealthBar* bar = healthBar.get())
            bar->Decrease(map->enemyDamage * heroDamageReceivedRatio, map->minHPRemainWhenEnemyDamage);
}

void GameController::HandleEndTouchSuccessNote(BoxBase* box) {
    if (!box || box->isOpponent || !box->IsLongNote()) return;
    const int n = judging::HoldBonusUnits(box->calculateLength(box->maxHoldDistance));
    if (n <= 0) return;
    const MapData* map = mapData.get();
    if (HealthBar* bar = healthBar.get())
        bar->Decrease(-static_cast<float>(judging::HoldHealthGain(n, hpBonusByLongNoteRatio)),
                      map ? map->minHPRemainWhenEnemyDamage : 0);
}

void GameController::HandleMissNote(BoxBase* /*box*/) {}

void GameController::OnUpdateHealthBar() {}

// ================================================================ game over

void GameController::PreGameOver() {
    const LevelController* level = LevelController::ins;
    if (songID == Song::TutorialId && level &&
        (level->gameMode == GameMode::StoryMode || level->gameMode == GameMode::StoryModeNoteUp))
        return;
    if (gameState == GameState::GAME_OVER) return;
    GameLog::Log("PreGameOver");
    gameState = GameState::GAME_OVER;
    if (MusicController* music = musicController.get()) music->PauseMusic();
    const GameMode mode = level ? level->gameMode : GameMode::FreePlay;
    const int songIndex = level ? level->currentSongId : 0;
    AnalyticsEvents::Instance().CustomGameEvents->OnLevelFail(::ToString(mode) + "_song_index_" + std::to_string(songIndex),
                                                              score);
    engine::Haptics::Play(engine::HapticType::Failure);
    const PreGameOverController* pre = PreGameOverController::Instance.get();
    if (!pre || !pre->isActiveAndEnabled()) {
        PlayLoseAnimations();
        return;
    }
    // One frame later, so that whatever reports the cause after the health step (the missed
    // tile, the wrong tap's lane, a stage event) has done so; the lose animations follow the
    // sequence.
    engine::Ref<GameController> self(this);
    StartCoroutine(DelayedAction::DelayCall(engine::Time::deltaTime(), [self] {
        GameController* game = self.get();
        if (!game) return;
        PreGameOverController* controller = PreGameOverController::Instance.get();
        if (!controller) {
            game->PlayLoseAnimations();
            return;
        }
        controller->PreGameOver([self] {
            if (GameController* g = self.get()) g->PlayLoseAnimations();
        });
    }));
}

void GameController::PlayLoseAnimations() {
    if (HealthBar* bar = healthBar.get()) bar->UpdateBar(false);
    if (PlayerProgressStore::isPlayingTutorial) {
        PlayerProgressStore::isPlayingTutorial = false;
        isTutorialDialogShown = true;
    }
    // The stage brings no lose animations: the game-over step follows at once.
    FinishLoseAnimations();
}

engine::Routine GameController::PlayLoseAnimationsRoutine() {
    co_yield engine::WaitForSeconds{GameSettings::LOADING_ANIM_TIME};
    FinishLoseAnimations();
}

void GameController::FinishLoseAnimations() {
    if (AudioManager2* audio = AudioManager2::Instance()) audio->StopBGM();
    isAnimationDone = true;
    if (isTutorialDialogShown) {
        const std::string& home = SceneController::SCENE_HOME();
        if (engine::SceneManager::HasScene(home)) engine::SceneManager::LoadScene(home);
        return;
    }
    ShowGameOver();
}

void GameController::ShowGameOver() {
    GameLog::Log("GameOver");
    gameState = GameState::GAME_OVER;
    ++gameOverShownCount;
    FocusCharacter(nullptr);
}

void GameController::CheckAndShowRevivalPopup() {
    const LevelController* level = LevelController::ins;
    const int used = level ? level->numRevival : 0;
    if (used < GameSettings::MAX_REVIVAL_COUNT) return;
    gameOver();
}

void GameController::gameOver() {
    isGameOverFinal = true;
    if (LevelController* level = LevelController::ins) level->AddScore(score);
    BoostState::ResetBoosts();
    GoToResultScreen(PlayOutcome::LOSE);
}

// ================================================================ revival

void GameController::Revival(bool half) {
    if (LevelController* level = LevelController::ins) ++level->numRevival;
    if (HealthBar* bar = healthBar.get()) bar->SetPlayerHealth(half ? bar->MAX_HEALTH / 2.0f : bar->MAX_HEALTH);
    // The music goes back by the rewind time, but never before its start: a game over early
    // in the song rewinds only as far as the music has played, and the boxes move back by the
    // same amount, so notes and music stay together.
    MusicController* music = musicController.get();
    const float now = music ? music->GetCurrentTimePlay() : 0.0f;
    const float rewind = std::clamp(now, 0.0f, GameSettings::TIME_MOVE_BACK_AFTER_REVIVAL);
    lastRevivalRewind = rewind;
    if (music) music->SetTimePlayMusic(now - rewind);
    engine::Ref<GameController> self(this);
    StartCoroutine(DelayedAction::DelayCall(0.5f, [self, rewind] {
        GameController* game = self.get();
        if (!game) return;
        // The container moves back up with the lead-in (PlaceBoxContainer).
        const double back = static_cast<double>(rewind) + game->timeMoving;
        game->SetLeadInTime(game->LeadInSeconds() - back);
        game->unDyingEndTime = game->GetCurrentTimePlay() + GameSettings::TIME_UNDO_AFTER_REVIVAL;
        if (MusicController* m = game->musicController.get()) {
            const int tempo = m->bpm;
            m->bpm = 0;
            m->ChangeBPM(tempo);
        }
        game->startGame(0);
    }));
}

// ================================================================ slow motion

void GameController::StartSlowMotion() { engine::Time::setTimeScale(0.5f); }

void GameController::FinishSlowMotion() { engine::Time::setTimeScale(1.0f); }

void GameController::SetSlowMotionInTime(int seconds) {
    slowMotionTime = static_cast<float>(seconds);
    StartSlowMotion();
    engine::Ref<GameController> self(this);
    StartCoroutine(DelayedAction::DelayCall(static_cast<float>(seconds), [self] {
        if (GameController* game = self.get()) game->FinishSlowMotion();
    }));
}
