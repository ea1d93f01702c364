/*
 * Plays the notes upwards: the box container climbs, and a box is judged against the second tap
 * area's stored position. The line tests are therefore turned round, with a box past a line once
 * it is above it. Touches are matched by lane at the height of that line, first exactly and then
 * with a wider margin. Both stages share MayTest and ExtentBelow, so they agree on which boxes
 * count and how far down a long one reaches.
 */
#include "modes/noteup/DTUGameController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "frame/core/GameSettings.h"
#include "frame/scenes/SceneController.h"
#include "gameplay/notes/BoxBase.h"
#include "gameplay/notes/TapAreaController.h"
#include "services/AdsManager.h"

namespace {

// Loads a scene when the build has it; an unknown one is logged and the play stays.
void LoadSceneIfKnown(const std::string& scene) {
    if (!engine::SceneManager::HasScene(scene)) {
        engine::Debug::LogError("DTUGameController: the scene '" + engine::Debug::Printable(scene) +
                                "' cannot be loaded");
        return;
    }
    engine::SceneManager::LoadScene(scene);
}

bool Finite(engine::Vector3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

}  // namespace

// A box reaches h / 2 above its y and the rest of its length below it. With h 2 and sizeY 6 that
// is max(1, 6 - 1) = 5 below; a box shorter than h still gets 1, as does null.
float DTUGameController::ExtentBelow(const BoxBase* box) {
    const float h = GameSettings::DEFAULT_BOX_SIZE;
    return box ? std::max(h / 2.0f, box->sizeY - h / 2.0f) : h / 2.0f;
}

// ================================================================ scrolling

void DTUGameController::PlaceBoxContainer() {
    engine::GameObject* container = boxsContainer.get();
    if (!container) return;
    engine::Transform* t = container->transform();
    engine::Vector3 p = t->localPosition();
    // Worked out anew each time rather than added up frame by frame, so uneven frames cause no
    // drift. The product is taken in double and narrowed at the end.
    p.y = static_cast<float>(LeadInSeconds() * static_cast<double>(boxSpeed));
    t->setLocalPosition(p);
}

void DTUGameController::ScrollBoxContainer() { PlaceBoxContainer(); }

void DTUGameController::RelayoutBoxes() {
    GameController::RelayoutBoxes();
    engine::GameObject* container = boxsContainer.get();
    if (!container) return;
    PlaceBoxContainer();
    // Stored after the container is placed; taken earlier it would hold the position from before
    // the new layout.
    boxesContainerPosition = container->transform()->position();
}

// ================================================================ the perfect line and the lines

engine::Transform* DTUGameController::GetPerfectArea(bool /*rising*/) { return tTapArea2.get(); }

// This is the stored position, not the live transform, so the tests below follow a moved second
// area only once tTapArea2Position is updated.
engine::Vector3 DTUGameController::GetPerfectAreaPosition(bool /*rising*/) { return tTapArea2Position; }

void DTUGameController::UsePrimaryTapAreaAsPerfectArea() { perfectArea = tTapArea2; }

void DTUGameController::OnTapAreasChanged() {
    TapAreaController* area = tapAreaController.get();
    if (!area) return;
    // The offset is the wanted order minus the current one, so the layer lands on the constant
    // whatever it was: wanted 5 and current 3 give +2, and a repeat gives 0.
    area->ChangeSortingOrderLayer1ByOffset(FIRST_AREA_LAYER1_ORDER - area->SortingOrderLayer1());
    area->ChangeSortingOrderLayer2ByOffset(FIRST_AREA_LAYER2_ORDER - area->SortingOrderLayer2());
}

bool DTUGameController::IsBoxPassTouchArea(BoxBase* box) {
    if (!box) return false;
    const float p = GetPerfectAreaPosition(box->isNoteDownToUp).y;
    // Passed means that the lower end is above the line by more than the touch tolerance. With the
    // line at -3, the box at 0, an extent of 1 and a tolerance of 0.5, -3 < -1.5 holds. The
    // tolerance grows with the judge window.
    return p < BoxYAtTouch(box) - ExtentBelow(box) - GameSettings::BOX_TOUCH_OFFSET * GetJudgeWindow();
}

// Needs a full sizeY between the box and the line: with the line at -5 and sizeY 3 it holds from y
// -2 on, while isTriggerEnterBottom1 already holds from -5.
bool DTUGameController::isTriggerExitBottom1(BoxBase* box) {
    const engine::Transform* bottom = bottom1Transform.get();
    return box && bottom && bottom->localPosition().y <= box->transform()->position().y - box->sizeY;
}

bool DTUGameController::isTriggerEnterBottom1(BoxBase* box) {
    const engine::Transform* bottom = bottom1Transform.get();
    return box && bottom && bottom->localPosition().y <= box->transform()->position().y;
}

bool DTUGameController::isTriggerEnterTop(BoxBase* box) { return box && topLinePosition.y <= box->transform()->position().y; }

bool DTUGameController::isTriggerPerfect(BoxBase* box) {
    if (!box || !(GetPerfectAreaPosition(box->isNoteDownToUp).y <= box->transform()->position().y)) return false;
    // The line is reached once per use of the tile.
    if (!box->isTriggerPerfect) OnBoxTriggerPrefectLine(box);
    return true;
}

// A positive margin asks for the box to be that far above the line, a negative one accepts it that
// far below.
bool DTUGameController::IsBoxOverLine(BoxBase* box, float margin) {
    return box && box->transform()->position().y >= GetPerfectAreaPosition(isNoteDownToUp).y + margin;
}

// ================================================================ hit tests

bool DTUGameController::MayTest(const BoxBase* box, bool isLong, bool holding) const {
    if (!box || box->isOpponent) return false;
    // A touched box is normally out of the test, but a long one must still be found while it is
    // held, or the hold would break at once.
    return (isLong && holding) || !box->isTouched;
}

// The height tested runs from the lower end to h / 2 above the box: with y 0, h 2 and sizeY 6,
// from -5 to 1. Edges count.
bool DTUGameController::IsPointOnBox(engine::Vector3 q, BoxBase* box, bool isLong, bool holding) {
    if (!MayTest(box, isLong, holding)) return false;
    const float x = box->transform()->position().x;
    const float y = BoxYAtTouch(box);
    const float h = GameSettings::DEFAULT_BOX_SIZE;
    return x - LANE_HALF_WIDTH <= q.x && q.x <= x + LANE_HALF_WIDTH && y - ExtentBelow(box) <= q.y &&
           q.y <= y + h / 2.0f;
}

bool DTUGameController::IsPointOnBoxWide(engine::Vector3 q, BoxBase* box, bool isLong, bool holding) {
    if (!MayTest(box, isLong, holding)) return false;
    const float x = box->transform()->position().x;
    const float y = BoxYAtTouch(box);
    const float reach = GameSettings::BOX_TOUCH_OFFSET * GetJudgeWindow();
    // A short box gets extra reach below, a long one does not. The upper limit is y + reach,
    // counted from the box's y and not from its upper edge.
    const float m = isLong ? 0.0f : reach;
    const float halfWidth = LANE_HALF_WIDTH + WIDE_EXTRA_X;
    return x - halfWidth <= q.x && q.x <= x + halfWidth && y - m - ExtentBelow(box) <= q.y && q.y <= y + reach;
}

std::vector<BoxBase*> DTUGameController::FindBoxesAtPoint(engine::Vector3 point, bool longOnly, bool holding) {
    if (!Finite(point)) return {};
    engine::Vector3 q = point;
    // The finger's height is replaced by the line's, so a tap anywhere along a lane counts and
    // what matters is which box is at the line.
    q.y = GetPerfectAreaPosition(isNoteDownToUp).y;
    // Plain boxes and every special pool's boxes (short in this mode), then the long boxes.
    std::vector<BoxBase*> shortBoxes;
    std::vector<BoxBase*> longBoxes;
    auto collect = [](SceneObjectPool& pool, std::vector<BoxBase*>& into) {
        for (const auto& ref : pool.activeObjects())
            if (engine::GameObject* object = ref.get())
                if (object->activeInHierarchy())
                    if (auto* box = object->GetComponent<BoxBase>()) into.push_back(box);
    };
    if (!longOnly) {
        if (boxSquarePool) collect(*boxSquarePool, shortBoxes);
        for (auto& [key, pool] : specialBoxPoolHash) collect(pool, shortBoxes);
    }
    if (boxSquareLongPool) collect(*boxSquareLongPool, longBoxes);

    std::vector<BoxBase*> found;
    for (BoxBase* box : shortBoxes)
        if (IsPointOnBox(q, box, false, holding)) found.push_back(box);
    for (BoxBase* box : longBoxes)
        if (IsPointOnBox(q, box, true, holding)) found.push_back(box);
    // The wide test is a second chance, tried just when nothing was hit exactly, so a near box
    // cannot join an exact hit. It is left out while holding and for boxes that must be touched
    // exactly.
    if (found.empty() && !holding) {
        for (BoxBase* box : shortBoxes)
            if (!box->isMustTouchExactly && IsPointOnBoxWide(q, box, false, false)) found.push_back(box);
        for (BoxBase* box : longBoxes)
            if (!box->isMustTouchExactly && IsPointOnBoxWide(q, box, true, false)) found.push_back(box);
    }
    // The lower priority number comes first, then the higher box, which is further along since
    // boxes rise. Full ties keep the collecting order, short boxes before long ones.
    std::stable_sort(found.begin(), found.end(), [](const BoxBase* a, const BoxBase* b) {
        if (a->priorityCheckTouch != b->priorityCheckTouch) return a->priorityCheckTouch < b->priorityCheckTouch;
        return a->transform()->localPosition().y > b->transform()->localPosition().y;
    });
    return found;
}

// ================================================================ leaving

engine::Routine DTUGameController::ShowAdThenContinueRoutine() {
    co_yield engine::WaitForSeconds{GameSettings::LOADING_ANIM_TIME};
    const std::string target = SceneController::SCENE_MODE_SELECT();
    AdsManager* ads = AdsManager::ins.get();
    if (!ads) {
        LoadSceneIfKnown(target);
        co_return;
    }
    // The first callback loads the scene if no ad was shown; otherwise the second does. Both hold
    // their own copy of the target, as the routine's locals may be gone by then.
    ads->ShowAdsAndLoading(
        true,
        [target](bool shown) {
            if (!shown) LoadSceneIfKnown(target);
        },
        [target] { LoadSceneIfKnown(target); });
}
