/*
 * Plays a short slow-motion scene that shows why the player lost, then calls the action handed to
 * PreGameOver. The reason selects one of four coroutines; three of them show a tile, pulse it and
 * wait on pulseDone_, which the tween callbacks set, while the generic one waits for fixed times.
 * shownTile_ holds the one tile on show, and run_ numbers the sequences so that a callback left
 * over from an earlier one can tell it is stale. Each routine that starts slow motion ends it
 * before its last wait, and OnDisable does so for a routine cut short.
 */
#include "gameplay/assists/PreGameOverController.h"

#include <utility>
#include <vector>

#include "engine/animation/Sequence.h"
#include "engine/animation/Tween.h"
#include "engine/animation/Tweens.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "frame/audio/AudioManager2.h"
#include "frame/core/GameLog.h"
#include "frame/core/SharedRandom.h"
#include "frame/ui/ImageAnimate.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/notes/BoxBase.h"
#include "gameplay/stage/Character.h"
#include "gameplay/stage/HealthBar.h"
#include "gameplay/stage/MapData.h"

// A value outside the listed reasons falls past the switch and gives "UNKNOWN".
const char* ToString(GameOverReason reason) {
    switch (reason) {
        case GameOverReason::NONE: return "NONE";
        case GameOverReason::MISS_NOTE: return "MISS_NOTE";
        case GameOverReason::WRONG_NOTE: return "WRONG_NOTE";
        case GameOverReason::OP_DAMAGE: return "OP_DAMAGE";
        case GameOverReason::HURT_NOTE: return "HURT_NOTE";
    }
    return "UNKNOWN";
}

void PreGameOverController::OnDisable() {
    // A sequence cut short (its routine stops with the object) puts the time scale back and
    // takes its tile away.
    if (!running_) return;
    // The routine will not reach its own ending, so its cleanup is done here. The stored finish
    // action is not called on this path.
    running_ = false;
    FinishSlowMotion();
    DropShownTile();
}

void PreGameOverController::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

// ================================================================ starting

void PreGameOverController::PreGameOver(std::function<void()> onFinish) {
    // A second call while a sequence runs replaces it: the old routine stops, its tile goes, and
    // its finish action is overwritten below without being called.
    if (running_) {
        StopCoroutine(routine_);
        DropShownTile();
    }
    // Makes callbacks of earlier sequences stale, since they compare the number they captured with
    // this one.
    ++run_;
    onFinishPreGameOver = std::move(onFinish);
    if (!gameObject()->activeInHierarchy()) {
        // No routine can run here: the play goes on to its lose animations at once.
        engine::Debug::LogWarning("PreGameOverController: inactive, the sequence is skipped");
        Finish();
        return;
    }
    running_ = true;
    // Starts as done, so a routine that shows no tile passes its wait at once; a routine with a
    // tile sets it to false itself.
    pulseDone_ = true;
    GameLog::Log(std::string("PreGameOver sequence: ") + ::ToString(gameOverReason));
    switch (gameOverReason) {
        case GameOverReason::MISS_NOTE: routine_ = StartCoroutine(MissNoteRoutine()); break;
        case GameOverReason::WRONG_NOTE: routine_ = StartCoroutine(WrongTapRoutine()); break;
        case GameOverReason::HURT_NOTE: routine_ = StartCoroutine(HurtNoteRoutine()); break;
        // OP_DAMAGE and NONE have no tile to point at and come here.
        default: routine_ = StartCoroutine(GenericRoutine()); break;
    }
}

void PreGameOverController::Finish() {
    // Cleared before the action runs, so a PreGameOver called from inside it counts as a fresh
    // start and does not try to stop the very routine that is calling.
    running_ = false;
    // Taken first: the action may start another sequence, which must not run this one again.
    std::function<void()> finish = std::exchange(onFinishPreGameOver, nullptr);
    if (finish) finish();
}

// ================================================================ the four sequences

engine::Routine PreGameOverController::MissNoteRoutine() {
    StartSlowMotion();
    BoxBase* target = missNoteTarget.get();
    // Read before any wait: later the target pointer is only tested for null, and the lane comes
    // from this copy. Without a target it is -1, which PlayerMissNote ignores.
    const int lane = target ? target->lane : -1;
    GameController* game = Game();
    if (target && game) {
        engine::Transform* parent = target->transform()->parent();
        if (BoxBase* copy = CopyTile(target, parent)) {
            // Set before the move starts, so the wait below covers both the move and the pulse
            // that its callback begins.
            pulseDone_ = false;
            const engine::Vector3 line = game->GetPerfectAreaPosition(target->isNoteDownToUp);
            // A rising tile stops on the line, a falling one FALLING_STOP_BELOW under it; x and z
            // stay as they were.
            const float y = target->isNoteDownToUp ? line.y : line.y - FALLING_STOP_BELOW;
            const engine::Vector3 from = copy->transform()->position();
            // The move may end after a newer sequence has begun; the callback then sees a
            // different run_ and does nothing.
            const int run = run_;
            engine::Ref<PreGameOverController> self(this);
            engine::Tweens::Move(copy->transform(), {from.x, y, from.z}, MOVE_TIME)->OnComplete([self, run, lane] {
                PreGameOverController* me = self.get();
                if (!me || me->run_ != run) return;
                me->MissBeat(lane);
                me->RunPulse(true);
            });
        }
    }
    // Without a target (or a copy of it) the pulse counts as done at once.
    engine::WaitUntil pulsed{[this] { return PulseOver(); }};
    co_yield pulsed;
    PlayMissSound();
    if (target) PlayerMissNote(lane);
    RefreshHealthBar();
    FinishSlowMotion();
    co_yield engine::WaitForSeconds{END_WAIT};
    Finish();
}

// Marks the tapped lane with a made-up tile, as a wrong tap has no note of its own to show. The
// miss beat plays before and after the pulse; without a tile both still play, with no pulse
// between them.
engine::Routine PreGameOverController::WrongTapRoutine() {
    StartSlowMotion();
    const int lane = wrongTouchedLane;
    if (MakeGhostTile(lane)) {
        // Must come before RunPulse, which sets the flag back to true at once if the tile is gone.
        pulseDone_ = false;
        MissBeat(lane);
        RunPulse(false);
    } else {
        MissBeat(lane);
    }
    engine::WaitUntil pulsed{[this] { return PulseOver(); }};
    co_yield pulsed;
    MissBeat(lane);
    RefreshHealthBar();
    FinishSlowMotion();
    co_yield engine::WaitForSeconds{END_WAIT};
    Finish();
}

// Pulses a copy of the harmful note where it was touched, with a miss beat before and after.
engine::Routine PreGameOverController::HurtNoteRoutine() {
    StartSlowMotion();
    BoxBase* target = touchNoteTarget.get();
    GameController* game = Game();
    // The touch that reports a harmful note also stores it; without one (the tile has gone)
    // the sequence keeps its timing with nothing shown.
    const int targetLane = target ? target->lane : -1;
    // Hung under the game's object, not the note's own parent; CopyTile then restores the world
    // position.
    BoxBase* copy = target && game ? CopyTile(target, game->transform()) : nullptr;
    if (copy) {
        // A short note's icon may be hidden on the original, so the copy's is switched on; long
        // notes are left as copied.
        if (!copy->IsLongNote())
            if (engine::SpriteRenderer* icon = copy->icon.get()) icon->gameObject()->SetActive(true);
        pulseDone_ = false;
        MissBeat(copy->lane);
        RunPulse(true);
    } else {
        MissBeat(targetLane);
    }
    engine::WaitUntil pulsed{[this] { return PulseOver(); }};
    co_yield pulsed;
    MissBeat(targetLane);
    RefreshHealthBar();
    FinishSlowMotion();
    co_yield engine::WaitForSeconds{END_WAIT};
    Finish();
}

// Has no tile, so one miss in a random lane from 0 to 3 stands for the loss, and the pace comes
// from two fixed waits.
engine::Routine PreGameOverController::GenericRoutine() {
    PlayMissSound();
    StartSlowMotion();
    PlayerMissNote(SharedRandom::Next(4));
    co_yield engine::WaitForSeconds{GENERIC_WAIT};
    FinishSlowMotion();
    RefreshHealthBar();
    co_yield engine::WaitForSeconds{GENERIC_END_WAIT};
    Finish();
}

// ================================================================ the shown tile and its pulse

BoxBase* PreGameOverController::CopyTile(BoxBase* original, engine::Transform* parent) {
    if (!original) return nullptr;
    engine::GameObject* copy = engine::Instantiate(original->gameObject(), parent);
    if (!copy) return nullptr;
    // The new parent may have another transform, so the position is set again in world space. The
    // scale is copied as a local value.
    copy->transform()->setPosition(original->transform()->position());
    copy->transform()->setLocalScale(original->transform()->localScale());
    copy->SetActive(true);
    RaiseSortingOrders(copy);
    // Remembered so that EndPulse or DropShownTile can destroy it; the caller does not own the
    // returned tile.
    shownTile_ = copy;
    return copy->GetComponent<BoxBase>();
}

// Builds a tile from the game's square note template at the hit line of the lane. Returns null,
// with a warning logged once, when the template is unset or lacks a BoxBase.
BoxBase* PreGameOverController::MakeGhostTile(int lane) {
    GameController* game = Game();
    engine::GameObject* prefab = game ? game->boxSquarePrefab.get() : nullptr;
    if (!prefab) {
        LogOnce(templateMissingLogged_, "PreGameOverController: no note tile template; the wrong tap shows no note");
        return nullptr;
    }
    engine::GameObject* made = engine::Instantiate(prefab, game->transform());
    BoxBase* box = made ? made->GetComponent<BoxBase>() : nullptr;
    if (!box) {
        // The object exists but cannot serve as a tile and is not yet in shownTile_, so it is
        // removed here.
        if (made) engine::Object::Destroy(made);
        LogOnce(templateMissingLogged_, "PreGameOverController: the note tile template holds no BoxBase");
        return nullptr;
    }
    box->SetInfo(game);
    box->initBox(0, 0.0f, engine::Vector3{}, lane, 0, false, true, "", 0.0f, -1, 0);
    box->setScaleBox(1.0f);
    // The icon borrows the first frame of the lane's touch effect; a lane out of range or an
    // effect with no frames leaves the template's sprite.
    const std::vector<engine::Ref<ImageAnimate>>& effects = game->GetListTouchEffect();
    if (lane >= 0 && static_cast<std::size_t>(lane) < effects.size())
        if (const ImageAnimate* effect = effects[static_cast<std::size_t>(lane)].get())
            if (!effect->spriteList.empty())
                if (engine::SpriteRenderer* icon = box->icon.get()) icon->sprite = effect->spriteList.front();
    const bool rising = game->isNoteDownToUp;
    const std::vector<engine::Ref<engine::Transform>>& anchors = game->GetDefaultBoxPos(rising, false);
    // Stays 0 when the lane has no anchor, so the tile still appears, at x 0 on the hit line.
    float x = 0.0f;
    if (lane >= 0 && static_cast<std::size_t>(lane) < anchors.size())
        if (const engine::Transform* anchor = anchors[static_cast<std::size_t>(lane)].get()) x = anchor->position().x;
    box->transform()->setPosition({x, game->GetPerfectAreaPosition(rising).y, 0.0f});
    made->SetActive(true);
    RaiseSortingOrders(made);
    shownTile_ = made;
    return box;
}

void PreGameOverController::RaiseSortingOrders(engine::GameObject* tile) {
    // Passing true takes in inactive children as well, so an icon switched on later is drawn at
    // the raised order too.
    for (engine::SpriteRenderer* r : tile->GetComponentsInChildren<engine::SpriteRenderer>(true))
        r->sortingOrder += SORTING_RAISE;
}

// Swells and shrinks the shown tile PULSE_COUNT times, then scales it once to its burst size and
// ends in EndPulse. The starting scale is captured, so each beat returns to the tile's own size.
void PreGameOverController::RunPulse(bool deactivateFirst) {
    engine::GameObject* tile = shownTile_.get();
    // With nothing to animate no callback would ever come, so the flag is set here to release the
    // waiting routine.
    if (!tile) {
        pulseDone_ = true;
        return;
    }
    engine::Transform* t = tile->transform();
    const engine::Vector3 scale = t->localScale();
    const int run = run_;
    engine::Ref<PreGameOverController> self(this);
    auto ended = [self, run, deactivateFirst] {
        PreGameOverController* me = self.get();
        if (me && me->run_ == run) me->EndPulse(deactivateFirst);
    };
    engine::Sequence::Create()
        ->Append(engine::Tweens::Scale(t, scale * PULSE_SCALE, PULSE_HALF))
        ->Append(engine::Tweens::Scale(t, scale, PULSE_HALF))
        ->SetLoops(PULSE_COUNT)
        ->SetId(this)
        ->SetLink(tile)
        ->OnComplete([self, run, t, scale, ended] {
            PreGameOverController* me = self.get();
            if (!me || me->run_ != run) return;
            // Started from the callback because the loop count covers the whole sequence: appended
            // there, the burst would repeat with each beat.
            engine::Tweens::Scale(t, scale * BURST_SCALE, BURST_TIME)->SetId(me)->OnComplete(ended);
        });
}

// Removes the tile and releases the waiting routine. Missed and harmful notes are hidden before
// they are destroyed; the wrong tap's tile is not.
void PreGameOverController::EndPulse(bool deactivateFirst) {
    if (pulseDone_) return;
    if (engine::GameObject* tile = shownTile_.get()) {
        if (deactivateFirst) tile->SetActive(false);
        engine::Object::Destroy(tile);
    }
    shownTile_ = nullptr;
    pulseDone_ = true;
}

void PreGameOverController::DropShownTile() {
    // The tweens go first, so none of them works on the tile once it is destroyed.
    engine::KillTweensById(this);
    if (engine::GameObject* tile = shownTile_.get()) engine::Object::Destroy(tile);
    shownTile_ = nullptr;
    pulseDone_ = true;
}

// ================================================================ what the sequences call

GameController* PreGameOverController::Game() const { return GameController::THIS.get(); }

// One miss as the player perceives it: the sound, and the character's reaction. With lane -1 only
// the sound plays.
void PreGameOverController::MissBeat(int lane) {
    PlayMissSound();
    PlayerMissNote(lane);
}

void PreGameOverController::PlayMissSound() {
    // Checks that the clip exists under the effects folder before playing; PlaySFX itself is given
    // the bare name.
    if (!engine::Resources::TryLoad<engine::AudioClip>(AudioKeys::SFX_FOLDER + SOUND)) {
        LogOnce(soundMissingLogged_, "PreGameOverController: no sound \"" + SOUND + "\"; the sequence plays silent");
        return;
    }
    if (AudioManager2* audio = AudioManager2::Instance()) audio->PlaySFX(SOUND, "", SOUND_VOLUME);
}

void PreGameOverController::PlayerMissNote(int lane) {
    if (lane < 0) return;
    GameController* game = Game();
    MapData* map = game ? game->mapData.get() : nullptr;
    // Each link from game to map to character may be missing, in which case nothing reacts.
    if (Character* player = map ? map->myPlayer.get() : nullptr) player->MissNote(lane);
}

void PreGameOverController::RefreshHealthBar() {
    GameController* game = Game();
    if (HealthBar* bar = game ? game->healthBar.get() : nullptr) bar->UpdateBar(false);
}

void PreGameOverController::StartSlowMotion() {
    if (GameController* game = Game()) game->StartSlowMotion();
}

void PreGameOverController::FinishSlowMotion() {
    if (GameController* game = Game()) game->FinishSlowMotion();
}

// The caller's flag decides, not the text: the two template warnings share one flag, so whichever
// comes first silences the other.
void PreGameOverController::LogOnce(bool& logged, const std::string& text) {
    if (logged) return;
    logged = true;
    engine::Debug::LogWarning(text);
}
