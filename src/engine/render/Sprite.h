#pragma once
// A sprite: a rectangle of a texture with a pivot and a pixels-per-unit scale.
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Texture2D;

struct Sprite {
    std::string name;
    std::shared_ptr<Texture2D> texture;
    Rect rect;                   // in texture pixels
    Vector2 pivot{0.5f, 0.5f};   // normalised within rect
    float pixelsPerUnit = 100;

    // Size in world units.
    Vector2 boundsSize() const {
        return pixelsPerUnit > 0 ? Vector2{rect.width / pixelsPerUnit, rect.height / pixelsPerUnit} : Vector2{};
    }
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100) {
        auto s = std::make_shared<Sprite>();
        s->texture = std::move(texture);
        s->rect = rect;
        s->pivot = pivot;
        s->pixelsPerUnit = pixelsPerUnit;
        return s;
    }
};

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

}  // namespace engine
