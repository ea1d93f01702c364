#pragma once
// CheckBoxAnimation: an on/off check box drawn by two sprite animations, one per state. Only
// the animation of the current state is shown; a flip plays it from its first frame while the
// game clock runs, else it shows its last frame at once.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "frame/ui/ImageAnimate.h"

class CheckBoxAnimation : public engine::Component {
public:
    engine::Ref<ImageAnimate> enable;
    engine::Ref<ImageAnimate> disable;
    bool isEnable = true;

    // The two animations play only when the check box asks them to.
    void Awake() override;
    // Sets the state and shows it without animation.
    void Init(bool on);
    // Flips the state; animated when the time scale is above 0.
    void Toggle();
    void RefreshCheckBox(bool animate);
};
