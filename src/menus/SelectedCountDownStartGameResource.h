#pragma once
// SelectedCountDownStartGameResource: the assets of the selected start countdown; lives across scenes.
#include "frame/Singleton.h"

class SelectedCountDownStartGameResource : public Singleton<SelectedCountDownStartGameResource> {
protected:
    // Loads its asset collections when they are not set.
    void OnSingletonCreated() override {}
};
