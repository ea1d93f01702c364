#include "engine/ui/UILayout.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/platform/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

namespace {

const RectTransform* ParentRect(const RectTransform* rt) {
    for (const Transform* t = rt->transform()->parent(); t; t = t->parent())
        if (auto* p = t->gameObject()->GetComponent<RectTransform>()) return p;
    return nullptr;
}

}  // namespace

UILayout::Placed UILayout::Place(const RectTransform* rt) {
    const Rect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    // The object's canvas, looked up once for both kinds of root below.
    const Canvas* canvas = rt->canvas_.Find(*rt, World::Get().structureChanges());
    const bool rootCanvas = canvas && canvas->enabled() && canvas->isRootCanvas();
    // A root screen-space canvas is the screen, whatever its own numbers say.
    if (rootCanvas && canvas->renderMode != RenderMode::WorldSpace) {
        const float scale = canvas->scaleFactor > 0 ? canvas->scaleFactor : 1;
        return {screen, scale, {screen.width / scale, screen.height / scale}};
    }
    // A root world-space canvas stands in the world: its rectangle is centred on its pivot's
    // world point as its camera (the canvas's own, else the main one) sees it, and one canvas
    // unit is as many pixels as one world unit times its world scale. A canvas holding stage
    // labels follows the stage object it hangs under.
    if (rootCanvas && canvas->renderMode == RenderMode::WorldSpace) {
        const Camera* camera = canvas->worldCamera ? canvas->worldCamera.get() : Camera::main();
        const Vector3 world = rt->transform()->position();
        const Vector3 at = camera ? camera->WorldToScreenPoint(world) : world;
        const float pixelsPerWorldUnit =
            camera ? std::fabs(camera->WorldToScreenPoint(world + Vector3{1, 0, 0}).x - at.x) : 1.0f;
        const float scale = pixelsPerWorldUnit * std::fabs(rt->transform()->lossyScale().x);
        const float w = rt->sizeDelta.x * scale, h = rt->sizeDelta.y * scale;
        return {{at.x - rt->pivot.x * w, at.y - rt->pivot.y * h, w, h}, scale, rt->sizeDelta};
    }
    const RectTransform* parentRt = ParentRect(rt);
    Placed parent = parentRt ? Place(parentRt) : Placed{screen, 1, {screen.width, screen.height}};
    const float s = parent.scale;
    const Vector3 local = rt->transform()->localScale();
    // Anchor corners inside the parent, then the size they span plus the size delta.
    const float ax0 = parent.rect.x + rt->anchorMin.x * parent.rect.width;
    const float ay0 = parent.rect.y + rt->anchorMin.y * parent.rect.height;
    const float ax1 = parent.rect.x + rt->anchorMax.x * parent.rect.width;
    const float ay1 = parent.rect.y + rt->anchorMax.y * parent.rect.height;
    const float w = (ax1 - ax0) + rt->sizeDelta.x * s;
    const float h = (ay1 - ay0) + rt->sizeDelta.y * s;
    // The anchored position is the pivot's offset from the anchors' point at the pivot.
    const float px = ax0 + (ax1 - ax0) * rt->pivot.x + rt->anchoredPosition().x * s;
    const float py = ay0 + (ay1 - ay0) * rt->pivot.y + rt->anchoredPosition().y * s;
    const float sw = w * local.x, sh = h * local.y;
    return {{px - rt->pivot.x * sw, py - rt->pivot.y * sh, sw, sh}, s * local.x,
            {parent.size.x * (rt->anchorMax.x - rt->anchorMin.x) + rt->sizeDelta.x,
             parent.size.y * (rt->anchorMax.y - rt->anchorMin.y) + rt->sizeDelta.y}};
}

Rect UILayout::ScreenRect(const RectTransform* rt) { return rt ? Place(rt).rect : Rect{}; }

float UILayout::PixelsPerUnit(const RectTransform* rt) { return rt ? Place(rt).scale : 1; }

Vector2 UILayout::Size(const RectTransform* rt) { return rt ? Place(rt).size : Vector2{}; }

}  // namespace engine
