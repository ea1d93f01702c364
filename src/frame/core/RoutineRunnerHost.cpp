#include "frame/core/RoutineRunnerHost.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

void RoutineRunnerHost::Awake() { engine::Object::DontDestroyOnLoad(gameObject()); }

engine::RoutineHandle RoutineRunnerHost::ProcessWork(engine::Routine routine) {
    return StartCoroutine(DestroyWhenComplete(std::move(routine)));
}

engine::Routine RoutineRunnerHost::DestroyWhenComplete(engine::Routine routine) {
    // The nested routine runs at once and this one goes on in the step in which it ends.
    if (routine.valid()) co_yield std::move(routine);
    engine::Object::Destroy(gameObject());
}
