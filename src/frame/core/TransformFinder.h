#pragma once
// Finding and creating objects by name in the scene tree.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"

class TransformFinder {
public:
    // None for none; else the object's T, added when missing.
    template <class T>
    static T* GetOrAddComponent(engine::GameObject* object) {
        return object ? object->GetOrAddComponent<T>() : nullptr;
    }
    // With no parent: the top-level object named `name`; with a parent: its direct child of that
    // name. When there is none, a copy of `templateObject` (or a new empty object) is made, put
    // under the parent and named `name`.
    static engine::GameObject* FindOrCreate(const std::string& name, engine::Transform* parent = nullptr,
                                            engine::GameObject* templateObject = nullptr);
    // Depth first (each child before its own children, in order): the first child whose name,
    // trimmed and lower-cased, equals `name` trimmed and lower-cased. None when nothing matches.
    static engine::Transform* FindDeepChild(engine::Transform* transform, const std::string& name);
    static engine::Transform* FindDeepChild(engine::Transform* transform,
                                            const std::function<bool(engine::Transform*)>& predicate);
};
