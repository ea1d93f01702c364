/*
 * Shifts the content by each drag's delta along the enabled axes and reports the new position;
 * without content nothing moves and no event is raised.
 */
#include "engine/ui/ScrollRect.h"

namespace engine {

Vector2 ScrollRect::contentPosition() const { return content ? content->anchoredPosition() : Vector2{}; }

void ScrollRect::SetContentPosition(Vector2 position) {
    if (!content) return;
    // Set before the event, so listeners can already read it.
    content->setAnchoredPosition(position);
    onValueChanged.Invoke(position);
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    if (!isActiveAndEnabled() || !content) return;
    Vector2 p = content->anchoredPosition();
    if (horizontal) p.x += data.delta.x;
    if (vertical) p.y += data.delta.y;
    SetContentPosition(p);
}

}  // namespace engine
