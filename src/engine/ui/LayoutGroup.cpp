/*
 * Places a group's children one after another by rewriting their anchors, pivots, sizes and
 * positions. SetLayout collects the children that take part, sums their lengths, chooses a start
 * and walks them with a running offset. SizeAlong serves both the sum and the placement, so the
 * two agree.
 */
#include "engine/ui/LayoutGroup.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/ui/UI.h"
#include "engine/ui/UILayout.h"

namespace engine {

namespace {

float SizeAlong(RectTransform* rt, bool vertical) {
    if (auto* e = rt->GetComponent<LayoutElement>()) {
        const float preferred = vertical ? e->preferredHeight : e->preferredWidth;
        // A negative preferred size means unset and falls back to sizeDelta; 0 is a real size.
        if (preferred >= 0) return preferred;
    }
    return vertical ? rt->sizeDelta.y : rt->sizeDelta.x;
}

}  // namespace

void LayoutGroup::SetLayout() {
    auto* own = GetComponent<RectTransform>();
    if (!own) return;
    std::vector<RectTransform*> items;
    for (Transform* child : transform()->children()) {
        GameObject* go = child->gameObject();
        if (!go->activeSelf()) continue;
        auto* rt = go->GetComponent<RectTransform>();
        if (!rt) continue;
        if (auto* e = go->GetComponent<LayoutElement>(); e && e->ignoreLayout) continue;
        items.push_back(rt);
    }
    // Nothing to place: the group's own size (a walk up its parents) is not needed.
    if (items.empty()) return;
    float total = paddingStart + paddingEnd;
    // Spacing goes only between items: sizes 50 and 30 with spacing 10 and no padding total 90.
    for (size_t i = 0; i < items.size(); ++i) total += SizeAlong(items[i], vertical_) + (i ? spacing : 0);
    // Rows may centre their block; columns run from the top. Only a centring row needs the
    // group's width.
    float at = paddingStart;
    if (!vertical_ && centerBlock) {
        const float extent = UILayout::Size(own).x;
        // A total of 90 in a width of 200 starts at 55 without padding. The total already holds
        // both paddings, so the start one is added back to reach the first child.
        if (total < extent) at = (extent - total) / 2 + paddingStart;
    }
    for (RectTransform* rt : items) {
        const float s = SizeAlong(rt, vertical_);
        if (vertical_) {
            rt->anchorMin = rt->anchorMax = {0.5f, 1};
            rt->pivot = {0.5f, 1};
            rt->sizeDelta.y = s;
            // The y axis points up, so a column steps down through negative offsets.
            rt->setAnchoredPosition({0, -at});
        } else {
            rt->anchorMin = rt->anchorMax = {0, 0.5f};
            rt->pivot = {0, 0.5f};
            rt->sizeDelta.x = s;
            rt->setAnchoredPosition({at, 0});
        }
        at += s + spacing;
    }
}

}  // namespace engine
