#pragma once
// Building scenes in tests by hand.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace testsupport {

// A new object named `name` under `parent`, at the parent's place.
inline engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
}

}  // namespace testsupport
