#pragma once
// TapAreaGroupButton: two button groups (left and right) of a play screen, both hidden when
// it is created; the screen's events switch them.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class TapAreaGroupButton : public engine::Component {
public:
    static inline engine::Ref<TapAreaGroupButton> ins;

    engine::Ref<engine::GameObject> groupButtonLeft;
    engine::Ref<engine::GameObject> groupButtonRight;

    void Awake() override {
        ins = this;
        SetGroupLeftActive(false);
        SetGroupRightActive(false);
    }
    void OnDestroy() override {
        if (ins.get() == this) ins = nullptr;
    }
    void SetGroupLeftActive(bool on) {
        if (engine::GameObject* g = groupButtonLeft.get()) g->SetActive(on);
    }
    void SetGroupRightActive(bool on) {
        if (engine::GameObject* g = groupButtonRight.get()) g->SetActive(on);
    }
};
