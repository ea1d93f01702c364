#pragma once
// MovingLoop: swings its object's world x between -range and +range on a cosine of the game
// time; each enable starts at a random phase and, half of the times, turns the direction.
#include "engine/core/Component.h"

class MovingLoop : public engine::Component {
public:
    float range = 3;
    float speed = 2;

    void OnEnable() override;
    void Update() override;
    // The x the object stands at at game time `time` (what Update sets at that time).
    float XAt(double time) const;

private:
    float phase_ = 0;
};
