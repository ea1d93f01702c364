#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/ui/Canvas.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/core/Log.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/ui/UI.h"
#include "engine/ui/UILayout.h"
#include "engine/core/World.h"

namespace engine {

namespace {

struct FingerState {
    PointerEventData data;
    Ref<GameObject> clickTarget;  // the object whose click handler took the press
    Ref<GameObject> dragTarget;
    // Set once the finger has moved a drag's distance for a drag handler other than the click
    // target (a scrolling list under a button): the touch scrolls, it does not click.
    bool dragging = false;
};

// Pixels a finger moves before a touch on a button inside a scroll view counts as a drag.
constexpr float kDragThreshold = 10;

std::map<int, FingerState>& Fingers() {
    static std::map<int, FingerState> fingers;
    return fingers;
}

// The nearest object from `go` upwards with an active, enabled component of interface I.
template <class I>
GameObject* HandlerObject(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject()->components())
            if (c && c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return t->gameObject();
    return nullptr;
}

// Calls `fn` on each active, enabled handler of interface I on the object; a throwing handler
// is logged and the others still run.
template <class I, class Fn>
void Send(GameObject* go, Fn fn) {
    if (!go) return;
    std::vector<Ref<Component>> targets;
    for (const auto& c : go->components())
        if (c && dynamic_cast<I*>(c.get())) targets.emplace_back(c.get());
    for (auto& ref : targets) {
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        try {
            fn(*dynamic_cast<I*>(c));
        } catch (...) {
            Debug::LogCurrentException("EventSystem: handler of " + c->ToString());
        }
    }
}

void Began(const Touch& touch) {
    FingerState st;
    st.data.pointerId = touch.fingerId;
    st.data.position = st.data.pressPosition = touch.position;
    Graphic* hit = EventSystem::RaycastTop(touch.position);
    GameObject* hitObject = hit ? hit->gameObject() : nullptr;
    GameObject* down = HandlerObject<IPointerDownHandler>(hitObject);
    GameObject* click = HandlerObject<IPointerClickHandler>(hitObject);
    st.data.pointerPress = down ? down : click;
    st.clickTarget = click;
    st.dragTarget = HandlerObject<IDragHandler>(hitObject);
    Fingers()[touch.fingerId] = st;
    const PointerEventData data = st.data;
    Send<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void Moved(const Touch& touch) {
    auto it = Fingers().find(touch.fingerId);
    if (it == Fingers().end()) return;
    FingerState& st = it->second;
    st.data.delta = touch.position - st.data.position;
    st.data.position = touch.position;
    if (st.data.delta == Vector2{0, 0}) return;
    if (!st.dragging && st.dragTarget && st.dragTarget.get() != st.clickTarget.get()) {
        const Vector2 moved = st.data.position - st.data.pressPosition;
        st.dragging = moved.x * moved.x + moved.y * moved.y >= kDragThreshold * kDragThreshold;
    }
    const PointerEventData data = st.data;
    Send<IDragHandler>(st.dragTarget.get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void Ended(const Touch& touch, bool canceled) {
    auto it = Fingers().find(touch.fingerId);
    if (it == Fingers().end()) return;
    FingerState st = std::move(it->second);
    Fingers().erase(it);
    st.data.delta = touch.position - st.data.position;
    st.data.position = touch.position;
    const PointerEventData data = st.data;
    Send<IPointerUpHandler>(st.data.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (canceled || !st.clickTarget || st.dragging) return;
    Graphic* hit = EventSystem::RaycastTop(touch.position);
    GameObject* click = HandlerObject<IPointerClickHandler>(hit ? hit->gameObject() : nullptr);
    if (click && click == st.clickTarget.get())
        Send<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
}

}  // namespace

void EventSystem::EnsureInstalled() {
    static const bool installed = [] {
        World::Get().AddHook(FramePhase::Update, [] { EventSystem::Process(); });
        return true;
    }();
    (void)installed;
}

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screenPoint) {
    struct Hit {
        Graphic* graphic;
        int order;
        std::vector<int> path;
    };
    std::vector<Hit> hits;
    for (Graphic* g : World::Get().FindObjectsOfType<Graphic>()) {
        if (!g->raycastTarget || !g->isActiveAndEnabled() || g->isPendingDestroy()) continue;
        if (!UILayout::Contains(g->GetComponent<RectTransform>(), screenPoint)) continue;
        // Outside its mask a graphic is neither seen nor touched.
        if (Rect clip; RectMask2D::ClipOf(g, clip) && !clip.Contains(screenPoint)) continue;
        hits.push_back({g, Canvas::SortingOrderOf(g->gameObject()), Canvas::HierarchyPath(g->gameObject())});
    }
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.order != b.order) return a.order > b.order;
        return a.path > b.path;
    });
    std::vector<Graphic*> out;
    out.reserve(hits.size());
    for (const Hit& h : hits) out.push_back(h.graphic);
    return out;
}

Graphic* EventSystem::RaycastTop(Vector2 screenPoint) {
    auto all = RaycastAll(screenPoint);
    return all.empty() ? nullptr : all.front();
}

void EventSystem::Process() {
    // Copied: a handler may inject further touches.
    const std::vector<Touch> touches = Input::touches();
    for (const Touch& touch : touches) {
        switch (touch.phase) {
            case TouchPhase::Began: Began(touch); break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary: Moved(touch); break;
            case TouchPhase::Ended: Ended(touch, false); break;
            case TouchPhase::Canceled: Ended(touch, true); break;
        }
    }
}

void EventSystem::Reset() { Fingers().clear(); }

}  // namespace engine
