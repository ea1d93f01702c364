#pragma once
// RoutineFunction: the shared routine host that lives for the rest of the run once first asked
// for. Code that is not a component itself (the object pool's delayed return, a music player's
// start routine) starts its routines here. PlayAfterTime can also be reached by name
// ("PlayAfterTime") from controls and animation events, with a PlayAfterTimeArgs argument.
#include <functional>

#include "engine/core/Routine.h"
#include "frame/core/SingletonComponent.h"

class RoutineFunction : public SingletonComponent<RoutineFunction> {
public:
    // The argument of the named "PlayAfterTime" operation.
    struct PlayAfterTimeArgs {
        float time = 0;
        std::function<void()> func;
    };

    RoutineFunction();

    // Waits `time` seconds of scaled game time, then calls `func` when it is set.
    static engine::Routine DelayCall(float time, std::function<void()> func);
    // Starts DelayCall(time, func) on this component.
    void PlayAfterTime(float time, std::function<void()> func);
    void PlayAfterTime(PlayAfterTimeArgs args);
};
