#include "frame/ui/ColorPicker.h"


void ColorPicker::SetDefaultColor(engine::Color color) {
    // Through the sliders' own setters, so change events bound in the scene report the colour.
    if (rSlider) rSlider->setValue(color.r);
    if (gSlider) gSlider->setValue(color.g);
    if (bSlider) bSlider->setValue(color.b);
}

void ColorPicker::OnColorRChanged(float) { Report(); }
void ColorPicker::OnColorGChanged(float) { Report(); }
void ColorPicker::OnColorBChanged(float) { Report(); }

void ColorPicker::Report() {
    if (OnColorChanged) OnColorChanged({ValueOf(rSlider), ValueOf(gSlider), ValueOf(bSlider), 1});
}
