#pragma once
// Where UI rectangles end up on the screen. A rectangle is placed inside its parent's
// rectangle (the nearest parent with a RectTransform), a root screen-space canvas covers the
// screen, and one canvas unit is `scaleFactor` pixels of the root canvas (times the local
// scales on the way down); a root world-space canvas sits where its camera sees its position,
// one canvas unit being its world scale in world units. Rotation is not taken into account: the game's UI is axis-aligned.
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

class UILayout {
public:
    // The rectangle in screen pixels, origin at the bottom left.
    static Rect ScreenRect(const RectTransform* rt);
    // The size in the rectangle's own units (what `rect()` reports given its real parent).
    static Vector2 Size(const RectTransform* rt);
    // Pixels per unit of the rectangle's own space.
    static float PixelsPerUnit(const RectTransform* rt);
    // Whether a screen point (pixels, bottom-left origin) lies inside the rectangle.
    static bool Contains(const RectTransform* rt, Vector2 screenPoint) { return rt && ScreenRect(rt).Contains(screenPoint); }

private:
    struct Placed {
        Rect rect;     // in screen pixels
        float scale;   // pixels per unit inside it
        Vector2 size;  // in its own units
    };
    static Placed Place(const RectTransform* rt);
};

}  // namespace engine
