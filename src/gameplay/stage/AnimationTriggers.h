#pragma once
// The animation members of the trigger family.
//   AnimationTrigger: sets the trigger `triggerName` on each of its animators that exists and
//     has a parameter of that name; a name containing "flash" does nothing while the
//     flash-light setting is off.
//   AnimationTick: an AnimationTrigger that fires on every beat it hears.
//   AnimationClipTrigger: plays its legacy animations, all of them in order or
//     `numAnimationRandom` picked at random (a larger number is lowered to their count, and
//     kept so).
//   ButtonTrigger: fires its list, in order, in each frame in which `key` goes down.
//   AnimationController: plays the animator state named like a clip, or like a random clip.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "frame/core/DoTrigger.h"
#include "frame/core/IBeatTickReceiver.h"

class AnimationTrigger : public DoTrigger {
public:
    std::vector<engine::Ref<engine::Animator>> animators;
    std::string triggerName;

    void Trigger() override;
};

class AnimationTick : public AnimationTrigger, public IBeatTickReceiver {
public:
    void Tick(int /*bpm*/) override { Trigger(); }
};

class AnimationClipTrigger : public DoTrigger {
public:
    std::vector<engine::Ref<engine::Animation>> animations;
    int numAnimationRandom = 0;

    void Trigger() override;
};

class ButtonTrigger : public engine::Component {
public:
    // The A key.
    static constexpr int DEFAULT_KEY = 97;

    std::vector<engine::Ref<DoTrigger>> listTrigger;
    int key = DEFAULT_KEY;

    void Update() override;
};

class AnimationController : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::AnimationClip>> animationClips;

    void Awake() override;
    void PlayAnimation(const std::shared_ptr<engine::AnimationClip>& clip);
    void PlayRandomAnimation();

    engine::Animator* animator() const { return animator_.get(); }

private:
    engine::Ref<engine::Animator> animator_;
};
