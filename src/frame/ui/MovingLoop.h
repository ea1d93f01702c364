#pragma once
// MovingLoop: swings its object's world x between -range and +range on a cosine of a clock (the
// game time unless another clock is given); each enable starts at a random phase and, half of
// the times, turns the direction, unless an owner set the phase itself.
#include <functional>

#include "engine/core/Component.h"

class MovingLoop : public engine::Component {
public:
    float range = 3;
    float speed = 2;
    // The clock the swing runs on, in seconds (unset: the game time). A swing that must stand
    // where something else timed by that clock expects it (the music) runs on that clock.
    std::function<double()> clock;

    void OnEnable() override;
    void Update() override;
    // The x the object stands at at clock time `time` (what Update sets at that time).
    float XAt(double time) const;
    // The clock's time now.
    double Now() const;
    // Starts the swing at `phase` (seconds of the clock), turned when `reverse`; later enables
    // keep it instead of drawing a new one (an owner with its own random numbers sets it).
    void SetPhase(float phase, bool reverse);

private:
    float phase_ = 0;
    bool phaseSet_ = false;
};
