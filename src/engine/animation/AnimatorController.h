#pragma once
// An animator controller asset: the parameters, the states and their events, read from JSON.
//
//   {"defaultState": "Idle",
//    "parameters": [{"name": "Perfect", "type": "Trigger"}],
//    "states": [{"name": "Idle", "length": 1.0, "loop": true, "speed": 1.0,
//                "events": [{"time": 0.5, "function": "OnDeathStart", "string": "", "float": 0, "int": 0}]}]}
//
// An event's argument kind is its "kind" ("none", "int", "float", "string" or "object"; an
// object is named by "object": a path under the animated object, else a scene object's name,
// else a resource path). Without "kind" the first of string, float and int that is set (not
// empty, not 0) is sent, and none when all are unset.
//
// `length` is the state's clip length in seconds, an event's `time` is seconds into the clip.
// A document that does not parse gives a controller without states (and a logged error);
// a state without a usable name is skipped with a warning.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"

namespace engine {

enum class AnimationEventArgKind { Inferred, None, Int, Float, String, Object };

struct AnimationEvent {
    float time = 0;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
    std::string objectReferenceParameter;
    AnimationEventArgKind kind = AnimationEventArgKind::Inferred;
};

struct AnimatorState {
    std::string name;
    float length = 1;
    bool loop = false;
    float speed = 1;
    std::vector<AnimationEvent> events;
};

class AnimatorController {
public:
    std::string name;
    std::string defaultState;
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorState> states;

    const AnimatorState* FindState(const std::string& stateName) const;

    // Never null; a document that does not parse gives an empty controller.
    static std::shared_ptr<AnimatorController> Parse(const std::string& json, const std::string& name = "");
    // From a packaged resource path (a JSON text asset); empty controller when missing.
    static std::shared_ptr<AnimatorController> Load(const std::string& resourcePath);
};

}  // namespace engine
