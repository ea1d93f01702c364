/*
 * Collects points and lays one image strip over each pair of neighbours, keeping the strips so
 * that they can be recoloured together.
 */
#include "frame/ui/LinePathUI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "frame/ui/UIUtils.h"

void LinePathUI::DrawLines() {
    if (!lineTemplate || !container) return;
    // Starts at the second point, so fewer than two points draw nothing.
    for (size_t i = 1; i < points_.size(); ++i) {
        const engine::Vector2 a = points_[i - 1], b = points_[i];
        auto* strip = UIUtils::InstantiateUnder<engine::Image>(lineTemplate->gameObject(), container.get());
        if (!strip) continue;
        strip->gameObject()->SetActive(true);
        // With thickness 5, (0,0) to (100,0) gives a strip of 100 by 5 centred at (50,0).
        const engine::Vector2 size{std::max(thickness, std::fabs(b.x - a.x)), std::max(thickness, std::fabs(b.y - a.y))};
        auto* rt = strip->GetComponent<engine::RectTransform>();
        if (!rt) rt = strip->gameObject()->AddComponent<engine::RectTransform>();
        rt->sizeDelta = size;
        // A UI strip: its anchored position is what places it on the screen.
        rt->setAnchoredPosition({(a.x + b.x) / 2, (a.y + b.y) / 2});
        lines_.emplace_back(strip);
    }
}

void LinePathUI::SetColor(engine::Color color) {
    // Reaches only the strips drawn so far.
    for (auto& line : lines_)
        if (line) line->color = color;
}
