#include "menus/GameLandscapeSongUI.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "frame/scenes/SceneController.h"
#include "menus/SelectTapAreaControlMode.h"
#include "frame/core/GameMode.h"
#include "songs/LevelController.h"

void GameLandscapeSongUI::OnClick() {
    if (SelectTapAreaControlMode* chooser = SelectTapAreaControlMode::ins.get()) chooser->Show(this);
}

void GameLandscapeSongUI::StartPlaySong() {
    LevelController* level = LevelController::ins;
    std::shared_ptr<Song> song = level ? level->GetSong(songId) : nullptr;
    if (!song) {
        engine::Debug::LogError("GameLandscapeSongUI: no song \"" + engine::Debug::Printable(songId) + "\" in the catalogue");
        return;
    }
    SceneController* host = screen.get();
    if (!host) host = engine::FindObjectOfType<SceneController>();
    if (!host) {
        engine::Debug::LogError("GameLandscapeSongUI: no screen to start the song from");
        return;
    }
    host->StartCoroutine(
        host->LoadGameSceneForSong(song, GameMode::FreePlayLandscape, level->gameDifficultMode, false, true, nullptr));
}
