#pragma once
// RectMask2D: the UI below this object is seen, and takes touches, only inside this object's
// rectangle (a scrolling list's rows stay inside their view). Nested masks intersect.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectMask2D : public Component {
public:
    // The screen rectangle (pixels, origin bottom left) that clips `c`: the intersection of
    // the active masks on its object and above it. False when no mask clips it.
    static bool ClipOf(const Component* c, Rect& clip);
};

}  // namespace engine
