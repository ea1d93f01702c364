/*
 * Runs delayed calls as coroutines on the shared host; the by-name form unpacks its struct into
 * the two-argument overload.
 */
#include "frame/core/RoutineFunction.h"

#include "engine/core/Messages.h"

namespace {
// Registered once, the first time a RoutineFunction is made.
void RegisterMessages() {
    static const bool registered = [] {
        // PlayAfterTime is overloaded, so the cast has to name which member is meant.
        engine::Messages::Register<RoutineFunction, RoutineFunction::PlayAfterTimeArgs>(
            "PlayAfterTime", static_cast<void (RoutineFunction::*)(RoutineFunction::PlayAfterTimeArgs)>(
                                 &RoutineFunction::PlayAfterTime));
        return true;
    }();
    (void)registered;
}
}  // namespace

RoutineFunction::RoutineFunction() { RegisterMessages(); }

// Taking func by value stores it in the coroutine, so it outlives the caller's own copy during the
// wait.
engine::Routine RoutineFunction::DelayCall(float time, std::function<void()> func) {
    co_yield engine::WaitForSeconds{time};
    if (func) func();
}

void RoutineFunction::PlayAfterTime(float time, std::function<void()> func) {
    StartCoroutine(DelayCall(time, std::move(func)));
}

void RoutineFunction::PlayAfterTime(PlayAfterTimeArgs args) { PlayAfterTime(args.time, std::move(args.func)); }
