/*
 * Fits the base controller's play to two tap areas side by side, mostly by calling the base step
 * first and then correcting what it left. Which side is the player's is worked out afresh on each
 * call by UsesFirstTapArea, and the lane test, the anchors, the touch feedback and the
 * transparency all go through it, so they agree. SetupCameras sets the camera size and the tap
 * line height that the placing of the second area and the stage fixes read later. Touch feedback
 * goes to the player's TapAreaController when there is one, else to that side's frame animators.
 * Leaving picks a scene the build has and hands the loading to the ad service.
 */
#include "modes/landscape/LandscapeGameController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/Tween.h"
#include "engine/animation/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VideoPlayer.h"
#include "engine/scene/SceneManager.h"
#include "frame/audio/AudioManager2.h"
#include "frame/core/BoostState.h"
#include "frame/core/DelayedAction.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "frame/scenes/SceneController.h"
#include "frame/ui/BannerArea.h"
#include "frame/ui/SettingController.h"
#include "gameplay/FitLeftPointToScreen.h"
#include "gameplay/OnTapSprite.h"
#include "gameplay/screens/Dialog.h"
#include "gameplay/stage/Character.h"
#include "gameplay/stage/MapData.h"
#include "services/AdsManager.h"
#include "songs/LevelController.h"

namespace {

// The layer stage videos draw on in this layout.
constexpr const char* kVideoLayer = "LuckyStar";
// Seconds after a revival before the banner is hidden again.
constexpr float kRevivalBannerDelay = 0.5f;
// A press moves a lane's frame animator this far down, TOUCH_PRESS_TIME each way.
constexpr float kPressOffset = -GameController::TOUCH_PRESS_OFFSET;

// Looks the manager up at each call and does nothing without one, so a play can run with no ad
// service in the scene.
void HideBanner() {
    if (AdsManager* ads = AdsManager::ins.get()) ads->hideBannerView(true);
}

// Loads a scene when the build has it; an unknown one is logged and the play stays.
void LoadSceneIfKnown(const std::string& scene) {
    if (!engine::SceneManager::HasScene(scene)) {
        engine::Debug::LogError("LandscapeGameController: the scene '" + engine::Debug::Printable(scene) +
                                "' cannot be loaded");
        return;
    }
    engine::SceneManager::LoadScene(scene);
}

// Wraps any lane number into 0 to 3, negatives too: 5 gives 1, and -1 gives (-1 + 4) % 4 = 3. A
// list too short for that index gives null, which the callers test for.
ImageAnimate* LaneAnimator(const std::vector<engine::Ref<ImageAnimate>>& list, int lane) {
    const int index = ((lane % 4) + 4) % 4;
    return index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)].get() : nullptr;
}

// The animator's pointer is the tween id, so a new move first ends the one still running on that
// lane; two at once would both write its y. The tween is returned so that a caller can chain the
// way back.
engine::Tween::Ptr PressMove(ImageAnimate* lane, float y) {
    engine::Tween::KillById(lane);
    auto tween = engine::Tweens::LocalMoveY(lane->transform(), y, GameController::TOUCH_PRESS_TIME);
    tween->SetId(lane);
    return tween;
}

// Sets t itself and then all its descendants, since a layer set on a parent object does not pass
// to its children.
void SetLayerBelow(engine::Transform* t, int layer) {
    if (!t) return;
    t->gameObject()->layer = layer;
    for (engine::Transform* child : t->children()) SetLayerBelow(child, layer);
}

}  // namespace

// Without a LevelController the first area counts as the player's. The two sides give opposite
// answers: with isSelectTapArea1 false, the player (otherSide false) gets false and the other side
// gets true.
bool LandscapeGameController::UsesFirstTapArea(bool otherSide) const {
    const bool choseFirst = !LevelController::ins || LevelController::ins->isSelectTapArea1;
    return otherSide ? !choseFirst : choseFirst;
}

// May be null, as the second controller is set just when its area was built with an Animator. The
// touch methods below then fall back to frame animators.
TapAreaController* LandscapeGameController::PlayerArea() const {
    return UsesFirstTapArea(false) ? tapAreaController.get() : tapAreaController2.get();
}

TapAreaController* LandscapeGameController::OtherArea() const {
    return UsesFirstTapArea(true) ? tapAreaController.get() : tapAreaController2.get();
}

// ================================================================ the banner

void LandscapeGameController::Start() {
    GameController::Start();
    HideBanner();
}

void LandscapeGameController::ResumeGame() {
    GameController::ResumeGame();
    HideBanner();
}

// The hide waits kRevivalBannerDelay instead of following the base call at once. The lambda holds
// no pointer: HideBanner looks up the manager when the delay is over.
void LandscapeGameController::Revival(bool half) {
    GameController::Revival(half);
    StartCoroutine(DelayedAction::DelayCall(kRevivalBannerDelay, [] { HideBanner(); }));
}

void LandscapeGameController::BeginPlayAfterIntro() {
    GameController::BeginPlayAfterIntro();
    HideBanner();
    if (BannerArea* area = BannerArea::ins.get()) area->Hide();
}

void LandscapeGameController::FinishAfterEndAnimations() {
    // Emptied before the other steps, so nothing they run can find the old callback and call it a
    // second time.
    onAnimationsDone = nullptr;
    AudioManager2* audio = AudioManager2::Instance();
    if (audio) audio->StopBGM();
    isAnimationDone = true;
    // The stage's own music starts after StopBGM, which would otherwise cut it off. Without a map,
    // a music instance or an audio manager this is skipped, but the boosts are still reset and the
    // play is still won.
    if (MapData* map = mapData.get(); map && map->musicInst && audio) {
        audio->PlayBGMusicTemp(map->musicInst, false);
        audio->SetBGMLoop(true);
    }
    BoostState::ResetBoosts();
    WinGame();
}

// ================================================================ cameras and the tap line

void LandscapeGameController::SetupCameras() {
    engine::Camera* main = mainCamera ? mainCamera.get() : engine::Camera::main();
    // The old size is kept before it is overwritten, because the refit below needs both. With no
    // camera, old and new are both mainCameraSize, so the refit sees no change.
    const float before = main ? main->orthographicSize : mainCameraSize;
    if (main) {
        const float aspect = main->aspect();
        // A 4:3 screen gives 1.778 / 1.333 = 1.333, so a size of 5 becomes 6.67 and the same width
        // stays in view. A size of 9 would become 12 and is held at 10, while the stage camera
        // still takes the full 1.333. An aspect of zero leaves the sizes as they are.
        const float factor = aspect > 0.0f ? LANDSCAPE_ASPECT / aspect : 1.0f;
        const float size = std::clamp(before * factor, MIN_MAIN_CAMERA_SIZE, MAX_MAIN_CAMERA_SIZE);
        main->orthographicSize = size;
        mainCameraSize = size;
        if (engine::Camera* map = mapCamera.get()) map->orthographicSize = map->orthographicSize * factor;
    }
    if (MapData* map = mapData.get()) {
        defaultMapScale = map->transform()->localScale();
        mapZoomScale = defaultMapScale.x;
    }
    // Must come before SetMapLayer, whose stage fixes use this height when there is no first tap
    // area to read it from.
    tapAreaPositionY = CalculateTapAreaPositionY();
    OnScreenSizeChanged(before, mainCameraSize);
    ResetPlayStats();
    SetMapLayer();
}

void LandscapeGameController::OnScreenSizeChanged(float oldSize, float newSize) {
    engine::Transform* bg = background.get();
    // The base refit may rescale the background, so its scale is taken before the call and put
    // back after it. The unit vector is just a filler for a missing background and is not applied.
    const engine::Vector3 scale = bg ? bg->localScale() : engine::Vector3{1, 1, 1};
    GameController::OnScreenSizeChanged(oldSize, newSize);
    if (bg) bg->setLocalScale(scale);
}

float LandscapeGameController::CalculateTapAreaPositionY() const {
    return GameSettings::LANDSCAPE_TAP_LINE_POSITION_Y;
}

void LandscapeGameController::UpdateTapAreaPosition(float duration) {
    GameController::UpdateTapAreaPosition(duration);
    engine::Transform* second = tTapArea2.get();
    if (!second) return;
    const float target = tapAreaPositionY * screenSizeRatio;
    // The address of the member serves as the tween id. The old move is ended before either path
    // below; one still running would overwrite the position set at once for a zero duration.
    engine::Tween::KillById(&tapArea2PositionY);
    if (duration <= 0.0f) {
        engine::Vector3 p = second->localPosition();
        p.y = target;
        second->setLocalPosition(p);
        return;
    }
    engine::Tweens::LocalMoveY(second, target, duration)->SetUpdate(true)->SetId(&tapArea2PositionY);
}

bool LandscapeGameController::UsesSecondBoxContainer() { return true; }

engine::Routine LandscapeGameController::SetupNoteSkinRoutine() {
    // The base routine runs to its end first, so the lanes are placed on the sprites as the skin
    // set-up leaves them.
    co_yield GameController::SetupNoteSkinRoutine();
    PlaceSecondAreaLanes();
}

// Puts the second area's root at x 0 on the tap line, then moves each lane sprite in world x onto
// its anchor. The root has to move first, as moving it later would carry the sprites off their
// anchors.
void LandscapeGameController::PlaceSecondAreaLanes() {
    engine::Transform* second = tTapArea2.get();
    if (!second) return;
    second->setPosition({0.0f, tapAreaPositionY, 0.0f});
    TapAreaController* area = second->gameObject()->GetComponent<TapAreaController>();
    if (!area) {
        GameLog::Log(MISSING_TAP_AREA_SCRIPT);
        return;
    }
    // Changes x alone, so the sprites keep the height and depth they have inside the area. A
    // missing sprite or anchor leaves that lane where it is.
    auto moveX = [](engine::SpriteRenderer* sprite, const engine::Transform* anchor) {
        if (!sprite || !anchor) return;
        engine::Vector3 p = sprite->transform()->position();
        p.x = anchor->position().x;
        sprite->transform()->setPosition(p);
    };
    // Layer 1 pairs sprite and anchor one to one and stops at the shorter list.
    const std::size_t anchors = defaultBoxPos2.size();
    for (std::size_t i = 0; i < area->sNotesLayer1.size() && i < anchors; ++i)
        moveX(area->sNotesLayer1[i].get(), defaultBoxPos2[i].get());
    // Layer 2 may hold more sprites than there are lanes, so the index wraps: sprite 5 goes to
    // anchor 1. Fewer than four anchors would let i % 4 run past the list, hence the test.
    if (anchors >= 4)
        for (std::size_t i = 0; i < area->sNotesLayer2.size(); ++i)
            moveX(area->sNotesLayer2[i].get(), defaultBoxPos2[i % 4].get());
}

// Yields once and ends, so this layout has no camera zoom, yet a caller can still wait for the
// routine.
engine::Routine LandscapeGameController::CameraZoomRoutine() { co_yield nullptr; }

// ================================================================ the stage

void LandscapeGameController::SetMapLayer() {
    GameController::SetMapLayer();
    FixStageForLandscape();
}

// Adjusts three kinds of stage objects after the base has set the layers: dialogs go to height 0,
// videos to their own layer, and tap sprites that sit too low are lifted clear of the tap line.
void LandscapeGameController::FixStageForLandscape() {
    MapData* map = mapData.get();
    if (!map) return;
    engine::GameObject* stage = map->gameObject();
    for (Dialog* dialog : stage->GetComponentsInChildren<Dialog>(true)) {
        engine::Transform* t = dialog->transform();
        // Just the dialogs fitted to the left screen edge are enlarged; the move to y 0 below
        // applies to the others too.
        if (dialog->gameObject()->GetComponent<FitLeftPointToScreen>()) t->setLocalScale(t->localScale() * 1.5f);
        engine::Vector3 p = t->position();
        p.y = 0.0f;
        t->setPosition(p);
    }
    const int videoLayer = engine::LayerMask::NameToLayer(kVideoLayer);
    // An unknown layer name gives a negative number, which is no valid layer; the videos then keep
    // the layers they have.
    if (videoLayer >= 0)
        for (engine::VideoPlayer* video : stage->GetComponentsInChildren<engine::VideoPlayer>(true))
            SetLayerBelow(video->transform(), videoLayer);
    const engine::Transform* tap = tTapArea.get();
    // The live position of the first area is preferred, with the stored height as the fallback.
    const float tapLineY = tap ? tap->position().y : tapAreaPositionY;
    for (OnTapSprite* sprite : stage->GetComponentsInChildren<OnTapSprite>(false)) {
        const auto* collider = sprite->gameObject()->GetComponent<engine::BoxCollider2D>();
        if (!collider) continue;
        engine::Transform* t = sprite->transform();
        engine::Vector3 p = t->position();
        // Lower edge of the collider. With y -2, height 2 and offset 0.5 it is -2 - 1 + 0.5 =
        // -2.5. For a tap line at -3 the limit is -2.1, so the sprite moves to 1 - 3 - 0.5 + 0.9 =
        // -1.6, which puts its lower edge exactly on -2.1. Sprites already above the limit are not
        // touched.
        const float bottom = p.y - collider->size.y / 2.0f + collider->offset.y;
        if (bottom > tapLineY + TAP_SPRITE_CLEARANCE) continue;
        p.y = collider->size.y / 2.0f + tapLineY - collider->offset.y + TAP_SPRITE_CLEARANCE;
        t->setPosition(p);
    }
}

TextScoreBonusEffect* LandscapeGameController::ShowScoreBonusText() {
    if (!textTouchEffPool) return nullptr;
    engine::GameObject* object = textTouchEffPool->Get();
    if (!object) return nullptr;
    // Scale and position are set while the pooled object is still to be switched on, so the text
    // does not flash up at the place of its last use.
    object->transform()->setLocalScale(scoreTextScale);
    engine::Vector3 p = scoreTextPosition;
    p.y -= SCORE_TEXT_DROP;
    object->transform()->setPosition(p);
    object->SetActive(true);
    return object->GetComponent<TextScoreBonusEffect>();
}

// Slides the background so that the character's focus point comes to the middle. A null character
// or a locked focus leaves the target at 0, 0, which slides it back. While an object is being
// focused the call is ignored and focusedCharacter stays as it was.
void LandscapeGameController::FocusCharacter(Character* character) {
    if (isFocusingObject) return;
    focusedCharacter = character;
    focusTimer = 0.0f;
    engine::Transform* bg = background.get();
    if (!bg) return;
    engine::Tween::KillById(bg);
    const engine::Vector3 from = bg->position();
    engine::Vector2 target{0.0f, 0.0f};
    if (character && !isFocusLocked) {
        Character* player = PlayerSideCharacter();
        Character* other = character == player ? OpponentSideCharacter() : player;
        // Picks the side that faces the other character: the left point for the one standing
        // further right, else the right point, also when there is no other character. A focus
        // transform, if set, overrides it.
        const bool standsRight = other && character->GetCenterPosition().x > other->GetCenterPosition().x;
        const engine::Vector3 point = standsRight ? character->GetLeftPosition() : character->GetRightPosition();
        const engine::Transform* focus = character->GetFocusTransform();
        const float x = focus ? focus->position().x : point.x;
        const float y = focus ? focus->position().y : character->GetCenterPosition().y;
        // With the background at x 1 and the point at x 4 the target is -3. That is a shift of -4,
        // which brings a point moving with the background to x 0.
        target = {from.x - x, from.y - y};
    }
    // The tweens can outlive the background, so they hold a Ref and do nothing once it is gone.
    // Each writes one axis and reads the others live, so the two do not undo each other; both
    // carry the same id, so one KillById ends the pair.
    engine::Ref<engine::Transform> ref(bg);
    engine::Tween::To(
        [ref] { return ref ? ref->position().x : 0.0f; },
        [ref](float v) {
            if (engine::Transform* t = ref.get()) t->setPosition({v, t->position().y, t->position().z});
        },
        target.x, 0.5f)
        ->SetId(bg);
    engine::Tween::To(
        [ref] { return ref ? ref->position().y : 0.0f; },
        [ref](float v) {
            if (engine::Transform* t = ref.get()) t->setPosition({t->position().x, v, t->position().z});
        },
        target.y, 0.5f)
        ->SetId(bg);
}

// ================================================================ lanes and touches

bool LandscapeGameController::IsPressLine(float x, float y) { return y <= 0.0f && GetLanePress(x, false) >= 0; }

int LandscapeGameController::GetLanePress(float x, bool otherSide) {
    // NaN or infinity is no lane. Both edges count: an anchor at x 2 with half width 0.79 takes
    // 1.21 to 2.79. A missing anchor is skipped but keeps its index, so the lanes after it are not
    // renumbered.
    if (!std::isfinite(x)) return -1;
    const auto& anchors = UsesFirstTapArea(otherSide) ? defaulBoxPos : defaultBoxPos2;
    for (std::size_t i = 0; i < anchors.size(); ++i) {
        const engine::Transform* anchor = anchors[i].get();
        if (!anchor) continue;
        const float ax = anchor->position().x;
        if (ax - laneHalfWidth <= x && x <= ax + laneHalfWidth) return static_cast<int>(i);
    }
    return -1;
}

const std::vector<engine::Ref<engine::Transform>>& LandscapeGameController::GetDefaultBoxPos(bool /*rising*/,
                                                                                            bool opponent) {
    return UsesFirstTapArea(opponent) ? defaulBoxPos : defaultBoxPos2;
}

// Gives the frame animators of the player's side, which the touch methods use when that side has
// no TapAreaController.
const std::vector<engine::Ref<ImageAnimate>>& LandscapeGameController::GetListTouchEffect() {
    return UsesFirstTapArea(false) ? listTouchEffect : listNoteTargetEffect;
}

void LandscapeGameController::PlayTouchAnim(int lane, bool /*both*/) {
    if (TapAreaController* area = PlayerArea()) {
        area->PlayTouchAnim(lane, false);
        return;
    }
    if (ImageAnimate* a = LaneAnimator(GetListTouchEffect(), lane)) {
        a->isLoop = false;
        a->Play();
        engine::Ref<ImageAnimate> ref(a);
        // The way back up starts when the way down ends. The animator may be destroyed in between,
        // so it is held by a Ref and tested again.
        PressMove(a, kPressOffset)->OnComplete([ref] {
            if (ImageAnimate* lane = ref.get()) PressMove(lane, 0.0f);
        });
    }
}

void LandscapeGameController::PlayTouchAnimMiss(int lane, bool /*both*/) {
    if (TapAreaController* area = PlayerArea()) {
        area->PlayMissAnim(lane, false);
        return;
    }
    // A miss plays the "press" clip once and, unlike a hit, does not move the lane.
    if (ImageAnimate* a = LaneAnimator(GetListTouchEffect(), lane)) {
        a->isLoop = false;
        a->Play("press");
    }
}

void LandscapeGameController::StartLoopTouchAnim(int lane, bool /*both*/) {
    if (TapAreaController* area = PlayerArea()) {
        area->StartLongTouchAnim(lane, false);
        return;
    }
    if (ImageAnimate* a = LaneAnimator(GetListTouchEffect(), lane)) {
        a->isLoop = true;
        a->Play();
        // No way back is chained here: the lane stays down while the note is held, until
        // StopLoopTouchAnime raises it.
        PressMove(a, kPressOffset);
    }
}

void LandscapeGameController::StopLoopTouchAnime(int lane, bool /*both*/) {
    if (TapAreaController* area = PlayerArea()) {
        area->EndLongTouchAnim(lane, false);
        return;
    }
    if (ImageAnimate* a = LaneAnimator(GetListTouchEffect(), lane)) {
        a->Stop();
        // Starts from wherever the lane is, so a hold let go halfway through its press still ends
        // at 0.
        PressMove(a, 0.0f);
    }
}

// The player's alpha follows the setting and is kept in tapAreaAlpha; the other side has a fixed
// alpha and its layer 2 sprites are switched off. Calling this again after a change of side also
// switches the player's layer 2 back on.
void LandscapeGameController::SetTapAreaTransparent() {
    auto showLayer2 = [](TapAreaController* area, bool shown) {
        for (const auto& sprite : area->sNotesLayer2)
            if (engine::SpriteRenderer* r = sprite.get()) r->gameObject()->SetActive(shown);
    };
    if (TapAreaController* other = OtherArea()) {
        other->UpdateTransparent(OTHER_AREA_ALPHA);
        showLayer2(other, false);
    }
    if (TapAreaController* mine = PlayerArea()) {
        tapAreaAlpha = SettingController::TapAreaTransparentEnabled() ? TAP_AREA_TRANSPARENT_ALPHA : 1.0f;
        mine->UpdateTransparent(tapAreaAlpha);
        showLayer2(mine, true);
    }
}

// ================================================================ leaving

engine::Routine LandscapeGameController::ShowAdThenContinueRoutine() {
    std::string target = SceneController::SCENE_LEVEL_SELECT_LANDSCAPE();
    SceneController::SetScreenOrientation(target);
    co_yield engine::WaitForSeconds{GameSettings::LOADING_ANIM_TIME};
    if (const LevelController* level = LevelController::ins; level && !level->eventId.empty())
        target = level->eventId;
    // A build without the landscape song list goes back to mode select rather than leave the
    // player on a finished play.
    if (!engine::SceneManager::HasScene(target)) {
        engine::Debug::LogWarning("LandscapeGameController: no scene '" + engine::Debug::Printable(target) +
                                  "', back to mode select");
        target = SceneController::SCENE_MODE_SELECT();
        // The orientation was set for the landscape list before the wait, so it has to be set
        // again for the new target.
        SceneController::SetScreenOrientation(target);
    }
    AdsManager* ads = AdsManager::ins.get();
    if (!ads) {
        LoadSceneIfKnown(target);
        co_return;
    }
    // When no ad was shown the first callback loads the scene; otherwise that is left to the
    // second. The target is captured by value, because this routine may have ended by the time
    // they run.
    ads->ShowAdsAndLoading(
        true,
        [target](bool shown) {
            if (!shown) LoadSceneIfKnown(target);
        },
        [target] { LoadSceneIfKnown(target); });
}
