#include "app/GameScenes.h"

#include <memory>

#include "app/Boot.h"
#include "app/GameTypes.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/UI.h"
#include "frame/SceneController.h"
#include "gameplay/GameController.h"
#include "gameplay/MapData.h"
#include "songs/EventHandler.h"
#include "songs/GameStatic.h"
#include "songs/LevelController.h"
#include "songs/MusicController.h"
#include "songs/MusicPlayer.h"

namespace app {

namespace {

// The stage of the current song: the level state's preloaded stage when it is this song's,
// else the template "maps/<song id>" when the build has one. None for a song without a stage.
MapData* CreateStage() {
    LevelController* level = LevelController::ins;
    const std::shared_ptr<Song> song = level ? level->GetCurrentSong() : nullptr;
    if (!song) return nullptr;
    std::shared_ptr<engine::Prefab> stage = level->mapPreloadId == song->id ? level->mapPreload : nullptr;
    if (!stage) stage = engine::Resources::TryLoad<engine::Prefab>(LevelController::MapResourcePrefix + song->id);
    if (!stage) return nullptr;
    engine::GameObject* map = engine::Instantiate(*stage);
    return map ? map->GetComponentInChildren<MapData>(true) : nullptr;
}

// The game scene of free play (and story mode): the note event dispatcher (the game controller
// attaches the stage's event track to it when it starts), the stage, the game controller and
// its music controller with the music player, and the song statics store that points at the play.
void BuildGameScene(const engine::Scene&) {
    engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    engine::GameObject::Create("EventHandler")->AddComponent<Rilo::EventHandler>();
    auto* statics = engine::GameObject::Create("GameStatic")->AddComponent<GameStatic>();
    auto* game = engine::GameObject::Create("GameController")->AddComponent<GameController>();
    engine::GameObject* musicObject = engine::GameObject::Create("MusicController");
    auto* music = musicObject->AddComponent<MusicController>();
    music->musicPlayer = musicObject->AddComponent<MusicPlayer>();
    game->musicController = music;
    game->mapData = CreateStage();
    statics->gameController = game;
}

}  // namespace

const std::string& StartSceneName() {
    static const std::string name = "Start";
    return name;
}

void RegisterGameScenes() {
    // The game scene instantiates stage templates, which hold the game's component types.
    RegisterGameTypes();
    // The start scene makes the boot objects and shows the title until the home screen exists.
    engine::SceneManager::RegisterScene(StartSceneName(), [](const engine::Scene&) {
        CreateBootObjects();
        engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        engine::GameObject* title = engine::GameObject::Create("Title");
        auto* rt = title->AddComponent<engine::RectTransform>();
        rt->sizeDelta = {480, 80};
        auto* text = title->AddComponent<engine::Text>();
        text->text = "fourlane";
    });
    engine::SceneManager::RegisterScene(SceneController::SCENE_GAME(), BuildGameScene);
}

}  // namespace app
