/*
 * Runs a play in which boxes are shot through a gun's sight instead of tapped in lanes. Loading
 * runs the base load, then creates the gun. On each input step the gun follows the drag first,
 * then the boxes are tested against the sight, and each hit goes through the base class's box
 * touch. The shared state is the sight's last moment and the touch moment fields, which are filled
 * just before a touch is judged and cleared right after it. Without a gun, input does nothing.
 */
#include "modes/shooting/ShottingGameController.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Sequence.h"
#include "engine/animation/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Camera.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "gameplay/DataTransaction.h"
#include "frame/core/DelayedAction.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "frame/scenes/SceneController.h"
#include "frame/stores/PlayerProgressStore.h"
#include "gameplay/cosmetics/SelectedNoteResource.h"
#include "gameplay/notes/BoxBase.h"
#include "gameplay/notes/NoteSpriteList.h"
#include "gameplay/stage/MapData.h"
#include "gameplay/screens/GameUI.h"
#include "modes/shooting/GunController.h"
#include "services/AdsManager.h"
#include "songs/LevelController.h"
#include "songs/MusicController.h"
#include "songs/Song.h"

namespace {

bool BotPlay() { return LevelController::ins && LevelController::ins->isBotPlay; }

// Half the width of a box for the sight tests.
constexpr float kHalfBoxWidth = 0.79f;

// An unknown scene is only logged, so the player stays in the current one instead of a load being
// started for a name that cannot be found.
void LoadSceneIfKnown(const std::string& scene) {
    if (engine::SceneManager::HasScene(scene)) engine::SceneManager::LoadScene(scene);
    else engine::Debug::LogError("ShottingGameController: no scene '" + scene + "' to leave to");
}

}  // namespace

// The mode is set after the base start, so this value stands over anything the base start may have
// written there.
void ShottingGameController::Start() {
    GameController::Start();
    if (LevelController* level = LevelController::ins) level->gameMode = GameMode::FreePlayShottingGame;
}

// ================================================================ tap line

void ShottingGameController::LoadTapAreaPositionConfig() {
    // Only the first line takes the shooting height; the second keeps the player tap line's
    // height.
    tapAreaPositionY = GameSettings::SHOOTING_TAP_LINE_POSITION_Y;
    tapArea2PositionY = GameSettings::PLAYER_TAP_LINE_POSITION_Y;
}

float ShottingGameController::CalculateTapAreaPositionY() const { return GameSettings::SHOOTING_TAP_LINE_POSITION_Y; }

// Brings the sight to the tap line's height, at once for a zero or negative duration and otherwise
// by a tween, then lets the base class move its own parts.
void ShottingGameController::UpdateTapAreaPosition(float duration) {
    if (GunController* g = gun.get())
        if (engine::Transform* sight = g->gunSightTrans.get()) {
            // Only the height: the sight keeps its place along the line.
            const float y = tapAreaPositionY * screenSizeRatio;
            engine::Vector3 p = sight->position();
            p.y = y;
            const engine::Transform* parent = sight->parent();
            // The tween works on the local height, while the target is a world height, so the
            // target is converted through the parent. Without a parent the two are the same.
            const float localY = parent ? parent->InverseTransformPoint(p).y : y;
            if (duration <= 0.0f) sight->setPosition(p);
            else engine::Tweens::LocalMoveY(sight, localY, duration)->SetId(&gun);
        }
    GameController::UpdateTapAreaPosition(duration);
}

// ================================================================ loading and the gun

engine::Routine ShottingGameController::LoadGameRoutine(std::shared_ptr<Song> playSong) {
    // The base load is yielded before the gun is created. If no gun can be made the routine ends
    // here and the play goes on without one.
    co_yield GameController::LoadGameRoutine(std::move(playSong));
    GunController* made = CreateGun();
    if (!made) co_return;
    engine::GameObject* gunObject = made->gameObject();
    gunObject->SetActive(false);
    if (GameUI* ui = gameUI.get()) ui->gun = gunObject;
    // Shown after this frame unless the stage's start animations run: then the HUD's end of
    // the animations shows it.
    engine::Ref<ShottingGameController> self(this);
    // The delayed call holds refs instead of raw pointers, because the controller or the gun may
    // be destroyed before it runs; it then does nothing.
    engine::Ref<engine::GameObject> gunRef(gunObject);
    StartCoroutine(DelayedAction::DelayCall(engine::Time::deltaTime(), [self, gunRef] {
        ShottingGameController* game = self.get();
        engine::GameObject* g = gunRef.get();
        if (!game || !g) return;
        if (game->startAnimations.empty() || game->isAnimationDone) g->SetActive(true);
    }));
}

// Creates the gun and publishes it both in this controller and in GunController::ins. Both are set
// only after the template and its component are found, so a failed call leaves them as they were.
GunController* ShottingGameController::CreateGun() {
    const std::string id = PlayerProgressStore::currentGunId();
    const std::shared_ptr<engine::Prefab> prefab = GunsConfig::LoadTemplate(id);
    if (!prefab) {
        GameLog::LogError("ShottingGameController: no gun template " + std::string(GunController::GUN_PREFAB_FOLDER) +
                          engine::Debug::Printable(id));
        return nullptr;
    }
    engine::GameObject* object = engine::Instantiate(*prefab, gunContainerTrans.get());
    GunController* made = object ? object->GetComponent<GunController>() : nullptr;
    if (!made) {
        GameLog::LogError("ShottingGameController: the gun template " + id + " holds no GunController");
        // The copy was already placed in the scene, so it is destroyed before leaving; otherwise a
        // useless object would remain under the container.
        if (object) engine::Object::Destroy(object);
        return nullptr;
    }
    object->transform()->setPosition({0, 0, 0});
    object->transform()->setLocalScale({1, 1, 1});
    gun = made;
    GunController::ins = made;
    const engine::Camera* camera = mainCamera ? mainCamera.get() : engine::Camera::main();
    // The gun's range along x is half the camera's orthographic size to each side of the centre.
    // With the fallback size of 5 that is -2.5 to 2.5.
    const float s = camera ? camera->orthographicSize : 5.0f;
    made->SetGunPosXConfig(-s / 2.0f, s / 2.0f);
    if (engine::Transform* sight = made->gunSightTrans.get()) {
        // Only the height is changed, by the same formula as in UpdateTapAreaPosition, so a later
        // update with an unchanged tap line leaves the sight where it is.
        engine::Vector3 p = sight->position();
        p.y = tapAreaPositionY * screenSizeRatio;
        sight->setPosition(p);
    }
    return made;
}

// ================================================================ note skin and tap line

engine::Routine ShottingGameController::SetupNoteSkinRoutine() {
    // Needed because the routine can be suspended during the skin's load while the controller is
    // destroyed.
    engine::Ref<ShottingGameController> self(this);
    const std::string skin = engine::PlayerPrefs::GetString(NOTE_SKIN_KEY, DEFAULT_NOTE_SKIN);
    // The stage's own note templates, where it has them, replace the box templates.
    const auto useStageNotes = [this] {
        if (MapData* map = mapData.get()) {
            if (map->shortNote) boxSquarePrefab = map->shortNote;
            if (map->longNote) boxSquareLongPrefab = map->longNote;
        }
    };
    if (!skin.empty() && skin != DEFAULT_NOTE_SKIN) {
        auto request =
            engine::Resources::LoadAsync<engine::Prefab>(std::string(SelectedNoteResource::RESOURCE_FOLDER) + skin);
        while (!request->isDone()) co_yield engine::WaitForNextFrame{};
        // This must come before any member is used again, including through useStageNotes, which
        // captures the raw this pointer.
        if (!self) co_return;
        NoteThemeData* theme = nullptr;
        if (const auto prefab = request->asset<engine::Prefab>())
            if (engine::GameObject* made = engine::Instantiate(*prefab, transform())) {
                // The skin's templates stay hidden under the controller for the whole play.
                made->SetActive(false);
                theme = made->GetComponentInChildren<NoteThemeData>(true);
            }
        if (!theme) {
            // A skin that fails to load, or that has no theme component, falls back to the stage's
            // templates, just as the default skin does.
            engine::Debug::LogError(MISSING_NOTE_SKIN_ERROR);
            useStageNotes();
        } else {
            // A theme without one of its templates keeps the one in use: a play needs both.
            if (theme->shortNote) boxSquarePrefab = theme->shortNote;
            if (theme->longNote) boxSquareLongPrefab = theme->longNote;
        }
        // The colour is written to the templates themselves, after the final choice of both. It is
        // applied for every skin other than the default, even when its theme was missing and the
        // stage's templates are used.
        const engine::Color color = PlayerProgressStore::GetNoteColor(skin);
        for (engine::GameObject* templ : {boxSquarePrefab.get(), boxSquareLongPrefab.get()})
            if (BoxBase* box = templ ? templ->GetComponentInChildren<BoxBase>(true) : nullptr)
                box->customColor = color;
    } else {
        useStageNotes();
    }
    PlaceTapLine();
}

// Replaces the visible tap line by a hidden copy of the scene's default one. The stage's own line
// is hidden first, because its reference in the map is overwritten a few lines below. Only a line
// with a parent is hidden: one without a parent is not placed in the stage.
void ShottingGameController::PlaceTapLine() {
    MapData* map = mapData.get();
    // The stage's own tap area, placed in the stage, is not shown: the shooting line replaces it.
    if (map)
        if (engine::GameObject* own = map->tapArea.get(); own && own->transform()->parent()) own->SetActive(false);
    engine::GameObject* source = gDefaultTapArea.get();
    if (map) map->tapArea = gDefaultTapArea;
    if (!source) {
        GameLog::LogError("ShottingGameController: the scene has no default tap area; the tap line stays as it was");
        return;
    }
    engine::GameObject* line = engine::Instantiate(source, transform());
    if (!line) return;
    line->transform()->setLocalPosition({0, tapAreaPositionY, 0});
    line->transform()->setLocalRotation(engine::Quaternion::identity());
    line->SetActive(false);
    // The line shown before this step (the scene's own) goes, so only one line is seen.
    BPMTick* ticker = musicController.get();
    // The old line also leaves the beat ticker, so the ticker does not go on driving an object
    // that is no longer shown.
    if (engine::Transform* before = tTapArea.get(); before && before != line->transform()) {
        before->gameObject()->SetActive(false);
        if (ticker) ticker->Remove(before->gameObject());
    }
    tTapArea = line->transform();
    tTapAreaPosition = line->transform()->position();
    // Notes travel to this line.
    UsePrimaryTapAreaAsPerfectArea();
    // The field's address serves as the id of the pulse. Killing by that id first keeps a repeated
    // call from leaving an earlier pulse running beside the new one.
    engine::Sequence::KillById(&tapAreaSprite);
    tapAreaSprite = line->GetComponentInChildren<engine::SpriteRenderer>(true);
    if (engine::SpriteRenderer* sprite = tapAreaSprite.get())
        engine::Sequence::Create()
            ->Append(engine::Tweens::Fade(sprite, PULSE_LOW_ALPHA, PULSE_SECONDS))
            ->Append(engine::Tweens::Fade(sprite, 1.0f, PULSE_SECONDS))
            ->SetLoops(-1)
            ->SetId(&tapAreaSprite)
            ->SetLink(line);
    if (ticker) ticker->Add(line);
}

// ================================================================ rewards and leaving

int ShottingGameController::ComputeCoinBonus(PlayOutcome outcome) {
    // Reset before the outcome is checked, so a lost play clears the coin multiplier as well.
    DataTransaction::Instance()->xCoinTimes = 1;
    if (outcome != PlayOutcome::WIN) return 0;
    const LevelController* level = LevelController::ins;
    const std::shared_ptr<Song> current = level ? level->GetCurrentSong() : nullptr;
    // -1 stands for "no bonus given" and is also used when there is no current song; both take the
    // mode's default. A song bonus of 0 is kept as 0. The level is read only when a song was
    // found, which implies that the level exists.
    const int bonus = current ? current->GetCoinBonus(level->gameDifficultMode) : -1;
    return bonus == -1 ? GameSettings::COIN_BONUS_SHOOTING : bonus;
}

engine::Routine ShottingGameController::ShowAdThenContinueRoutine() {
    co_yield engine::WaitForSeconds{GameSettings::LOADING_ANIM_TIME};
    if (LevelController* level = LevelController::ins) level->eventId.clear();
    // The callbacks below capture this name by value and use no member, so they can still run
    // after this routine and its controller are gone.
    const std::string target = SceneController::SCENE_LEVEL_SELECT_SHOTTING_GAME();
    AdsManager* ads = AdsManager::ins.get();
    // Without an ads manager no callback would ever come, so the scene is loaded directly.
    if (!ads) {
        LoadSceneIfKnown(target);
        co_return;
    }
    ads->ShowAdsAndLoading(
        true,
        [target](bool shown) {
            if (!shown) LoadSceneIfKnown(target);
        },
        [target] { LoadSceneIfKnown(target); });
}

// ================================================================ the sight

engine::Vector3 ShottingGameController::SightPosition() const {
    // The controller's own gun comes first, then the shared instance. The origin returned without
    // a sight is only a filler, which is why both sight tests check that the sight exists before
    // they compare positions.
    const GunController* g = gun ? gun.get() : GunController::ins.get();
    const engine::Transform* sight = g ? g->gunSightTrans.get() : nullptr;
    return sight ? sight->position() : engine::Vector3{0, 0, 0};
}

// The exact test. Across, the sight may be up to 0.79 from the box's centre: a box at x 1 is hit
// from 0.21 to 1.79. Upwards the window reaches at least half a default box, or the box's full
// sizeY if that is more, so a long box counts along its whole length.
bool ShottingGameController::IsBoxUnderSight(const BoxBase* box) const {
    const GunController* g = gun ? gun.get() : GunController::ins.get();
    if (!box || !g || !g->gunSightTrans) return false;
    const engine::Vector3 s = SightPosition();
    const engine::Vector3 b = box->transform()->position();
    const float h = GameSettings::DEFAULT_BOX_SIZE;
    return b.x - kHalfBoxWidth <= s.x && s.x <= b.x + kHalfBoxWidth && b.y - h / 2.0f <= s.y &&
           s.y <= b.y + std::max(h / 2.0f, box->sizeY);
}

// Faster boxes get a larger reach because they cover more distance between two frames. With a
// tolerance of 0.3, twice the base speed gives 0.6, and four times gives 1.2, which is cut to 1. A
// base speed of zero or less gives no reach, avoiding the division.
float ShottingGameController::SightReach() const {
    const float base = GameSettings::DEFAULT_BOX_SPEED;
    const float t = base > 0.0f ? sightTolerance * boxSpeed / base : 0.0f;
    return std::clamp(t, 0.0f, 1.0f);
}

// The tolerant test widens the exact one sideways by the reach. Vertically it uses the reach alone
// in place of half a box, so the two tests have different windows and neither can simply stand in
// for the other.
bool ShottingGameController::IsBoxNearSight(const BoxBase* box) const {
    const GunController* g = gun ? gun.get() : GunController::ins.get();
    if (!box || !g || !g->gunSightTrans) return false;
    const engine::Vector3 s = SightPosition();
    const engine::Vector3 b = box->transform()->position();
    const float t = SightReach();
    return b.x - kHalfBoxWidth - t <= s.x && s.x <= b.x + kHalfBoxWidth + t && b.y - t <= s.y &&
           s.y <= b.y + std::max(t, box->sizeY);
}

// ================================================================ shooting

std::vector<BoxBase*> ShottingGameController::ShootableBoxes(SceneObjectPool* pool) const {
    // The boxes are gathered into a separate list before any is touched, so a touch that returns a
    // box to its pool cannot disturb the loop of the caller.
    std::vector<BoxBase*> out;
    if (!pool) return out;
    for (const auto& ref : pool->activeObjects())
        if (engine::GameObject* object = ref.get())
            if (object->activeInHierarchy())
                if (auto* box = object->GetComponent<BoxBase>())
                    if (!box->isOpponent && box->isShowNote) out.push_back(box);
    return out;
}

// Judges one hit through the base class. The reach passed in must be that of the test that found
// the box, since the moment of entry is derived from it.
void ShottingGameController::ShootBox(BoxBase* box, float reachAbove) {
    // While the music runs a box's place at a moment follows from its note time: the shot is
    // judged at the later of the sight's moment and the box's coming within reach, never
    // later than now.
    const double now = SongClock();
    // Note times can be compared with the clock only once the play is running and the lead-in is
    // over. Before that, or with a box speed of zero, no moment is set, which also avoids the
    // division below.
    const bool timed = gameState == GameState::PLAYING && leadInTime >= timeMoving && boxSpeed > 0.0f;
    if (timed) {
        const float p = GetPerfectAreaPosition(false).y;
        const double arrival = static_cast<double>(box->noteStartTime) + NoteTimeOffset();
        // The box comes down at boxSpeed, so it crosses the top of the sight's window earlier than
        // the line by that distance over the speed. With the sight on the line, a reach of 0.5,
        // speed 5 and arrival at 10.0, it enters at 9.9. If the sight last moved at 9.0 and it is
        // now 9.95, the shot is judged at 9.9 with an age of 0.05.
        const double entered = arrival - (static_cast<double>(SightPosition().y) + reachAbove - p) / boxSpeed;
        const double moment = std::min(now, std::max(sightMoment, entered));
        touchMomentSet_ = true;
        touchSongTime_ = moment;
        touchAge_ = std::max(0.0, now - moment);
    }
    HandleBoxTouch(box, 0, {0, 0, 0}, {0, 0});
    // Cleared at once so that the next touch, which may have no moment of its own, does not
    // inherit this one.
    touchMomentSet_ = false;
    touchAge_ = 0.0;
}

// One frame of fire. The exact passes run before the tolerant ones, so a box inside the exact
// window is judged with the exact reach. Boxes put in the list are skipped by the tolerant passes,
// which keeps one box from being shot and released in the same frame.
void ShottingGameController::ShootBoxesUnderSight() {
    GunController* g = gun.get();
    if (!g) return;
    const float h = GameSettings::DEFAULT_BOX_SIZE;
    const float reach = SightReach();
    std::vector<const BoxBase*> listed;
    auto isListed = [&listed](const BoxBase* b) { return std::find(listed.begin(), listed.end(), b) != listed.end(); };
    auto shoot = [&](BoxBase* box, float above) {
        ShootBox(box, above);
        // The ref is read again after the judging instead of using the pointer taken at the start,
        // so a gun lost during the touch is not called.
        if (gun) gun->PlayShotEff();
        ++shots;
    };
    bool holding = false, looping = false;

    std::vector<SceneObjectPool*> special;
    for (auto& [key, pool] : specialBoxPoolHash) special.push_back(&pool);
    std::vector<SceneObjectPool*> plainThenSpecial;
    if (boxSquarePool) plainThenSpecial.push_back(&*boxSquarePool);
    plainThenSpecial.insert(plainThenSpecial.end(), special.begin(), special.end());
    SceneObjectPool* longPool = boxSquareLongPool ? &*boxSquareLongPool : nullptr;

    // 1: exact pass over the plain and the special boxes.
    for (SceneObjectPool* pool : plainThenSpecial)
        for (BoxBase* box : ShootableBoxes(pool)) {
            const bool under = IsBoxUnderSight(box);
            if (under && !box->isTouched) {
                shoot(box, h / 2.0f);
                listed.push_back(box);
            } else if (!under && box->isTouched) {
                // The sight has left a touched box, so its touch ends. It is listed as well, or
                // the wider test could handle it again in this frame.
                EndBoxTouch(box, 0);
                listed.push_back(box);
            }
        }
    // 2: exact pass over the long boxes.
    for (BoxBase* box : ShootableBoxes(longPool)) {
        // A long box outside the exact window is not released here; the tolerant pass decides
        // whether the hold goes on.
        if (!IsBoxUnderSight(box)) continue;
        // A box already touched only has its hold continued. It is judged and counted as a shot
        // once, when the hold starts.
        if (box->isTouched) {
            UpdateLongTouch(box, 0, {0, 0, 0});
        } else {
            ShootBox(box, h / 2.0f);
            ++shots;
            if (gun) gun->PlayShotEffLoop();
            looping = true;
        }
        holding = true;
        listed.push_back(box);
    }
    // 3 and 4: tolerant passes over the plain, then the special boxes.
    for (SceneObjectPool* pool : plainThenSpecial)
        for (BoxBase* box : ShootableBoxes(pool)) {
            if (isListed(box)) continue;
            const bool near = IsBoxNearSight(box);
            if (near && !box->isTouched) {
                shoot(box, reach);
                listed.push_back(box);
            } else if (!near && box->isTouched) {
                EndBoxTouch(box, 0);
            }
        }
    // 5: tolerant pass over the long boxes.
    for (BoxBase* box : ShootableBoxes(longPool)) {
        if (isListed(box)) continue;
        const bool near = IsBoxNearSight(box);
        if (near && box->isTouched) {
            UpdateLongTouch(box, 0, {0, 0, 0});
            holding = true;
        } else if (near) {
            ShootBox(box, reach);
            ++shots;
            // The looping effect is not started again if the exact pass has already started it in
            // this frame.
            if (!looping && gun) gun->PlayShotEffLoop();
            looping = holding = true;
        } else if (box->isTouched && !box->IsTouchEnd()) {
            // Only here does a hold end through aim: the sight is outside both windows and the box
            // has not finished by itself.
            EndBoxTouch(box, 0);
        }
    }
    // 6
    if (!holding && !looping && gun) gun->StopShotEffLoop();
}

// Ends the long boxes still held. Each hold is updated before it is ended, so it counts up to the
// release. A caller that knows the exact time of the release sets the touch moment fields before
// calling.
void ShottingGameController::ReleaseHeldBoxes() {
    if (boxSquareLongPool)
        for (BoxBase* box : ShootableBoxes(&*boxSquareLongPool))
            if (box->isTouched && !box->IsTouchEnd()) {
                UpdateLongTouch(box, 0, {0, 0, 0});
                EndBoxTouch(box, 0);
            }
    if (GunController* g = gun.get()) g->StopShotEffLoop();
}

// ================================================================ the frame's input

void ShottingGameController::HandleTouch() {
    // Bot, touch and mouse are exclusive: the bot returns before any input is read, and a device
    // with touch support never reaches the mouse branch.
    if (!gun) return;
    if (BotPlay()) {
        BotStep();
        return;
    }
    const double frameClock = engine::Time::state().unscaledTime;
    const double songClock = SongClock();
    // Converts an input stamp to song time by its age in this frame. With the frame at 20.00, a
    // stamp of 19.99 and the song at 5.00, the event happened at song time 4.99.
    auto songTimeOf = [&](double stamp) { return songClock - (frameClock - stamp); };
    // The sight follows this frame's drag before the boxes are tested against it.
    gun->FollowInput();

    if (engine::Input::touchSupported()) {
        const std::vector<engine::Touch>& touches = engine::Input::touches();
        if (touches.empty()) {
            // The touch list can become empty without an end having been handled here, so the
            // remembered finger state triggers the release, once.
            if (fingerDown_) ReleaseHeldBoxes();
            fingerDown_ = false;
            return;
        }
        // Only the first listed finger aims and fires. The loop visits all its entries in order,
        // since one frame may hold several for the same finger.
        const int finger = touches.front().fingerId;
        bool ended = false;
        double endedAt = songClock;
        for (const engine::Touch& touch : touches) {
            if (touch.fingerId != finger) continue;
            switch (touch.phase) {
                case engine::TouchPhase::Began:
                case engine::TouchPhase::Moved:
                    sightMoment = songTimeOf(touch.timestamp);
                    fingerDown_ = true;
                    // A new press or move after an end in the same frame means that the finger is
                    // down again, so the earlier end no longer counts.
                    ended = false;
                    break;
                case engine::TouchPhase::Stationary:
                    // A resting finger keeps firing but leaves sightMoment alone: boxes that reach
                    // it later are then judged by their own moment of entry.
                    fingerDown_ = true;
                    break;
                case engine::TouchPhase::Ended:
                case engine::TouchPhase::Canceled:
                    ended = true;
                    endedAt = songTimeOf(touch.timestamp);
                    break;
            }
        }
        if (ended) {
            // The holds are measured at the moment of the release.
            touchMomentSet_ = gameState == GameState::PLAYING && leadInTime >= timeMoving;
            // ReleaseHeldBoxes reads these fields through the base class, so they are set before
            // it and cleared after it. With the song at 5.00 and a release at 4.99, the hold ends
            // at 4.99 with an age of 0.01.
            touchSongTime_ = endedAt;
            touchAge_ = std::max(0.0, songClock - endedAt);
            ReleaseHeldBoxes();
            touchMomentSet_ = false;
            touchAge_ = 0.0;
            fingerDown_ = false;
            return;
        }
        ShootBoxesUnderSight();
        return;
    }
    // The mouse, button 0.
    const double stamp = songTimeOf(engine::Input::mouseTimestamp());
    // A press sets the moment outright. While the button is held, only a stamp from within the
    // last frame counts, so a mouse at rest does not renew the moment, and the maximum keeps it
    // from going back.
    if (engine::Input::GetMouseButtonDown(0)) sightMoment = stamp;
    else if (engine::Input::GetMouseButton(0) && engine::Input::mouseTimestamp() > frameClock - engine::Time::deltaTime())
        sightMoment = std::max(sightMoment, stamp);
    if (engine::Input::GetMouseButton(0)) {
        fingerDown_ = true;
        ShootBoxesUnderSight();
    } else if (engine::Input::GetMouseButtonUp(0)) {
        fingerDown_ = false;
        ReleaseHeldBoxes();
    }
}

// Plays the due boxes through the same sight and touch path as a player, one after another, so
// several boxes in different lanes can be shot in one frame.
void ShottingGameController::BotStep() {
    if (gameState != GameState::PLAYING) return;
    const double now = SongClock();
    const bool timed = leadInTime >= timeMoving;
    const float offset = NoteTimeOffset();
    const float line = GetPerfectAreaPosition(false).y;
    // One pass over the boxes in use: held long boxes stay held (the finger stays down), and
    // every box that reached the line is due.
    bool holding = false;
    std::vector<BoxBase*> due;
    for (BoxBase* box : BoxesInPools()) {
        if (box->isOpponent || !box->isShowNote) continue;
        if (box->isTouched) {
            // A held long box is updated each frame until it ends. Touched boxes never reach the
            // due list, so none is shot twice.
            if (box->canTouchLong && !box->IsTouchEnd()) {
                UpdateLongTouch(box, 0, {0, 0, 0});
                holding = true;
            }
            continue;
        }
        if (box->isTriggerMissed || !box->IsMustTouch()) continue;
        const double arrival = static_cast<double>(box->noteStartTime) + offset;
        // With the clock running a box is due by its time, so a slow frame does not change which
        // moment it is judged at. Before that its height against the line decides.
        if (timed ? arrival <= now : box->transform()->position().y <= line) due.push_back(box);
    }
    if (due.empty()) {
        if (!holding && gun->IsLooping()) gun->StopShotEffLoop();
        return;
    }
    // Earlier notes are shot first, and the id settles equal times, so chords are played in the
    // same order on each run.
    std::sort(due.begin(), due.end(), [](const BoxBase* a, const BoxBase* b) {
        if (a->noteStartTime != b->noteStartTime) return a->noteStartTime < b->noteStartTime;
        return a->boxID < b->boxID;
    });
    for (BoxBase* box : due) {
        gun->PlaceSightAtWorldX(box->transform()->position().x);
        if (timed) {
            touchMomentSet_ = true;
            // The shot is dated to the box's arrival instead of this frame. A box due at 10.00 and
            // found at 10.02 is judged at 10.00 with an age of 0.02.
            touchSongTime_ = static_cast<double>(box->noteStartTime) + NoteTimeOffset();
            touchAge_ = std::max(0.0, now - touchSongTime_);
        }
        HandleBoxTouch(box, 0, {0, 0, 0}, {0, 0});
        touchMomentSet_ = false;
        touchAge_ = 0.0;
        ++shots;
        if (box->IsLongNote()) {
            gun->PlayShotEffLoop();
            holding = true;
        } else {
            gun->PlayShotEff();
        }
    }
    // Checked again after the shots: a long box started above sets holding and keeps its loop,
    // while a loop left from an ended hold is stopped.
    if (!holding && gun->IsLooping()) gun->StopShotEffLoop();
}
