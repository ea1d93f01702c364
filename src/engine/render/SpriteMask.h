#pragma once
// A sprite mask: the area of its sprite (at the object's position and scale) decides where the
// renderers that interact with masks are seen. A renderer set to VisibleInsideMask shows only
// inside some mask that affects it, VisibleOutsideMask only outside every one. A mask affects
// every renderer, or with a custom range only those drawn after (back, exclusive) and up to
// (front, inclusive) its two sorting positions.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer;

class SpriteMask : public Component {
public:
    std::shared_ptr<Sprite> sprite;
    float alphaCutoff = 0.2f;
    bool isCustomRangeActive = false;
    std::string frontSortingLayerName = "Default";
    int frontSortingOrder = 0;
    std::string backSortingLayerName = "Default";
    int backSortingOrder = 0;

    // The masked area in world units (empty without a sprite).
    Rect bounds() const;
    bool Covers(Vector2 worldPoint) const;
    bool Affects(const SpriteRenderer& renderer) const;

    // Whether the renderer is seen at the point, given every live mask in the scenes.
    static bool IsVisibleAt(const SpriteRenderer& renderer, Vector2 worldPoint);
};

}  // namespace engine
