#pragma once
// RotationLoop: turns its object about its local z axis, 360 degrees every `timePerLoop`
// seconds at an even speed, for 10000 turns.
#include "engine/core/Component.h"

class RotationLoop : public engine::Component {
public:
    static constexpr int LOOPS = 10000;
    float timePerLoop = 10;
    void Start() override;
};
