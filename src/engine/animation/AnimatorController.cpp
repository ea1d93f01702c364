/*
 * Turns JSON text into controllers and keeps the result of each resource read. Parse and Load both
 * go through ParseNoted, which collects errors and warnings as notes instead of logging them, and
 * Say logs them afterwards. Load can therefore store the notes beside the parsed controller and
 * repeat the same lines when unchanged text is loaded again. Malformed entries are dropped or
 * given defaults, so the rest of the document still counts.
 */
#include "engine/animation/AnimatorController.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/Resources.h"

namespace engine {

namespace {

// The match is case-sensitive, and a missing or unknown type counts as Trigger: "int" gives
// Trigger, "Int" gives Int.
AnimatorControllerParameterType ParameterType(const std::string& text) {
    if (text == "Float") return AnimatorControllerParameterType::Float;
    if (text == "Int") return AnimatorControllerParameterType::Int;
    if (text == "Bool") return AnimatorControllerParameterType::Bool;
    return AnimatorControllerParameterType::Trigger;
}

// A value of the wrong JSON type gives the fallback just as a missing key does, so a length
// written as the string "2" reads as 1.0. Without the type checks, nlohmann's get would throw on
// such a value. Numbers are converted: 2.7 read as an int gives 2.
template <class T>
T Field(const nlohmann::json& j, const char* key, T fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if constexpr (std::is_same_v<T, std::string>) {
        return it->is_string() ? it->template get<std::string>() : fallback;
    } else if constexpr (std::is_same_v<T, bool>) {
        return it->is_boolean() ? it->template get<bool>() : fallback;
    } else {
        return it->is_number() ? it->template get<T>() : fallback;
    }
}

}  // namespace

// The first state wins when names repeat. The pointer leads into `states`, so it holds only while
// that vector is unchanged and the controller lives; Animator also compares these addresses to see
// whether the state changed.
const AnimatorState* AnimatorController::FindState(const std::string& stateName) const {
    for (auto& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

namespace {

// What reading a controller has to say: errors and warnings, logged in their order.
struct Note {
    bool error;
    std::string text;
};

std::shared_ptr<AnimatorController> ParseNoted(const std::string& json, const std::string& name,
                                               std::vector<Note>& notes);

void Say(const std::vector<Note>& notes) {
    for (const Note& n : notes) {
        if (n.error)
            Debug::LogError(n.text);
        else
            Debug::LogWarning(n.text);
    }
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::Parse(const std::string& json, const std::string& name) {
    std::vector<Note> notes;
    auto controller = ParseNoted(json, name, notes);
    Say(notes);
    return controller;
}

namespace {

// The controller a text describes, with what is to be logged about it.
std::shared_ptr<AnimatorController> ParseNoted(const std::string& json, const std::string& name,
                                               std::vector<Note>& notes) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = name;
    const auto doc = JsonText::Parse(json);
    if (doc.is_discarded() || !doc.is_object()) {
        notes.push_back({true, "AnimatorController: '" + name + "' is not a JSON object; it has no states"});
        return controller;
    }
    if (auto params = doc.find("parameters"); params != doc.end() && params->is_array())
        for (auto& p : *params) {
            if (!p.is_object()) continue;
            const std::string pname = Field<std::string>(p, "name", "");
            // A parameter without a name is dropped silently, unlike a state.
            if (!pname.empty()) controller->parameters.push_back({pname, ParameterType(Field<std::string>(p, "type", ""))});
        }
    if (auto states = doc.find("states"); states != doc.end() && states->is_array())
        for (auto& s : *states) {
            AnimatorState state;
            if (s.is_object()) state.name = Field<std::string>(s, "name", "");
            // An entry that is not an object has no name either and is skipped here, so below this
            // check `s` is known to be an object.
            if (state.name.empty()) {
                notes.push_back({false, "AnimatorController: '" + name + "' has a state without a name; skipped"});
                continue;
            }
            state.length = Field<float>(s, "length", 1.0f);
            // Animator divides by the length and subtracts it to wrap a loop, so zero and negative
            // lengths must not get through.
            if (state.length <= 0) state.length = 1.0f;
            state.loop = Field<bool>(s, "loop", false);
            state.speed = Field<float>(s, "speed", 1.0f);
            if (auto events = s.find("events"); events != s.end() && events->is_array())
                for (auto& e : *events) {
                    if (!e.is_object()) continue;
                    AnimationEvent ev;
                    ev.time = Field<float>(e, "time", 0.0f);
                    ev.functionName = Field<std::string>(e, "function", "");
                    ev.stringParameter = Field<std::string>(e, "string", "");
                    ev.floatParameter = Field<float>(e, "float", 0.0f);
                    ev.intParameter = Field<int>(e, "int", 0);
                    ev.objectReferenceParameter = Field<std::string>(e, "object", "");
                    const std::string kind = Field<std::string>(e, "kind", "");
                    // When nothing matches, `kind` keeps its default of Inferred; only a non-empty
                    // unknown text is worth a warning.
                    if (kind == "none") ev.kind = AnimationEventArgKind::None;
                    else if (kind == "int") ev.kind = AnimationEventArgKind::Int;
                    else if (kind == "float") ev.kind = AnimationEventArgKind::Float;
                    else if (kind == "string") ev.kind = AnimationEventArgKind::String;
                    else if (kind == "object") ev.kind = AnimationEventArgKind::Object;
                    else if (!kind.empty())
                        notes.push_back({false, "AnimatorController: '" + name + "' has an event of unknown kind '" +
                                                    kind + "'; its argument is inferred"});
                    // An event without a function has no message to send, so it is left out
                    // without a note.
                    if (!ev.functionName.empty()) state.events.push_back(ev);
                }
            controller->states.push_back(std::move(state));
        }
    controller->defaultState = Field<std::string>(doc, "defaultState", "");
    // The first state stands in for a missing default. A default that is given is not checked
    // against the states here; Animator::Play warns about an unknown one and does not play it.
    if (controller->defaultState.empty() && !controller->states.empty())
        controller->defaultState = controller->states.front().name;
    return controller;
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::Load(const std::string& resourcePath) {
    auto asset = Resources::Load<TextAsset>(resourcePath);
    // A miss is not kept: each load of an absent path looks again and logs again.
    if (!asset) {
        Debug::LogError("AnimatorController: no controller at '" + resourcePath + "'");
        auto empty = std::make_shared<AnimatorController>();
        empty->name = resourcePath;
        return empty;
    }
    // Several animators share a controller file: each read of the same text gives the same
    // controller and the same log lines, so the first read is kept (with its text, so a
    // changed file is read anew) and later loads get their own copy of it.
    struct Read {
        std::string text;
        std::shared_ptr<const AnimatorController> controller;
        std::vector<Note> notes;
    };
    static std::mutex mutex;
    // Kept to the end of the process, like the resources themselves.
    static auto* reads = new std::map<std::string, Read>;
    std::unique_lock lock(mutex);
    // A path seen for the first time gets an empty entry, whose null controller leads into the
    // parse below. Parsing runs under the lock, so a second thread loading the same path waits and
    // then finds the finished read.
    auto& read = (*reads)[resourcePath];
    if (!read.controller || read.text != asset->text) {
        std::vector<Note> notes;
        auto controller = ParseNoted(asset->text, resourcePath, notes);
        // The kept controller is a separate copy. The caller may change the public fields of the
        // one it receives without affecting later loads.
        read = Read{asset->text, std::make_shared<const AnimatorController>(*controller), notes};
        // Logging happens outside the lock: std::mutex is not recursive, so a load started from
        // within the logging would otherwise block on itself.
        lock.unlock();
        Say(notes);
        return controller;
    }
    auto copy = std::make_shared<AnimatorController>(*read.controller);
    // `read` refers into the shared map, where another thread may replace the entry once the lock
    // is released, so the notes are copied first.
    const std::vector<Note> notes = read.notes;
    lock.unlock();
    Say(notes);
    return copy;
}

}  // namespace engine
