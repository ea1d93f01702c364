#pragma once
// Spinner: turns `Progress` about z by `RotationSpeed` degrees a second (a loading wheel).
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

class Spinner : public engine::Component {
public:
    engine::Ref<engine::Transform> Progress;
    float RotationSpeed = 100;
    void Update() override;
};
