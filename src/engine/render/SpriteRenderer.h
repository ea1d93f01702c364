#pragma once
// Draws a sprite at its object's transform, ordered by sorting layer and order.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Component {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

    // World-space box of the drawn sprite, axis aligned (rotation left out): its size is the
    // sprite's size in world units times the object's scale, its centre lies off the object's
    // position by the pivot's distance from the sprite's middle (mirrored by a flip). Without
    // a sprite the box is a point at the object's position.
    Vector3 boundsCenter() const;
    Vector2 boundsSize() const;
};

}  // namespace engine
