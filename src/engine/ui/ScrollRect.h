#pragma once
// ScrollRect: a scrolling view over its `content` rectangle. A drag on the view moves the
// content by the drag's distance along the allowed axes, while `enabled` and the axis switches
// let it; code may move the content at any time (a timeline that scrolls by itself sets
// `enabled` off to keep the player's hand off it and moves the content itself).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ScrollRect : public Component, public IDragHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    // Raised with the content's new position after every move.
    Event<Vector2> onValueChanged;

    // The content's anchored position; (0, 0) without content.
    Vector2 contentPosition() const;
    // Moves the content (whatever `enabled` says: this is the code's way to scroll).
    void SetContentPosition(Vector2 position);
    // A drag by the player: moves the content by the delta on the allowed axes, only while
    // the component is enabled and active.
    void OnDrag(const PointerEventData& data) override;
};

}  // namespace engine
