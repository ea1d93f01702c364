#pragma once
// HideOnDisable: when the component is disabled it deactivates its own object.
#include "engine/Component.h"
#include "engine/GameObject.h"

class HideOnDisable : public engine::Component {
public:
    void OnDisable() override {
        if (gameObject() && gameObject()->activeSelf()) gameObject()->SetActive(false);
    }
};
