#pragma once
// Prefabs: JSON descriptions of object trees, instantiated through a registry of component
// types (type name -> factory, field loader and copier).
//
// A prefab file ("<path>.prefab" under the assets folder) holds one object:
//   { "name": "Note", "tag": "Untagged", "layer": 0, "active": true,
//     "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],
//     "components": [ { "type": "NoteTile", "enabled": true, "speed": 6.25,
//                       "target": { "ref": "Body", "component": "SpriteRenderer" },
//                       "clip": { "resource": "Audio/tap" } } ],
//     "children": [ { "name": "Body", ... } ] }
// Field loaders read their own keys; references name another object of the same prefab by
// its path from the root ("" for the root itself) and optionally a component type.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/scene/Resources.h"

namespace engine {

class PrefabContext;

struct ComponentTypeInfo {
    std::string name;
    std::function<std::shared_ptr<Component>()> create;
    std::function<void(Component&, const nlohmann::json&, PrefabContext&)> load;
    std::function<std::shared_ptr<Component>(const Component&)> clone;
};

class ComponentRegistry {
public:
    template <class T>
    static void Register(const std::string& name,
                         std::function<void(T&, const nlohmann::json&, PrefabContext&)> loader = {}) {
        ComponentTypeInfo info;
        info.name = name;
        if constexpr (std::is_default_constructible_v<T>) info.create = [] { return std::make_shared<T>(); };
        if (loader)
            info.load = [loader](Component& c, const nlohmann::json& j, PrefabContext& ctx) {
                loader(static_cast<T&>(c), j, ctx);
            };
        if constexpr (std::is_copy_constructible_v<T>)
            info.clone = [](const Component& c) { return std::make_shared<T>(static_cast<const T&>(c)); };
        Add(std::type_index(typeid(T)), std::move(info));
    }
    static const ComponentTypeInfo* Find(const std::string& name);
    static const ComponentTypeInfo* Find(const std::type_info& type);

private:
    static void Add(std::type_index type, ComponentTypeInfo info);
};

// What a field loader can ask while a prefab is being instantiated.
class PrefabContext {
public:
    GameObject* root() const { return root_; }
    // The object at a path from the root ("" is the root), or null.
    GameObject* FindObject(const std::string& path) const;
    // Resolves { "ref": path, "component": type name } (or a bare path string).
    template <class T>
    T* Resolve(const nlohmann::json& j) const {
        Object* o = ResolveObject(j);
        return o ? dynamic_cast<T*>(o) : nullptr;
    }
    // Resolves { "resource": path } (or a bare path string) through Resources.
    template <class T>
    std::shared_ptr<T> LoadResource(const nlohmann::json& j) const {
        std::string path = j.is_string() ? j.get<std::string>() : j.value("resource", "");
        return path.empty() ? nullptr : Resources::Load<T>(path);
    }
    const std::string& prefabPath() const { return path_; }

    PrefabContext(GameObject* root, std::string path) : root_(root), path_(std::move(path)) {}

private:
    Object* ResolveObject(const nlohmann::json& j) const;
    GameObject* root_;
    std::string path_;
};

class Prefab {
public:
    std::string path;
    nlohmann::json root;
    static std::shared_ptr<Prefab> FromJson(nlohmann::json j, std::string path = {});
};

// Builds a copy of a prefab. The whole tree exists with its fields loaded before any
// Awake/OnEnable runs. Under a parent the prefab's transform values are local. A component
// whose creation or field loading throws is logged and left out (creation) or keeps its
// defaults (fields); a description that does not read at all (a position that is no number)
// is logged, leaves no object behind and gives nullptr.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
// Copies a scene object and its children. The copy is named the original's name followed
// by "(Clone)"; references inside the copied tree point at the copies. Every component type
// added with AddComponent<T> or registered can be copied; others are left out (with a warning).
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);

template <class T>
T* Instantiate(T* originalComponent, Transform* parent = nullptr) {
    if (!originalComponent) return nullptr;
    GameObject* copy = Instantiate(originalComponent->gameObject(), parent);
    return copy ? copy->template GetComponent<T>() : nullptr;
}

}  // namespace engine
