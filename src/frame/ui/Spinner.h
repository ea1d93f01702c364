#pragma once
// Spinner: turns `Progress` about z by `RotationSpeed` degrees a second (a loading wheel).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class Spinner : public engine::Component {
public:
    engine::Ref<engine::Transform> Progress;
    float RotationSpeed = 100;
    void Update() override;
};
