#pragma once
// SelectedCountDownStartGameResource: the assets of the selected start countdown; lives across scenes.
#include "frame/Singleton.h"

class SelectedCountDownStartGameResource : public Singleton<SelectedCountDownStartGameResource> {
public:
    // Nothing more to set up: asking for it through Instance makes the singleton exist.
    void Init() {}

protected:
    // Loads its asset collections when they are not set.
    void OnSingletonCreated() override {}
};
