#pragma once
// WeekSelect: the controller of the story week selection screen. While the screen is open its
// instance is reachable as `ins`; the level state plays a preloaded stage's music only while
// that instance exists and its object is active.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class WeekSelect : public engine::Component {
public:
    // The screen's live instance; empty outside the week selection screen.
    static inline engine::Ref<WeekSelect> ins;

    void Awake() override { ins = this; }
    void OnDestroy() override {
        if (ins.raw() == this) ins = nullptr;
    }
};
