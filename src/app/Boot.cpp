#include "app/Boot.h"

#include "engine/core/GameObject.h"
#include "services/RemoteConfig.h"
#include "songs/LevelController.h"

namespace app {

LevelController* CreateBootObjects() {
    if (!RemoteConfig::ins) engine::GameObject::Create("RemoteConfig")->AddComponent<RemoteConfig>();
    LevelController* level = LevelController::ins;
    if (!level || level->isPendingDestroy())
        level = engine::GameObject::Create("LevelController")->AddComponent<LevelController>();
    return LevelController::ins == level ? level : nullptr;
}

}  // namespace app
