/*
 * Decides whether a sprite renderer shows at a world point: IsVisibleAt tries the enabled masks,
 * checking sorting range through Affects before position through Covers and bounds, and stops at
 * the first hit.
 */
#include "engine/render/SpriteMask.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

Rect SpriteMask::bounds() const {
    if (!sprite) return {};
    const Vector3 p = transform()->position();
    const Vector3 s = transform()->lossyScale();
    const Vector2 size = sprite->boundsSize();
    // Absolute scale keeps the box's width and height positive when the object is mirrored.
    const float w = size.x * std::fabs(s.x), h = size.y * std::fabs(s.y);
    return {p.x - sprite->pivot.x * w, p.y - sprite->pivot.y * h, w, h};
}

bool SpriteMask::Covers(Vector2 worldPoint) const { return sprite && bounds().Contains(worldPoint); }

bool SpriteMask::Affects(const SpriteRenderer& r) const {
    if (!isCustomRangeActive) return true;
    const bool afterBack = SortingLayer::DrawsBefore(backSortingLayerName, backSortingOrder, r.sortingLayerName, r.sortingOrder);
    const bool beyondFront =
        SortingLayer::DrawsBefore(frontSortingLayerName, frontSortingOrder, r.sortingLayerName, r.sortingOrder);
    // With both ends in one layer, back order 0 and front order 5 admit orders 1 to 5; equal ends
    // admit nothing.
    return afterBack && !beyondFront;
}

bool SpriteMask::IsVisibleAt(const SpriteRenderer& renderer, Vector2 worldPoint) {
    if (renderer.maskInteraction == SpriteMaskInteraction::None) return true;
    bool inside = false;
    for (auto* m : World::Get().FindObjectsOfType<SpriteMask>())
        if (m->enabled() && m->Affects(renderer) && m->Covers(worldPoint)) {
            inside = true;
            break;
        }
    // When no mask matches, VisibleInsideMask hides the renderer and VisibleOutsideMask shows it.
    return renderer.maskInteraction == SpriteMaskInteraction::VisibleInsideMask ? inside : !inside;
}

}  // namespace engine
