#pragma once
// ColorPicker: three sliders (0..1) for red, green and blue that report the colour they make,
// always opaque, through OnColorChanged.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"

class ColorPicker : public engine::Component {
public:
    engine::Ref<engine::Slider> rSlider;
    engine::Ref<engine::Slider> gSlider;
    engine::Ref<engine::Slider> bSlider;
    std::function<void(engine::Color)> OnColorChanged;

    // Sets the sliders to the colour's red, green and blue; alpha is ignored.
    void SetDefaultColor(engine::Color color);
    // Bound to the sliders' change events; each reports (r, g, b, 1) when OnColorChanged is set.
    void OnColorRChanged(float value);
    void OnColorGChanged(float value);
    void OnColorBChanged(float value);

private:
    void Report();
    static float ValueOf(const engine::Ref<engine::Slider>& slider) { return slider ? slider->value() : 0.0f; }
};
