#pragma once
// Animation controller state: parameters (triggers, bools, floats, ints), the current state
// and the playback speed. With a controller asset (AnimatorController) the states have
// lengths and events: the current state's normalised time advances every frame by the frame
// time x speed x the state's speed / its length (wrapping for a looping state, stopping at 1
// otherwise), and each event it passes calls the operation of that name on the object's
// components (Messages), with its string, float or int argument. StopPlayback holds the
// current pose: time stands still until StartPlayback or the next Play.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class AnimatorController;
struct AnimatorState;
struct AnimationClip;

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Trigger;
};

class Animator : public Component {
public:
    float speed = 1;
    std::vector<AnimatorControllerParameter> parameters;

    void AddParameter(const std::string& name, AnimatorControllerParameterType type) {
        parameters.push_back({name, type});
    }
    void SetTrigger(const std::string& name) { triggers_[name] = true; }
    void ResetTrigger(const std::string& name) { triggers_[name] = false; }
    bool IsTriggerSet(const std::string& name) const {
        auto it = triggers_.find(name);
        return it != triggers_.end() && it->second;
    }
    void SetBool(const std::string& name, bool v) { bools_[name] = v; }
    bool GetBool(const std::string& name) const {
        auto it = bools_.find(name);
        return it != bools_.end() && it->second;
    }
    void SetFloat(const std::string& name, float v) { floats_[name] = v; }
    float GetFloat(const std::string& name) const {
        auto it = floats_.find(name);
        return it == floats_.end() ? 0.0f : it->second;
    }
    void SetInteger(const std::string& name, int v) { ints_[name] = v; }
    int GetInteger(const std::string& name) const {
        auto it = ints_.find(name);
        return it == ints_.end() ? 0 : it->second;
    }
    // From the start of the state.
    void Play(const std::string& state) { Play(state, 0, 0.0f); }
    // At a normalised time (0 = start, 1 = end of one pass) on a layer (one layer here: 0 or -1).
    // With a controller, a state it does not have is logged and changes nothing.
    void Play(const std::string& state, int layer, float normalizedTime);
    const std::string& currentState() const { return currentState_; }
    float normalizedTime() const { return normalizedTime_; }

    void StopPlayback() { holding_ = true; }
    void StartPlayback() { holding_ = false; }
    bool isHoldingPose() const { return holding_; }

    // The controller asset: its parameters join `parameters`, its default state plays. A
    // controller set in place of another takes the old one's parameters away with it (those
    // added on the component itself stay), and the pending triggers and values are cleared.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    // The controller's clips: one per state, with the state's name, length and looping.
    std::vector<AnimationClip> animationClips() const;
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
    // Loads the controller from a packaged resource; false (logged) when it has no states.
    bool LoadController(const std::string& resourcePath);
    bool HasState(const std::string& state) const;

    void Update() override;
    // Advances the current state by `dt` seconds, firing the events passed.
    void Advance(float dt);

private:
    const AnimatorState* CurrentStateInfo() const;
    // Sends the events of `state` in (from, to]; true when it sent any (it stops early when one
    // changed the state or destroyed the animator). Before the first one it holds the
    // controller in `inUse`.
    bool FireEvents(const AnimatorState& state, float from, float to, std::shared_ptr<const AnimatorController>& inUse);

    std::shared_ptr<const AnimatorController> controller_;
    // Names of the parameters that came with controller_.
    std::vector<std::string> controllerParameters_;
    float normalizedTime_ = 0;
    // Clip seconds up to which events have fired in this pass.
    float eventCursor_ = -1;
    bool holding_ = false;

    std::map<std::string, bool> triggers_, bools_;
    std::map<std::string, float> floats_;
    std::map<std::string, int> ints_;
    std::string currentState_;
};

}  // namespace engine
