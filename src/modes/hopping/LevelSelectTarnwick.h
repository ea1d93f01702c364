#pragma once
// "LevelSelectTarnwick": the ball-hopping mode's song list. One TarnwickSongUI row per song of
// the level state's list (at most ROWS_SHOWN): index, name, singer, stars, the mode's high
// score, and a play button when the song is unlocked or an ad button with the ads left when
// it is not. A row's play starts the song in "TarnwickGame"; the back button (Escape) returns
// to mode select. The game's results of this mode come back here.
#include "frame/scenes/SceneController.h"

namespace engine {
class Scene;
}

namespace Tarnwick {

class TarnwickLevelSelect : public SceneController {
public:
    static constexpr int ROWS_SHOWN = 7;
    // No song to offer: the screen goes back to mode select at its start.
    bool noSongs = false;

    // Ends the loading cover the screen was reached behind.
    void Start() override;
    void Back();
};

void BuildLevelSelectTarnwickScene(const engine::Scene&);

}  // namespace Tarnwick
