#include "frame/ui/MovingLoop.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void MovingLoop::OnEnable() {
    phase_ = speed != 0 ? engine::Random::value() / speed : 0.0f;
    if (engine::Random::value() < 0.5f) speed = -speed;
}

void MovingLoop::Update() {
    const float a = std::clamp((std::cos((engine::Time::time() + phase_) * speed) + 1) / 2, 0.0f, 1.0f);
    engine::Vector3 p = transform()->position();
    p.x = -range + 2 * range * a;
    transform()->setPosition(p);
}
