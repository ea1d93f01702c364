#pragma once
// Layout rectangle of a UI object, relative to its parent's rectangle: anchors (normalised
// corners in the parent), a pivot, the anchored position of the pivot and the size delta.
#include "engine/core/Component.h"
#include "engine/core/ComponentLookup.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;
class UILayout;

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector3 anchoredPosition3D{};
    Vector2 sizeDelta{100, 100};

    Vector2 anchoredPosition() const { return static_cast<Vector2>(anchoredPosition3D); }
    void setAnchoredPosition(Vector2 p) { anchoredPosition3D = {p.x, p.y, anchoredPosition3D.z}; }

    // Offsets of the lower-left and upper-right corners from their anchors.
    Vector2 offsetMin() const {
        return anchoredPosition() - Vector2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y};
    }
    Vector2 offsetMax() const {
        return anchoredPosition() + Vector2{sizeDelta.x * (1 - pivot.x), sizeDelta.y * (1 - pivot.y)};
    }
    void setOffsetMin(Vector2 v) {
        Vector2 delta = v - offsetMin();
        sizeDelta = sizeDelta - delta;
        setAnchoredPosition(anchoredPosition() + Vector2{delta.x * (1 - pivot.x), delta.y * (1 - pivot.y)});
    }
    void setOffsetMax(Vector2 v) {
        Vector2 delta = v - offsetMax();
        sizeDelta = sizeDelta + delta;
        setAnchoredPosition(anchoredPosition() + Vector2{delta.x * pivot.x, delta.y * pivot.y});
    }
    bool StretchesOverParent() const { return anchorMin == Vector2{0, 0} && anchorMax == Vector2{1, 1}; }

    // The rectangle in local space, given the parent's size (the screen when there is none).
    Rect rect(Vector2 parentSize) const {
        Vector2 size{sizeDelta.x + (anchorMax.x - anchorMin.x) * parentSize.x,
                     sizeDelta.y + (anchorMax.y - anchorMin.y) * parentSize.y};
        return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    }
    void SetSizeWithCurrentAnchors(bool horizontal, float size) {
        if (horizontal)
            sizeDelta.x = size;
        else
            sizeDelta.y = size;
    }

private:
    friend class UILayout;
    // The Canvas on the same object, if any, which placing the rectangle asks about.
    ComponentLookup<Canvas> canvas_;
};

}  // namespace engine
