/*
 * Finds the screen rectangle that limits a component by walking from its own object up to the root
 * and narrowing the result at each active mask that has a RectTransform.
 */
#include "engine/ui/RectMask2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"

namespace engine {

bool RectMask2D::ClipOf(const Component* c, Rect& clip) {
    bool clipped = false;
    for (Transform* t = c ? c->transform() : nullptr; t; t = t->parent()) {
        const auto* mask = t->gameObject()->GetComponent<RectMask2D>();
        if (!mask || !mask->isActiveAndEnabled()) continue;
        const auto* rt = t->gameObject()->GetComponent<RectTransform>();
        if (!rt) continue;
        const Rect r = UILayout::ScreenRect(rt);
        // The first mask replaces whatever the caller left in `clip`.
        if (!clipped) {
            clip = r;
            clipped = true;
            continue;
        }
        const float x0 = std::max(clip.xMin(), r.xMin()), y0 = std::max(clip.yMin(), r.yMin());
        const float x1 = std::min(clip.xMax(), r.xMax()), y1 = std::min(clip.yMax(), r.yMax());
        // Masks that do not overlap give a size of zero, not a negative one, and still count as
        // clipping.
        clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    return clipped;
}

}  // namespace engine
