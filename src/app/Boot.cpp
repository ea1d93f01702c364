#include "app/Boot.h"

#include "engine/core/GameObject.h"
#include "frame/core/GameSettings.h"
#include "services/RemoteConfig.h"
#include "songs/LevelController.h"
#include "songs/Song.h"

namespace app {

LevelController* CreateBootObjects() {
    // This game ships its tutorial song, so a profile's first boot plays it as the guided lesson.
    // Set before the remote configuration reads its values, so a configured id still wins.
    if (GameSettings::TUTORIAL_SONG_ID.empty()) GameSettings::TUTORIAL_SONG_ID = Song::TutorialId;
    if (!RemoteConfig::ins) engine::GameObject::Create("RemoteConfig")->AddComponent<RemoteConfig>();
    LevelController* level = LevelController::ins;
    if (!level || level->isPendingDestroy())
        level = engine::GameObject::Create("LevelController")->AddComponent<LevelController>();
    return LevelController::ins == level ? level : nullptr;
}

}  // namespace app
