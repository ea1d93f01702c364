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
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "gameplay/screens/GameValueChangeEventHandler.h"
#include "gameplay/stage/HealthBar.h"
#include "gameplay/stage/MapData.h"
#include "services/AdsManager.h"

namespace {

// The dialog a first launch's lost play shows before going home.
constexpr const char* kTutorialLoseDialog = "maps/TutorialLoseDialogCanvas";

// With no LevelController instance this answers false, so updateScore still records points when no
// level controller exists.
bool BotPlay() { return LevelController::ins && LevelController::ins->isBotPlay; }

}  // namespace

// ================================================================ points and combo

int GameController::GetScoreTouchedBonus(JudgeResult result) {
    // The combo is read as it stands at the call, and the three base values go in the order
    // perfect, good, cool. Moving the call to the other side of a tally update changes the combo
    // the bonus is worked out from.
    return judging::TouchedBonus(result, combo, {SCORE_TOUCHED_PERFECT, SCORE_TOUCHED_GOOD, SCORE_TOUCHED_COOL});
}

void GameController::AddScore(int points) {
    // An active lucky item multiplies the gain, cut toward zero: 5 points at 1.5 give 7.
    if (const LuckyItemManager* lucky = LuckyItemManager::ins.get())
        points = judging::BoostedPoints(points, lucky->GetScoreBoost());
    // updateScore takes the new total, not the gain: a score of 100 and a boosted gain of 7 pass
    // 107.
    updateScore(score + points);
}

// Keeps three places in step: the controller's score, the play result and the on-screen score. Bot
// play leaves before the first write, so none of them moves.
void GameController::updateScore(int value) {
    if (BotPlay()) return;
    score = value;
    if (playResult) playResult->score = value;
    if (GameUI* ui = gameUI.get()) ui->UpdateScoreInfo();
}

// ================================================================ accuracy listeners and counted boxes

void GameController::OnUpdateAccuracy() {
    // Computed once, so the play result and the handlers get the same number. The result is stored
    // before the map check and stays current even without a stage.
    const float accuracy = GetAccuracy();
    if (playResult) playResult->accuracy = accuracy;
    MapData* map = mapData.get();
    if (!map) return;
    // A copy: a handler's event may change the stage's list.
    const auto handlers = map->listGameAccuracyChangeHandlers;
    // The copy holds references, so an entry whose object has gone yields null and is skipped. An
    // inactive handler is skipped too and hears nothing until an update that finds it active.
    for (const auto& ref : handlers)
        if (GameAccuracyHandler* handler = ref.get(); handler && handler->gameObject()->activeInHierarchy())
            handler->OnGameValueChange(accuracy);
}

// Two counters with different scopes: after 3 player boxes and 2 others, boxPassCount has grown by
// 5 and judgedNoteCount by 3.
void GameController::countBoxPass(bool playerBox) {
    ++boxPassCount;
    if (playerBox) ++judgedNoteCount;
}

void GameController::countBoxInScreen() { ++boxInScreenCount; }

// ================================================================ damage by difficulty

void GameController::ResetHpReduceWhenMissNote(Difficulty difficulty) {
    const MapData* map = mapData.get();
    // -1 means "not configured". It also survives when there is no map, so both cases reach the
    // same fallback. A configured 0 is a real value and means no damage.
    float value = -1.0f;
    if (map) {
        const MapDataConfig& c = map->mapDataConfig;
        switch (difficulty) {
            case Difficulty::easy: value = c.damageReceivedWhenMissNoteEasy; break;
            case Difficulty::normal: value = c.damageReceivedWhenMissNoteNormal; break;
            case Difficulty::hard: value = c.damageReceivedWhenMissNoteHard; break;
            case Difficulty::hell: value = c.damageReceivedWhenMissNoteHell; break;
            // An unlisted difficulty keeps the damage set earlier; it does not fall back to the
            // default.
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
        // Second step of a three-step fallback: the difficulty's own value, then the map's general
        // one, then HEALTH_DECREASE_ON_MISS. With -1 for hard and hpReduceWhenPressWrong at 3 the
        // damage is 3; if that is -1 as well, the game-wide default applies.
        if (value == -1.0f) value = static_cast<float>(map->hpReduceWhenPressWrong);
    }
    damageReceivedWhenPressWrongNote =
        value == -1.0f ? static_cast<float>(GameSettings::HEALTH_DECREASE_ON_MISS) : value;
}

// ================================================================ misses and wrong taps

void GameController::MissNote(int lane, int damage, const std::string& tag) {
    // The reason is written before the health loss here, while MissPressButton writes its own
    // afterwards. Both share MissNoteCore, which leaves the reason alone.
    if (PreGameOverController* pre = PreGameOverController::Instance.get())
        pre->gameOverReason = GameOverReason::MISS_NOTE;
    MissNoteCore(lane, damage, tag);
}

// The miss animation comes first, so the player sees it even when the tap is forgiven. A forgiven
// tap returns before MissNoteCore, so it costs no health and also leaves the tally, the accuracy
// and the miss event untouched.
void GameController::MissPressButton(int lane, bool rising) {
    PlayTouchAnimMiss(lane, rising);
    if (BoostState::IsActive(BoostType::GhostTap)) return;
    if (const LuckyItemManager* lucky = LuckyItemManager::ins.get())
        if (lucky->IsNotLoseHpWhenTouchWrong()) return;
    // A wrong tap has no box of its own, so it borrows the tag of the last player box hit, which
    // HandleTouchSuccessNote stores. The tag selects the characters that react.
    BoxBase* last = lastTouchedBox.get();
    MissNoteCore(lane, judging::WrongTapDamage(damageReceivedWhenPressWrongNote),
                 last ? last->gameObject()->tag() : std::string());
    // Recorded after the loss: the sequence reads it one frame after the health ran out.
    if (PreGameOverController* pre = PreGameOverController::Instance.get()) {
        pre->wrongTouchedLane = lane;
        pre->gameOverReason = GameOverReason::WRONG_NOTE;
    }
}

// The shared path of missed notes and wrong taps. DecreaseHP may return without taking anything,
// for example just after a revival, but the steps below still run: a miss that costs no health is
// still counted.
void GameController::MissNoteCore(int lane, int damage, const std::string& tag) {
    DecreaseHP(static_cast<float>(damage), 0);
    if (MapData* map = mapData.get())
        for (Character* c : map->GetMyPlayer(tag))
            if (c) c->MissNote(lane);
    if (MusicController* music = musicController.get())
        if (MusicPlayer* player = music->musicPlayer.get()) player->SetVolume(true, 0.0f);
    // The tally is a working value: TallyNow builds it, Miss changes it and KeepTally writes it
    // back. The lines after KeepTally read the controller's fields, so they must stay below it.
    judging::Tally tally = TallyNow();
    tally.Miss();
    KeepTally(tally);
    if (playResult) playResult->missCount = missCount;
    if (GameUI* ui = gameUI.get()) ui->UpdateScoreInfo();
    // Skipped when neither kind of listener is registered. The argument is null for missed notes
    // too, so a listener must not expect a box.
    if (onMissOrWrongTapBox.listenerCount() > 0 || onMissOrWrongTapBox.GetPersistentEventCount() > 0)
        onMissOrWrongTapBox.Invoke(nullptr);
    OnUpdateAccuracy();
}

// ================================================================ health

bool GameController::IsUnDying() { return GetCurrentTimePlay() < unDyingEndTime; }

void GameController::DecreaseHP(float amount, int minimum) {
    // These exits also skip the lucky star at the end, so a loss that is blocked here cannot drop
    // one.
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

// A player's hit gives back 1 health and becomes the box that a later wrong tap takes its tag
// from. An opponent's hit can only drain health, and does not replace lastTouchedBox.
void GameController::HandleTouchSuccessNote(BoxBase* box) {
    if (!box) return;
    if (!box->isOpponent) {
        lastTouchedBox = box;
        if (HealthBar* bar = healthBar.get()) bar->Increase(1);
        return;
    }
    const MapData* map = mapData.get();
    // The drain is scaled by the hero's ratio: enemyDamage 4 at a ratio of 0.5 takes 2. The map's
    // minimum is passed as the floor for this loss.
    if (map && map->enemyDamage > 0.0f)
        if (HealthBar* bar = healthBar.get())
            bar->Decrease(map->enemyDamage * heroDamageReceivedRatio, map->minHPRemainWhenEnemyDamage);
}

void GameController::HandleEndTouchSuccessNote(BoxBase* box) {
    if (!box || box->isOpponent || !box->IsLongNote()) return;
    // The units come from the distance actually held, maxHoldDistance. A hold too short for one
    // unit ends at the next check.
    const int n = judging::HoldBonusUnits(box->calculateLength(box->maxHoldDistance));
    if (n <= 0) return;
    const MapData* map = mapData.get();
    // A negative decrease is a gain: a bonus of 3 is passed as -3.
    if (HealthBar* bar = healthBar.get())
        bar->Decrease(-static_cast<float>(judging::HoldHealthGain(n, hpBonusByLongNoteRatio)),
                      map ? map->minHPRemainWhenEnemyDamage : 0);
}

void GameController::HandleMissNote(BoxBase* /*box*/) {}

void GameController::OnUpdateHealthBar() {
    MapData* map = mapData.get();
    const HealthBar* bar = healthBar.get();
    // The maximum is checked because it is the divisor below. Handlers receive a fraction, not
    // points: 25 of 50 is reported as 0.5.
    if (!map || !bar || bar->MAX_HEALTH <= 0) return;
    const float fraction = bar->currentHealth / bar->MAX_HEALTH;
    const auto handlers = map->listGameHealthChangeHandlers;
    for (const auto& ref : handlers)
        if (GameHealthChangeEventHandler* handler = ref.get(); handler && handler->gameObject()->activeInHierarchy())
            handler->OnGameValueChange(fraction);
}

// ================================================================ game over

void GameController::PreGameOver() {
    // The tutorial song in either story mode cannot be lost. Leaving before gameState changes
    // keeps the music playing and reports no failure.
    const LevelController* level = LevelController::ins;
    if (songID == Song::TutorialId && level &&
        (level->gameMode == GameMode::StoryMode || level->gameMode == GameMode::StoryModeNoteUp))
        return;
    // Makes the sequence run once: further calls after the health has run out must not report the
    // failure or start the animations again. The state is therefore set before the other steps.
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
    // The callback holds a Ref instead of a bare pointer, because the controller may be gone a
    // frame later. The sequence's controller is looked up again for the same reason, and the lose
    // animations still play if it has disappeared.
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
    MapData* map = mapData.get();
    if (PlayerProgressStore::isPlayingTutorial) {
        // The first launch's play lost: the tutorial's lose dialog plays with the lose
        // animations, then the player goes home.
        if (map) {
            if (auto stored = engine::Resources::TryLoad<engine::Prefab>(kTutorialLoseDialog)) {
                if (engine::GameObject* dialog = engine::Instantiate(*stored)) {
                    dialog->transform()->SetParent(map->transform(), false);
                    // Kept inactive until its turn. It is appended after the map's own animations,
                    // so it plays last, and it makes the list non-empty for the check below.
                    dialog->SetActive(false);
                    map->listLoseAnimation.emplace_back(dialog);
                }
            } else {
                engine::Debug::LogWarning(std::string("GameController: the dialog ") + kTutorialLoseDialog +
                                          " is not in this build");
            }
        }
        // Done even when the dialog could not be loaded: isTutorialDialogShown is what sends
        // FinishLoseAnimations home instead of to the game-over screen.
        PlayerProgressStore::isPlayingTutorial = false;
        isTutorialDialogShown = true;
    }
    if (!map || map->listLoseAnimation.empty()) {
        FinishLoseAnimations();
        return;
    }
    isAnimationDone = false;
    playingAnimations = map->listLoseAnimation;
    animationRoutine = StartCoroutine(PlayLoseAnimationsRoutine());
}

engine::Routine GameController::PlayLoseAnimationsRoutine() {
    if (AdsManager* ads = AdsManager::ins.get()) ads->hideBannerView();
    if (GameUI* ui = gameUI.get()) ui->StartAnimation();
    engine::Ref<GameController> self(this);
    // A second way to finish, for ending the animations before the routine does. Both ways clear
    // it, so the finish is not triggered again through this callback.
    onAnimationsDone = [self] {
        if (GameController* game = self.get()) game->FinishLoseAnimations();
    };
    FocusCharacter(nullptr);
    if (MapData* map = mapData.get(); map && map->backgroundMusicEnd)
        if (AudioManager2* audio = AudioManager2::Instance()) audio->PlayBGMusicTemp(map->backgroundMusicEnd, false);
    co_yield engine::WaitForSeconds{GameSettings::LOADING_ANIM_TIME};
    // A local copy, because the member could change while the routine is suspended between
    // animations.
    const std::vector<engine::Ref<engine::GameObject>> list = playingAnimations;
    for (const auto& ref : list)
        if (engine::GameObject* animation = ref.get()) co_yield PlayMapAnimationRoutine(animation);
    animationRoutine = engine::RoutineHandle();
    onAnimationsDone = nullptr;
    FinishLoseAnimations();
}

void GameController::FinishLoseAnimations() {
    onAnimationsDone = nullptr;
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
    if (GameUI* ui = gameUI.get()) {
        const MapData* map = mapData.get();
        ui->ShowGameOverScreen(map ? map->animCustomGameOver.get() : nullptr);
    }
    if (AdsManager* ads = AdsManager::ins.get()) ads->hideBannerView();
}

void GameController::CheckAndShowRevivalPopup() {
    const LevelController* level = LevelController::ins;
    const int used = level ? level->numRevival : 0;
    // Revival raises the count this compares. With a maximum of 1, the first loss offers a revival
    // and the second goes straight to gameOver.
    if (used < GameSettings::MAX_REVIVAL_COUNT) {
        if (GameUI* ui = gameUI.get()) ui->ShowReplayScreen();
        return;
    }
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
    // Dividing by 2.0f keeps the fraction: half of 25 is 12.5.
    if (HealthBar* bar = healthBar.get()) bar->SetPlayerHealth(half ? bar->MAX_HEALTH / 2.0f : bar->MAX_HEALTH);
    // The music goes back by the rewind time, but never before its start: a game over early
    // in the song rewinds only as far as the music has played, and the boxes move back by the
    // same amount, so notes and music stay together.
    MusicController* music = musicController.get();
    const float now = music ? music->GetCurrentTimePlay() : 0.0f;
    // With a limit of 3 seconds, a loss at 10 rewinds 3 and resumes at 7, while a loss at 1.2
    // rewinds 1.2 and resumes at 0.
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
        // The protection is an end time on the play clock, the same one IsUnDying compares with.
        // It is set after the lead-in has moved.
        game->unDyingEndTime = game->GetCurrentTimePlay() + GameSettings::TIME_UNDO_AFTER_REVIVAL;
        if (MusicController* m = game->musicController.get()) {
            // The tempo is zeroed first so that ChangeBPM is handed a value different from the
            // stored one, although the tempo itself stays the same.
            const int tempo = m->bpm;
            m->bpm = 0;
            m->ChangeBPM(tempo);
        }
        game->startGame(0);
    }));
}

// ================================================================ slow motion

void GameController::StartSlowMotion() { engine::Time::setTimeScale(0.5f); }

// Sets normal speed outright; it does not restore whatever scale was in force before.
void GameController::FinishSlowMotion() { engine::Time::setTimeScale(1.0f); }

void GameController::SetSlowMotionInTime(int seconds) {
    slowMotionTime = static_cast<float>(seconds);
    StartSlowMotion();
    engine::Ref<GameController> self(this);
    StartCoroutine(DelayedAction::DelayCall(static_cast<float>(seconds), [self] {
        if (GameController* game = self.get()) game->FinishSlowMotion();
    }));
}
