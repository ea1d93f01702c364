#pragma once
// SceneObjectUtils: helpers around scene objects. The two routine factories below return
// routines for the caller to start on a host component.
#include <functional>

#include "engine/Routine.h"

class SceneObjectUtils {
public:
    // Waits `time` seconds of scaled game time, then calls `action` when it is set.
    static engine::Routine DelayCall(std::function<void()> action, float time);
    // Waits one frame, then calls `action` when it is set.
    static engine::Routine NextFrameCall(std::function<void()> action);
};
