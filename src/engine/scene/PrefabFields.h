#pragma once
// Readers for the fields a component's prefab loader reads. Each copies a key's value into a
// field only when the key is there with a value of the right kind, so a template sets what it
// names and the component's defaults stand for the rest. A reference to an object the
// prefab does not have leaves the field empty (PrefabContext logs it).
//
//   vectors  [x, y] or [x, y, z]
//   colours  [r, g, b] or [r, g, b, a] with 0..1 parts, or an HTML colour ("#RRGGBB", "#RRGGBBAA", "red")
//   refs     { "ref": "Child/Path", "component": "Text" } or a bare path (the object)
//   events   [ { "target": { "ref": "", "component": "CommonPopup" }, "method": "Hide",
//                "argument": 1 } ]   (operations registered with Messages)
#include <any>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/JsonNumber.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/scene/Prefab.h"

namespace engine::fields {

using nlohmann::json;

template <class T>
void Read(const json& j, const char* key, T& field) {
    const auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) field = it->get<bool>();
        else if (it->is_number()) field = it->get<double>() != 0;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) field = it->get<std::string>();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> n{};
        if (it->is_number_integer() && JsonNumber::FitsIn(*it, n)) field = static_cast<T>(n);
    } else {
        // A number that does not fit the field (1e10 for an int, 2.5 for an int, 1e300 for a
        // float) keeps the default, like a value of the wrong kind.
        if (it->is_number() && !JsonNumber::FitsIn(*it, field))
            Debug::LogWarning(std::string("prefab field ") + key + ": " + it->dump() + " does not fit; the default is kept");
    }
}

// An enum given by its index or by one of its names (in order of the values).
template <class E>
void ReadEnum(const json& j, const char* key, E& field, const std::vector<std::string>& names) {
    const auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_number_integer()) {
        int v = -1;
        if (JsonNumber::FitsIn(*it, v) && v >= 0 && v < static_cast<int>(names.size())) field = static_cast<E>(v);
    } else if (it->is_string()) {
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == it->get<std::string>()) field = static_cast<E>(i);
    }
}

void ReadVector2(const json& j, const char* key, Vector2& field);
void ReadVector3(const json& j, const char* key, Vector3& field);
void ReadColor(const json& j, const char* key, Color& field);

template <class T>
void ReadRef(const json& j, const char* key, PrefabContext& ctx, Ref<T>& field) {
    const auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    field = ctx.Resolve<T>(*it);
}

template <class T>
void ReadRefList(const json& j, const char* key, PrefabContext& ctx, std::vector<Ref<T>>& field) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return;
    field.clear();
    for (const json& item : *it)
        if (T* target = ctx.Resolve<T>(item)) field.emplace_back(target);
}

template <class T>
void ReadResource(const json& j, const char* key, PrefabContext& ctx, std::shared_ptr<T>& field) {
    const auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    field = ctx.LoadResource<T>(*it);
}

template <class T>
void ReadResourceList(const json& j, const char* key, PrefabContext& ctx, std::vector<std::shared_ptr<T>>& field) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return;
    field.clear();
    for (const json& item : *it)
        if (auto res = ctx.LoadResource<T>(item)) field.push_back(std::move(res));
}

// A JSON argument as the value an operation receives.
std::any Argument(const json& value);

template <class... Args>
void ReadEvent(const json& j, const char* key, PrefabContext& ctx, Event<Args...>& event) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return;
    for (const json& entry : *it) {
        if (!entry.is_object()) continue;
        Component* target = entry.contains("target") ? ctx.Resolve<Component>(entry["target"]) : nullptr;
        const std::string method = entry.value("method", "");
        if (!target || method.empty()) continue;
        event.AddPersistent(target, method, entry.contains("argument") ? Argument(entry["argument"]) : std::any{});
    }
}

}  // namespace engine::fields
