#include "engine/animation/AnimatorController.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/Resources.h"

namespace engine {

namespace {

AnimatorControllerParameterType ParameterType(const std::string& text) {
    if (text == "Float") return AnimatorControllerParameterType::Float;
    if (text == "Int") return AnimatorControllerParameterType::Int;
    if (text == "Bool") return AnimatorControllerParameterType::Bool;
    return AnimatorControllerParameterType::Trigger;
}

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

const AnimatorState* AnimatorController::FindState(const std::string& stateName) const {
    for (auto& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

std::shared_ptr<AnimatorController> AnimatorController::Parse(const std::string& json, const std::string& name) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = name;
    const auto doc = JsonText::Parse(json);
    if (doc.is_discarded() || !doc.is_object()) {
        Debug::LogError("AnimatorController: '" + name + "' is not a JSON object; it has no states");
        return controller;
    }
    if (auto params = doc.find("parameters"); params != doc.end() && params->is_array())
        for (auto& p : *params) {
            if (!p.is_object()) continue;
            const std::string pname = Field<std::string>(p, "name", "");
            if (!pname.empty()) controller->parameters.push_back({pname, ParameterType(Field<std::string>(p, "type", ""))});
        }
    if (auto states = doc.find("states"); states != doc.end() && states->is_array())
        for (auto& s : *states) {
            AnimatorState state;
            if (s.is_object()) state.name = Field<std::string>(s, "name", "");
            if (state.name.empty()) {
                Debug::LogWarning("AnimatorController: '" + name + "' has a state without a name; skipped");
                continue;
            }
            state.length = Field<float>(s, "length", 1.0f);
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
                    if (kind == "none") ev.kind = AnimationEventArgKind::None;
                    else if (kind == "int") ev.kind = AnimationEventArgKind::Int;
                    else if (kind == "float") ev.kind = AnimationEventArgKind::Float;
                    else if (kind == "string") ev.kind = AnimationEventArgKind::String;
                    else if (kind == "object") ev.kind = AnimationEventArgKind::Object;
                    else if (!kind.empty())
                        Debug::LogWarning("AnimatorController: '" + name + "' has an event of unknown kind '" + kind +
                                          "'; its argument is inferred");
                    if (!ev.functionName.empty()) state.events.push_back(ev);
                }
            controller->states.push_back(std::move(state));
        }
    controller->defaultState = Field<std::string>(doc, "defaultState", "");
    if (controller->defaultState.empty() && !controller->states.empty())
        controller->defaultState = controller->states.front().name;
    return controller;
}

std::shared_ptr<AnimatorController> AnimatorController::Load(const std::string& resourcePath) {
    auto asset = Resources::Load<TextAsset>(resourcePath);
    if (!asset) {
        Debug::LogError("AnimatorController: no controller at '" + resourcePath + "'");
        auto empty = std::make_shared<AnimatorController>();
        empty->name = resourcePath;
        return empty;
    }
    return Parse(asset->text, resourcePath);
}

}  // namespace engine
