#pragma once
// HideOnDisable: when the component is disabled it deactivates its own object.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class HideOnDisable : public engine::Component {
public:
    void OnDisable() override {
        if (gameObject() && gameObject()->activeSelf()) gameObject()->SetActive(false);
    }
};
