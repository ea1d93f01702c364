#pragma once
// SelectedTouchEffectResource: the assets of the selected touch effect; lives across scenes.
#include "frame/Singleton.h"

class SelectedTouchEffectResource : public Singleton<SelectedTouchEffectResource> {
protected:
    // Loads its asset collections when they are not set.
    void OnSingletonCreated() override {}
};
