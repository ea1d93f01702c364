#pragma once
// RoutineRunnerHost: a temporary object that runs one routine to its end, across scene loads,
// and then destroys itself. Made by RoutineRunner::Start.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class RoutineRunnerHost : public engine::Component {
public:
    // Marks the object to survive scene loads, so the routine finishes even when the scene changes.
    void Awake() override;

    // Starts DestroyWhenComplete(routine) on this host.
    engine::RoutineHandle ProcessWork(engine::Routine routine);
    // Runs `routine` on this host until it ends, then destroys the host's object.
    engine::Routine DestroyWhenComplete(engine::Routine routine);
};
