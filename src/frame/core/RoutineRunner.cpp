/*
 * Gives each routine a fresh object, whose host component runs it and then destroys that object.
 */
#include "frame/core/RoutineRunner.h"

#include "engine/core/GameObject.h"
#include "frame/core/RoutineRunnerHost.h"

engine::RoutineHandle RoutineRunner::Start(engine::Routine routine) {
    engine::GameObject* go = engine::GameObject::Create(kHostObjectName);
    auto* host = go->AddComponent<RoutineRunnerHost>();
    return host->StartCoroutine(host->DestroyWhenComplete(std::move(routine)));
}
