#pragma once
// SelectedTouchEffectResource: the assets of the selected touch effect; lives across scenes.
#include "frame/Singleton.h"

class SelectedTouchEffectResource : public Singleton<SelectedTouchEffectResource> {
public:
    // Nothing more to set up: asking for it through Instance makes the singleton exist.
    void Init() {}

protected:
    // Loads its asset collections when they are not set.
    void OnSingletonCreated() override {}
};
