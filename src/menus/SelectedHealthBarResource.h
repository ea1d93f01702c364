#pragma once
// SelectedHealthBarResource: the assets of the selected health bar; lives across scenes.
#include "frame/Singleton.h"

class SelectedHealthBarResource : public Singleton<SelectedHealthBarResource> {
public:
    // Nothing more to set up: asking for it through Instance makes the singleton exist.
    void Init() {}

protected:
    // Loads its asset collections when they are not set.
    void OnSingletonCreated() override {}
};
