/*
 * Fires animations in answer to a trigger call, a key press or a direct request. The list-driven
 * methods resolve their references at the moment of firing and pass over empty ones, so a missing
 * target does not stop the rest. AnimationController needs Awake to have run first, because its
 * animator is fetched there.
 */
#include "gameplay/stage/AnimationTriggers.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "frame/ui/SettingController.h"
#include "frame/core/SharedRandom.h"
#include "frame/ui/UIFormat.h"

void AnimationTrigger::Trigger() {
    if (triggerName.find("flash") != std::string::npos && !SettingController::isFlashLightEnable()) return;
    for (const auto& a : animators) {
        engine::Animator* animator = a.get();
        if (animator && UIFormat::HasAnimatorParameter(triggerName, animator)) animator->SetTrigger(triggerName);
    }
}

void AnimationClipTrigger::Trigger() {
    if (numAnimationRandom < 1) {
        for (const auto& a : animations)
            if (engine::Animation* animation = a.get()) animation->Play();
        return;
    }
    // The shuffle works on a copy, so the authored order stays as it is. Taking the first n
    // shuffled entries picks n different list positions.
    auto picked = animations;
    SharedRandom::Shuffle(picked);
    if (numAnimationRandom > static_cast<int>(picked.size())) numAnimationRandom = static_cast<int>(picked.size());
    for (int i = 0; i < numAnimationRandom; ++i)
        if (engine::Animation* animation = picked[static_cast<size_t>(i)].get()) animation->Play();
}

void ButtonTrigger::Update() {
    if (!engine::Input::GetKeyDown(key)) return;
    const auto triggers = listTrigger;  // a trigger may change the list
    for (const auto& t : triggers)
        if (DoTrigger* trigger = t.get()) trigger->Trigger();
}

void AnimationController::Awake() { animator_ = gameObject()->GetComponent<engine::Animator>(); }

void AnimationController::PlayAnimation(const std::shared_ptr<engine::AnimationClip>& clip) {
    if (engine::Animator* a = animator_.get(); a && clip) a->Play(clip->name);
}

void AnimationController::PlayRandomAnimation() {
    // An empty list must leave here, since there would be no valid index to draw.
    if (animationClips.empty()) return;
    PlayAnimation(animationClips[static_cast<size_t>(SharedRandom::Next(static_cast<int>(animationClips.size())))]);
}
