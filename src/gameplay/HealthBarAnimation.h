#pragma once
// HealthBarAnimation: holds an animation at the frame that follows the health bar: during a
// play it reads the bar's slider value v and, when it rose (runWhenIncrease) or fell
// (runWhenDescrease), poses `animationName` at normalised time v (1 - v when reversed).
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class HealthBarAnimation : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    std::string animationName;
    bool runWhenIncrease = true;
    bool runWhenDescrease = true;
    bool isReverse = false;

    void Update() override;
    float lastValue() const { return last_; }

private:
    float last_ = -1;
};
