/*
 * Computes x from the clock alone instead of adding up steps, so XAt can tell the position for a
 * chosen time.
 */
#include "frame/ui/MovingLoop.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void MovingLoop::OnEnable() {
    if (phaseSet_) return;
    // A draw of 0.5 at speed 2 gives a phase of 0.25 s; speed 0 would divide by zero.
    phase_ = speed != 0 ? engine::Random::value() / speed : 0.0f;
    if (engine::Random::value() < 0.5f) speed = -speed;
}

void MovingLoop::SetPhase(float phase, bool reverse) {
    phase_ = phase;
    speed = reverse ? -std::fabs(speed) : std::fabs(speed);
    phaseSet_ = true;
}

double MovingLoop::Now() const { return clock ? clock() : engine::Time::timeAsDouble(); }

float MovingLoop::XAt(double time) const {
    const float a = std::clamp((std::cos((static_cast<float>(time) + phase_) * speed) + 1) / 2, 0.0f, 1.0f);
    // With range 3, a of 0, 0.5 and 1 gives x of -3, 0 and 3.
    return -range + 2 * range * a;
}

void MovingLoop::Update() {
    engine::Vector3 p = transform()->position();
    p.x = XAt(Now());
    transform()->setPosition(p);
}
