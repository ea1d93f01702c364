#pragma once
// The UI event system. Each frame (after the components' updates) the touches of
// engine::Input become presses, drags, releases and clicks: a touch goes to the top-most
// enabled graphic with `raycastTarget` under it (higher canvas sorting order first, then
// later in the hierarchy), and from there to the nearest handler on it or its parents (see
// PointerEvents.h). A click needs the touch to begin and end on the same click handler, so a
// touch that slides off a button fires nothing. A top-most graphic without a handler still
// takes the touch: it blocks what lies beneath it.
//
// Installed on first use by any graphic or selectable; process-wide, main thread only.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Graphic;

class EventSystem {
public:
    // Adds the per-frame step to the world once.
    static void EnsureInstalled();
    // Raycast targets under a screen point, top-most first.
    static std::vector<Graphic*> RaycastAll(Vector2 screenPoint);
    // The top-most raycast target under a screen point, or null.
    static Graphic* RaycastTop(Vector2 screenPoint);
    // Whether any raycast target lies under the point (gameplay may ignore such touches).
    static bool IsPointerOverUI(Vector2 screenPoint) { return RaycastTop(screenPoint) != nullptr; }
    // Delivers this frame's touches; the installed step calls it.
    static void Process();
    // Forgets the fingers that are down.
    static void Reset();
};

}  // namespace engine
