#pragma once
// LogicTrigger: a trigger whose effect is whatever its scene binds: Trigger invokes OnTrigger;
// OnStart, OnEnableEvent, OnDisableEvent and OnDestroyEvent follow the component's lifecycle.
#include "engine/core/Messages.h"
#include "frame/core/DoTrigger.h"

class LogicTrigger : public DoTrigger {
public:
    engine::Event<> OnTrigger;
    engine::Event<> OnStart;
    engine::Event<> OnEnableEvent;
    engine::Event<> OnDisableEvent;
    engine::Event<> OnDestroyEvent;

    void Trigger() override { OnTrigger.Invoke(); }
    void Start() override { OnStart.Invoke(); }
    void OnEnable() override { OnEnableEvent.Invoke(); }
    void OnDisable() override { OnDisableEvent.Invoke(); }
    void OnDestroy() override { OnDestroyEvent.Invoke(); }
};
