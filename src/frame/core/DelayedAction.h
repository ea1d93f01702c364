#pragma once
// DelayedAction: the common way to run an action later. DelayCall returns a routine that the
// caller starts on a host component of its choice (as a rule itself); when the host's object is
// destroyed or deactivated first, the action never runs.
#include <functional>

#include "engine/core/Routine.h"

class DelayedAction {
public:
    // Waits `time` seconds of scaled game time, then calls `func` when it is set.
    static engine::Routine DelayCall(float time, std::function<void()> func);
};
