/*
 * Computes a sprite's world box from its size, pivot, flips and the transform's lossy scale,
 * ignoring rotation.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

Vector2 SpriteRenderer::boundsSize() const {
    if (!sprite) return {};
    const Vector2 size = sprite->boundsSize();
    const Vector3 scale = transform() ? transform()->lossyScale() : Vector3::one();
    return {size.x * std::fabs(scale.x), size.y * std::fabs(scale.y)};
}

Vector3 SpriteRenderer::boundsCenter() const {
    Transform* t = transform();
    if (!t) return {};
    if (!sprite) return t->position();
    const Vector2 size = sprite->boundsSize();
    // The middle of the sprite in the object's own units, the pivot being the origin.
    Vector3 local{(0.5f - sprite->pivot.x) * size.x, (0.5f - sprite->pivot.y) * size.y, 0.0f};
    if (flipX) local.x = -local.x;
    if (flipY) local.y = -local.y;
    const Vector3 scale = t->lossyScale();
    const Vector3 origin = t->position();
    // Scale keeps its sign here, unlike in boundsSize, so a negative scale undoes a flip: width 2
    // with pivot x 0 gives offset 1, flipped -1, and scale -3 makes it +3.
    return {origin.x + local.x * scale.x, origin.y + local.y * scale.y, origin.z};
}

}  // namespace engine
