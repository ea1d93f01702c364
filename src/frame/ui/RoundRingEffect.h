#pragma once
// RoundRingEffect: the ball-hopping mode's expanding ring. Each time it is shown it grows from
// nothing to seven times its size while fading out over `time`, then goes back to its pool.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "frame/core/Pool.h"

class RoundRingEffect : public engine::Component {
public:
    float time = 3;
    engine::Ref<Pool> pool;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void Init(Pool* owner, engine::Color color);
    float elapsed() const { return elapsed_; }

private:
    void SetAlpha(float a);
    float elapsed_ = 0;
};
