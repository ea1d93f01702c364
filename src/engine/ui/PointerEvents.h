#pragma once
// What a UI component can receive from the event system. A component that derives from one
// of these interfaces gets the call when a touch presses, drags, releases or clicks the
// top-most raycast target on or below it (the nearest handler among the target and its
// parents takes it).
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

struct PointerEventData {
    int pointerId = 0;
    Vector2 position{};       // screen pixels, origin at the bottom left
    Vector2 pressPosition{};  // where the touch began
    Vector2 delta{};
    Ref<GameObject> pointerPress;  // the object that took the press
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

// A touch that began and ended on the same handler.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};

}  // namespace engine
