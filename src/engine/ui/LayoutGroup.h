#pragma once
// Layout groups: place the active children of a UI object in a column (VerticalLayoutGroup)
// or a row (HorizontalLayoutGroup), in sibling order, with padding and spacing. Each child
// keeps its own size along the axis (its LayoutElement's preferred size when it has one) and
// is centred across it. Children with LayoutElement.ignoreLayout stay where they are. The
// layout is applied in LateUpdate and whenever SetLayout is called.
#include "engine/core/Component.h"

namespace engine {

class LayoutGroup : public Component {
public:
    float spacing = 0;
    // Space before the first child (top of a column, left of a row) and after the last.
    float paddingStart = 0;
    float paddingEnd = 0;
    // A row centres its children as a block when the sum is narrower than the group.
    bool centerBlock = true;

    void LateUpdate() override { SetLayout(); }
    void SetLayout();

protected:
    explicit LayoutGroup(bool vertical) : vertical_(vertical) {}
    LayoutGroup(const LayoutGroup&) = default;

private:
    bool vertical_;
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
    VerticalLayoutGroup(const VerticalLayoutGroup&) = default;
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
    HorizontalLayoutGroup(const HorizontalLayoutGroup&) = default;
};

}  // namespace engine
