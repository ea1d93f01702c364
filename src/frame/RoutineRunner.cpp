/*
 * Runs a routine on a host object created just for it; the host's DestroyWhenComplete wraps the
 * routine before it starts.
 */
#include "frame/RoutineRunner.h"

#include "engine/GameObject.h"
#include "frame/RoutineRunnerHost.h"

engine::RoutineHandle RoutineRunner::Start(engine::Routine routine) {
    engine::GameObject* go = engine::GameObject::Create(kHostObjectName);
    auto* host = go->AddComponent<RoutineRunnerHost>();
    return host->StartCoroutine(host->DestroyWhenComplete(std::move(routine)));
}
