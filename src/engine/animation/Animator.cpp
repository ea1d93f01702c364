/*
 * Moves a controller's current state along the frame clock and sends the events its clip time
 * passes. Update hands the frame time to Advance, which converts normalised time to clip seconds,
 * has FireEvents send the events in the span covered, then stores the new position. An event's
 * message may call Play or SetController, so Advance drops the rest of its step, without writing
 * the position, when the current state is a different one afterwards.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <any>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/core/Transform.h"
#include "engine/core/Time.h"

namespace engine {

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // The first controller given to a component leaves triggers and values set earlier in place;
    // only replacing one, also with null, clears them.
    if (controller_ && controller_ != controller) {
        std::erase_if(parameters, [&](const AnimatorControllerParameter& p) {
            return std::find(controllerParameters_.begin(), controllerParameters_.end(), p.name) !=
                   controllerParameters_.end();
        });
        triggers_.clear();
        bools_.clear();
        floats_.clear();
        ints_.clear();
        currentState_.clear();
    }
    controllerParameters_.clear();
    controller_ = std::move(controller);
    if (!controller_) return;
    for (auto& p : controller_->parameters)
        if (std::none_of(parameters.begin(), parameters.end(), [&](const auto& q) { return q.name == p.name; })) {
            // Only names the component lacked are recorded as the controller's, so a parameter
            // added by hand earlier under the same name outlives a later change of controller.
            parameters.push_back(p);
            controllerParameters_.push_back(p.name);
        }
    if (!controller_->defaultState.empty()) Play(controller_->defaultState);
}

std::vector<AnimationClip> Animator::animationClips() const {
    std::vector<AnimationClip> clips;
    if (!controller_) return clips;
    for (const AnimatorState& s : controller_->states) clips.push_back({s.name, s.length, s.loop});
    return clips;
}

bool Animator::LoadController(const std::string& resourcePath) {
    auto c = AnimatorController::Load(resourcePath);
    const bool ok = !c->states.empty();
    if (!ok) Debug::LogError("Animator: the controller '" + resourcePath + "' has no states");
    SetController(std::move(c));
    return ok;
}

bool Animator::HasState(const std::string& state) const { return controller_ && controller_->FindState(state); }

const AnimatorState* Animator::CurrentStateInfo() const {
    return controller_ ? controller_->FindState(currentState_) : nullptr;
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    if (layer > 0) Debug::LogWarning("Animator: only layer 0 exists; playing '" + state + "' there");
    // Without a controller any name is accepted and just recorded; Advance then finds no state and
    // does nothing.
    if (controller_ && !controller_->FindState(state)) {
        Debug::LogWarning("Animator: no state '" + state + "' in " + ToString());
        return;
    }
    currentState_ = state;
    normalizedTime_ = std::max(0.0f, normalizedTime);
    holding_ = false;
    // Starting at 0.5 of a 2-second clip puts the cursor at 1.0, and an event at exactly 1.0 then
    // counts as already passed.
    const AnimatorState* info = CurrentStateInfo();
    // Events at the very start fire with the first step.
    eventCursor_ = normalizedTime_ <= 0 ? -1.0f : (info ? normalizedTime_ * info->length : 0.0f);
}

void Animator::Update() { Advance(Time::deltaTime()); }

bool Animator::FireEvents(const AnimatorState& state, float from, float to,
                          std::shared_ptr<const AnimatorController>& inUse) {
    bool sent = false;
    for (auto& e : state.events) {
        // Open below and closed above, so spans that meet never send an event twice: one at 0.5
        // goes out in (0.4, 0.5] and not in (0.5, 0.6].
        if (!(e.time > from && e.time <= to)) continue;
        std::any arg;
        switch (e.kind) {
            case AnimationEventArgKind::None: break;
            case AnimationEventArgKind::Int: arg = e.intParameter; break;
            case AnimationEventArgKind::Float: arg = e.floatParameter; break;
            case AnimationEventArgKind::String: arg = e.stringParameter; break;
            case AnimationEventArgKind::Object: {
                ObjectReference ref;
                ref.path = e.objectReferenceParameter;
                // The path is looked up under this object first, then in the scene. If neither has
                // it, the receiver still gets the path.
                if (!ref.path.empty()) {
                    if (Transform* child = transform()->Find(ref.path))
                        ref.object = child->gameObject();
                    else
                        ref.object = GameObject::Find(ref.path);
                }
                arg = ref;
                break;
            }
            case AnimationEventArgKind::Inferred:
                if (!e.stringParameter.empty())
                    arg = e.stringParameter;
                else if (e.floatParameter != 0)
                    arg = e.floatParameter;
                else if (e.intParameter != 0)
                    arg = e.intParameter;
                break;
        }
        // `state` and `e` refer into the controller's own vectors, so the shared reference must be
        // taken before the message goes out.
        if (!inUse) inUse = controller_;
        if (GameObject* go = gameObject()) go->SendMessage(e.functionName, arg, SendMessageOptions::DontRequireReceiver);
        sent = true;
        if (isPendingDestroy() || CurrentStateInfo() != &state) return sent;  // an event changed the state
    }
    return sent;
}

// Only an event's message can run other code mid-step, so the current state is looked up again
// (it may have been changed or the controller replaced) only after one was sent.
void Animator::Advance(float dt) {
    const AnimatorState* state = CurrentStateInfo();
    // An event's operation may swap the controller: the one whose state and event names are in
    // use is held (from the first event sent) until this step is done with them.
    std::shared_ptr<const AnimatorController> inUse;
    if (!state || holding_ || dt <= 0) return;
    const float rate = speed * state->speed;
    // A rate of zero or less leaves the position as it is; nothing plays backwards.
    if (rate <= 0) return;
    // Event times are in clip seconds, so the step is too: 0.9 of a 2-second clip plus 0.1 s at
    // rate 2 gives 1.8 + 0.2 = 2.0.
    float clip = normalizedTime_ * state->length + dt * rate;
    if (!state->loop) {
        // The state stays current at its end. Later steps cover the empty span (length, length],
        // so an event at the very end goes out once.
        clip = std::min(clip, state->length);
        if (FireEvents(*state, eventCursor_, clip, inUse) && CurrentStateInfo() != state) return;
        eventCursor_ = clip;
        normalizedTime_ = clip / state->length;
        return;
    }
    // A looping state fires the rest of this pass, then the events of each pass it enters.
    int guard = 0;
    // With length 1, going from 0.75 to 1.25 sends (0.75, 1], then restarts the cursor at -1 and
    // sends up to 0.25, events at 0 included. The guard ends the loop after 100 passes in one
    // step.
    while (clip >= state->length && guard++ < 100) {
        if (FireEvents(*state, eventCursor_, state->length, inUse) && CurrentStateInfo() != state) return;
        clip -= state->length;
        eventCursor_ = -1.0f;
    }
    if (FireEvents(*state, eventCursor_, clip, inUse) && CurrentStateInfo() != state) return;
    eventCursor_ = clip;
    normalizedTime_ = clip / state->length;
}

}  // namespace engine
