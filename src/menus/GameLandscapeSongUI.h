#pragma once
// GameLandscapeSongUI: a song row of the landscape free-play list. Pressing it opens the
// tap-area layout chooser for this row; the chooser's play button starts the row's song.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "frame/scenes/SceneController.h"

class GameLandscapeSongUI : public engine::Component {
public:
    std::string songId;
    // The screen that loads the game; the scene's first screen controller when unset.
    engine::Ref<SceneController> screen;

    // Opens the chooser (SelectTapAreaControlMode::ins) for this row.
    void OnClick();
    // Starts the row's song in the landscape free-play mode at the level state's difficulty;
    // an unknown song is logged and nothing starts.
    void StartPlaySong();
};
