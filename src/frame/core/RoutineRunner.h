#pragma once
// RoutineRunner: runs a routine on a new "Coroutiner" object of its own, for work that must
// outlive the object that asked for it (image downloads, character loading). The object
// survives scene loads and is destroyed when the routine ends; a routine that never ends
// keeps it forever.
#include "engine/core/Routine.h"

class RoutineRunner {
public:
    static constexpr const char* kHostObjectName = "Coroutiner";

    // Returns the handle of the started routine.
    static engine::RoutineHandle Start(engine::Routine routine);
};
