#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/platform/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// The nearest enabled canvas on `t` or above it.
Canvas* NearestCanvas(const Transform* t) {
    for (; t; t = t->parent())
        for (const auto& component : t->gameObject()->components())
            if (Canvas* c = detail::ComponentAs<Canvas>(component.get());
                c && !component->isDestroyed() && c->enabled())
                return c;
    return nullptr;
}

}  // namespace

Canvas* Canvas::parentCanvas() const {
    const Transform* t = transform();
    return t ? NearestCanvas(t->parent()) : nullptr;
}

bool Canvas::isRootCanvas() const { return parentCanvas() == nullptr; }

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    while (Canvas* up = root->parentCanvas()) root = up;
    return root;
}

const Canvas* Canvas::sortingCanvas() const {
    const Canvas* c = this;
    while (!c->overrideSorting) {
        const Canvas* up = c->parentCanvas();
        if (!up) break;
        c = up;
    }
    return c;
}

int Canvas::effectiveSortingOrder() const { return sortingCanvas()->sortingOrder; }

Vector2 Canvas::size() const {
    float scale = scaleFactor > 0 ? scaleFactor : 1;
    if (isRootCanvas() && renderMode != RenderMode::WorldSpace)
        return {Screen::width() / scale, Screen::height() / scale};
    if (auto* rt = GetComponent<RectTransform>()) {
        Vector2 parentSize = parentCanvas() ? parentCanvas()->size() : Vector2{float(Screen::width()), float(Screen::height())};
        Rect r = rt->rect(parentSize);
        return {r.width, r.height};
    }
    return {Screen::width() / scale, Screen::height() / scale};
}

Rect Canvas::pixelRect() const { return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

void Canvas::FitToScreen() {
    if (!gameObject() || renderMode == RenderMode::WorldSpace || !isRootCanvas()) return;
    auto* rt = ownRect_.Find(*this, World::Get().structureChanges());
    if (!rt) return;
    // A screen-space root is laid out independently of any parent size: fixed anchors at the
    // lower left and an explicit size, with its pivot at the screen's centre. Its size is the
    // screen's over the scale factor (what size() gives a screen-space root, without asking
    // again whether it is one).
    const float scale = scaleFactor > 0 ? scaleFactor : 1;
    const Vector2 s{Screen::width() / scale, Screen::height() / scale};
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = s;
    rt->setAnchoredPosition({s.x / 2, s.y / 2});
}

Canvas* Canvas::Of(const GameObject* go) { return go ? NearestCanvas(go->transform()) : nullptr; }

int Canvas::SortingOrderOf(const GameObject* go) {
    const Canvas* c = Of(go);
    return c ? c->effectiveSortingOrder() : 0;
}

std::vector<int> Canvas::HierarchyPath(const GameObject* go) {
    std::vector<int> path;
    if (!go) return path;
    const Transform* t = go->transform();
    for (; t && t->parent(); t = t->parent()) path.push_back(t->GetSiblingIndex());
    // Root objects stack in creation order, which instance ids follow.
    if (t) path.push_back(t->gameObject()->GetInstanceID());
    std::reverse(path.begin(), path.end());
    return path;
}

bool Canvas::IsAbove(const GameObject* a, const GameObject* b) {
    int oa = SortingOrderOf(a), ob = SortingOrderOf(b);
    if (oa != ob) return oa > ob;
    // Later in a depth-first walk draws on top; a child draws above its parent.
    return HierarchyPath(a) > HierarchyPath(b);
}

}  // namespace engine
