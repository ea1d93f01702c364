#pragma once
// LinePathUI: the lines between the weeks of the story screens, made of axis-aligned strips
// (at least `thickness` wide) from `lineTemplate` between consecutive points. Strips made
// earlier stay: drawing twice draws every strip twice.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/UI.h"

class LinePathUI : public engine::Component {
public:
    engine::Ref<engine::Image> lineTemplate;
    engine::Ref<engine::Transform> container;
    float thickness = 5;

    void AddPoint(engine::Vector2 point) { points_.push_back(point); }
    void DrawLines();
    void SetColor(engine::Color color);

    const std::vector<engine::Vector2>& points() const { return points_; }
    const std::vector<engine::Ref<engine::Image>>& lines() const { return lines_; }

private:
    std::vector<engine::Vector2> points_;
    std::vector<engine::Ref<engine::Image>> lines_;
};
