/*
 * Drives the lane buttons' animations, drawing orders and desktop keys. Animation calls build a
 * trigger name and pass it through SetTrigger, which checks it against the animator's parameters.
 * For the keys, LateUpdate leads to BindLaneKeys, which takes a snapshot from ViewNow, projects
 * the buttons again if the snapshot differs, and rebinds if the resulting points differ.
 * boundPoints_ is the record of what this object has bound, and UnbindLaneKeys works from it.
 */
#include "gameplay/notes/TapAreaController.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/input/Input.h"
#include "frame/ui/UIFormat.h"
#include "gameplay/controller/GameController.h"

namespace {

// C++ remainders keep the sign of the dividend, hence the second step: -1 gives -1, then 3, and
// stays 3; 5 gives 1, then 5, then 1.
int PositiveLane(int lane) { return ((lane % 4) + 4) % 4; }

// A missing renderer still takes a slot, with 0, so that index i of the result belongs to button i
// of the layer.
std::vector<int> Orders(const std::vector<engine::Ref<engine::SpriteRenderer>>& layer) {
    std::vector<int> orders;
    orders.reserve(layer.size());
    for (const auto& r : layer) orders.push_back(r ? r->sortingOrder : 0);
    return orders;
}

void SetOrders(std::vector<engine::Ref<engine::SpriteRenderer>>& layer, int order) {
    for (auto& r : layer)
        if (r) r->sortingOrder = order;
}

// Adds to the recorded order, not the current one, so repeated calls do not pile up: base 3 with
// offset 5 gives 8 however often it runs. Buttons without a recorded order keep theirs.
void OffsetOrders(std::vector<engine::Ref<engine::SpriteRenderer>>& layer, const std::vector<int>& base, int offset) {
    for (std::size_t i = 0; i < layer.size() && i < base.size(); ++i)
        if (layer[i]) layer[i]->sortingOrder = base[i] + offset;
}

// The lowest authored order among the lane buttons still there; a missing button has no order.
int Lowest(const std::vector<engine::Ref<engine::SpriteRenderer>>& layer, const std::vector<int>& base) {
    bool found = false;
    int lowest = 0;
    for (std::size_t i = 0; i < layer.size() && i < base.size(); ++i) {
        if (!layer[i]) continue;
        // The first order found replaces the starting 0; otherwise a layer at 7 and 9 would report
        // 0 instead of 7.
        lowest = found ? std::min(lowest, base[i]) : base[i];
        found = true;
    }
    return lowest;
}

}  // namespace

// The offset and lowest-order methods depend on these records: before this runs, offsets change
// nothing and the lowest order is 0.
void TapAreaController::Awake() {
    baseSortingOrdersLayer1 = Orders(sNotesLayer1);
    baseSortingOrdersLayer2 = Orders(sNotesLayer2);
}

void TapAreaController::Start() {
    if (!animator) animator = GetComponent<engine::Animator>();
}

// For example, "Touch" with lane 5 and rising set gives "NoteUpTouch1".
std::string TapAreaController::TriggerName(const std::string& name, int lane, bool rising) {
    return (rising ? std::string(RISING_PREFIX) : std::string()) + name + std::to_string(PositiveLane(lane));
}

void TapAreaController::SetTrigger(const std::string& name) {
    engine::Animator* a = animator.get();
    if (a && UIFormat::HasAnimatorParameter(name, a)) a->SetTrigger(name);
}

void TapAreaController::PlayTouchAnim(int lane, bool rising) { SetTrigger(TriggerName("Touch", lane, rising)); }

void TapAreaController::StartLongTouchAnim(int lane, bool rising) {
    // Clears pending start and end triggers of this lane first, for both prefixes, so that a
    // leftover one cannot compete with the one set next.
    ResetLongTouchTriggers(lane);
    SetTrigger(TriggerName("LongTouch", lane, rising));
}

void TapAreaController::EndLongTouchAnim(int lane, bool rising) {
    ResetLongTouchTriggers(lane);
    SetTrigger(TriggerName("EndLongTouch", lane, rising));
}

void TapAreaController::PlayMissAnim(int lane, bool rising) { SetTrigger(TriggerName("Miss", lane, rising)); }

void TapAreaController::ResetLongTouchTriggers(int lane) {
    engine::Animator* a = animator.get();
    if (!a) return;
    // The rising names are spelled out here, so they must change together with RISING_PREFIX and
    // the names used in the two long-touch methods.
    for (const char* name : {"LongTouch", "EndLongTouch", "NoteUpLongTouch", "NoteUpEndLongTouch"}) {
        const std::string trigger = name + std::to_string(PositiveLane(lane));
        if (UIFormat::HasAnimatorParameter(trigger, a)) a->ResetTrigger(trigger);
    }
}

void TapAreaController::UpdateTransparent(float alpha) {
    for (auto* layer : {&sNotesLayer1, &sNotesLayer2})
        for (auto& r : *layer)
            if (r) r->color.a = alpha;
}

void TapAreaController::ChangeLayer1(int order) { SetOrders(sNotesLayer1, order); }
void TapAreaController::ChangeLayer2(int order) { SetOrders(sNotesLayer2, order); }
void TapAreaController::ChangeSortingOrderLayer1ByOffset(int offset) {
    OffsetOrders(sNotesLayer1, baseSortingOrdersLayer1, offset);
}
void TapAreaController::ChangeSortingOrderLayer2ByOffset(int offset) {
    OffsetOrders(sNotesLayer2, baseSortingOrdersLayer2, offset);
}
// Reads the recorded orders, so the answer stays the same after ChangeLayer1 or an offset has
// moved the buttons.
int TapAreaController::SortingOrderLayer1() const { return Lowest(sNotesLayer1, baseSortingOrdersLayer1); }
int TapAreaController::SortingOrderLayer2() const { return Lowest(sNotesLayer2, baseSortingOrdersLayer2); }

// ------------------------------------------------------------------ desktop keys

std::vector<engine::Vector2> TapAreaController::LaneScreenPoints() const {
    std::vector<engine::Vector2> points;
    FillLaneScreenPoints(points);
    return points;
}

void TapAreaController::FillLaneScreenPoints(std::vector<engine::Vector2>& points) const {
    FillLaneScreenPoints(points, engine::Camera::main());
}

// Point i belongs to lane i, which lets BindLaneKeys index the key arrays with it. A gap would
// break that, so one missing button empties the whole list: with lane 2 gone, lanes 0 and 1 get no
// point either. No camera also means no points.
void TapAreaController::FillLaneScreenPoints(std::vector<engine::Vector2>& points,
                                             const engine::Camera* camera) const {
    points.clear();
    if (!camera) return;
    for (std::size_t lane = 0; lane < sNotesLayer1.size() && lane < LANE_KEYS.size(); ++lane) {
        const engine::SpriteRenderer* r = sNotesLayer1[lane].get();
        if (!r) {
            points.clear();
            return;
        }
        const engine::Vector3 p = camera->WorldToScreenPoint(r->transform()->position());
        points.push_back({p.x, p.y});
    }
}

void TapAreaController::LateUpdate() {
    const GameController* game = GameController::THIS.get();
    if (!game || game->tapAreaController.raw() != this) {
        // A tap area that is not, or is no longer, the controller's own gives its keys back once
        // and then does nothing here.
        if (!boundPoints_.empty()) UnbindLaneKeys();
        return;
    }
    BindLaneKeys();
}

TapAreaController::LaneView TapAreaController::ViewNow(const engine::Camera* camera) const {
    // Starts as all zeros, so words left unwritten by an early exit compare equal between two
    // calls.
    LaneView view{};
    std::size_t at = 0;
    auto pointer = [&view, &at](const void* p) {
        const auto bits = reinterpret_cast<std::uintptr_t>(p);
        view[at++] = static_cast<std::uint32_t>(bits);
        // Widened to 64 bits before the shift, because shifting a 32-bit value by 32 is undefined.
        view[at++] = static_cast<std::uint32_t>(static_cast<std::uint64_t>(bits) >> 32);
    };
    auto number = [&view, &at](float f) { view[at++] = std::bit_cast<std::uint32_t>(f); };
    pointer(camera);
    if (!camera) return view;
    const engine::Vector3 p = camera->transform()->position();
    const engine::Quaternion q = camera->transform()->rotation();
    for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w, camera->orthographicSize, camera->fieldOfView}) number(f);
    view[at++] = camera->orthographic ? 1u : 0u;
    view[at++] = static_cast<std::uint32_t>(engine::Screen::width());
    view[at++] = static_cast<std::uint32_t>(engine::Screen::height());
    // The cap keeps the writes inside LaneView: 2 + 9 + 3 + 1 + 5 * 4 = 35 words at four buttons;
    // a fifth button is ignored.
    const std::size_t buttons = std::min(sNotesLayer1.size(), LANE_KEYS.size());
    view[at++] = static_cast<std::uint32_t>(buttons);
    for (std::size_t lane = 0; lane < buttons; ++lane) {
        const engine::SpriteRenderer* r = sNotesLayer1[lane].get();
        pointer(r);
        // A missing button ends the list, as it empties the points.
        if (!r) break;
        const engine::Vector3 place = r->transform()->position();
        number(place.x);
        number(place.y);
        number(place.z);
    }
    return view;
}

void TapAreaController::BindLaneKeys() {
    // The points are computed again only when the view they come from changed (the camera, its
    // place or lens, the screen, a button or its place): a still layout costs no projection.
    const engine::Camera* camera = engine::Camera::main();
    const LaneView view = ViewNow(camera);
    std::vector<engine::Vector2>& points = lanePoints_;
    // The flag is tested first because lanePointsView_ has no initial value and must not be
    // compared before the first snapshot is stored.
    if (!lanePointsRead_ || view != lanePointsView_) {
        FillLaneScreenPoints(points, camera);
        lanePointsView_ = view;
        lanePointsRead_ = true;
    }
    if (points == boundPoints_) return;
    // Must come before the new binds and before boundPoints_ changes, since it compares against
    // the old points. It also frees keys of lanes the new list no longer covers; an empty list
    // leaves none bound.
    UnbindLaneKeys();
    for (std::size_t lane = 0; lane < points.size(); ++lane) {
        engine::Input::BindKey(LANE_KEYS[lane], points[lane]);
        engine::Input::BindKey(LANE_ARROW_KEYS[lane], points[lane]);
    }
    boundPoints_ = points;
}

void TapAreaController::UnbindLaneKeys() {
    // Only the bindings still its own: a tap area that replaced this one may have bound the
    // same keys already.
    for (std::size_t lane = 0; lane < boundPoints_.size(); ++lane)
        for (const char* key : {LANE_KEYS[lane], LANE_ARROW_KEYS[lane]}) {
            engine::Vector2 point;
            if (engine::Input::TryGetKeyBinding(key, point) && point == boundPoints_[lane]) engine::Input::UnbindKey(key);
        }
    boundPoints_.clear();
}

// lanePoints_ and its snapshot survive this, while boundPoints_ is emptied. The next LateUpdate as
// the play's own tap area therefore binds again, without a new projection if the view is
// unchanged.
void TapAreaController::OnDisable() { UnbindLaneKeys(); }
