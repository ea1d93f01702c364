/*
 * Keeps parameter values in maps keyed by name, one map per kind, next to the name of the current
 * state. Setters create or overwrite an entry, and getters answer false or 0 for a name not yet
 * set. The declared parameter list is separate: no setter or getter consults it.
 */
#pragma once
// Animation controller state: parameters (triggers, bools, floats, ints), the current state
// and the playback speed. Animation events call component operations by name (Messages).
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Trigger;
};

class Animator : public Component {
public:
    float speed = 1;
    std::vector<AnimatorControllerParameter> parameters;

    // Appends without looking for the name, so adding "hit" twice leaves two entries. No value is
    // stored either.
    void AddParameter(const std::string& name, AnimatorControllerParameterType type) {
        parameters.push_back({name, type});
    }
    // Stays set until ResetTrigger; asking IsTriggerSet does not consume it.
    void SetTrigger(const std::string& name) { triggers_[name] = true; }
    void ResetTrigger(const std::string& name) { triggers_[name] = false; }
    bool IsTriggerSet(const std::string& name) const {
        // Looks up with find because operator[] would insert the missing name and cannot be used
        // in a const method.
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
    // Records the name only; triggers and other values stay as they were.
    void Play(const std::string& state) { currentState_ = state; }
    const std::string& currentState() const { return currentState_; }

private:
    std::map<std::string, bool> triggers_, bools_;
    std::map<std::string, float> floats_;
    std::map<std::string, int> ints_;
    std::string currentState_;
};

}  // namespace engine
