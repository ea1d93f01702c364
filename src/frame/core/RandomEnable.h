#pragma once
// RandomEnable: shows one of its objects, picked at random, and hides the others; with the
// delayed form the picked one appears after its own delay.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class RandomEnable : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> objects;
    // One delay (seconds) per object.
    std::vector<float> timeDelays;

    RandomEnable();
    void RandomEnableObject();
    // A list of delays shorter than the objects is logged and changes nothing.
    void RandomEnableObjectDelay();

private:
    void ShowOnly(size_t index, bool activatePicked);
};
