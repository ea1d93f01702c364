#pragma once
// Packaged UI templates (prefabs under assets/) that screens build their overlays and
// dialogs from. A template that is missing, does not parse or names a component type the
// registry does not know yields nothing (logged), so the caller falls back to its built-in
// layout instead of showing a half-built one.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/core/Transform.h"

class UITemplate {
public:
    // A copy of the template at `resource`, or null.
    static engine::GameObject* Instantiate(const std::string& resource, engine::Transform* parent = nullptr);
    // The component type names in a prefab tree that the registry does not know.
    static std::vector<std::string> UnknownTypes(const engine::Prefab& prefab);
};
