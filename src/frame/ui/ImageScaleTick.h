#pragma once
// ImageScaleTick: pulses an image on each beat: from its rest size to `scale` over `time`
// and back over `time`.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "frame/core/IBeatTickReceiver.h"

class ImageScaleTick : public engine::Component, public IBeatTickReceiver {
public:
    engine::Vector2 scale{1.2f, 1.2f};
    float time = 0.5f;

    void Awake() override;
    void Tick(int beat) override;

private:
    engine::Vector2 rest_{1, 1};
};
