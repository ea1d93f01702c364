#pragma once
// HealthBar: the base of the play's health bars: a filled bar, a slider carrying the two
// characters' icons, and the operations that move it.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/UI.h"

class HealthBar : public engine::Component {
public:
    engine::Ref<engine::Image> fillImage;
    engine::Ref<engine::Slider> iconSlider;
    engine::Ref<engine::Image> myIcon;
    engine::Ref<engine::Image> opIcon;

    virtual void Increase(int /*amount*/) {}
    virtual void Decrease(float /*amount*/) {}
    virtual void Decrease(float /*amount*/, int /*minRemaining*/) {}
    virtual void UpdateBar(bool /*animated*/) {}
};
