#pragma once
// "LevelSelectTarnwick": the ball-hopping mode's song list. One TarnwickSongUI row per song of
// the level state's list (at most ROWS_SHOWN): index, name, singer, stars, the mode's high
// score, and a play button when the song is unlocked or an ad button with the ads left when
// it is not. A row's play starts the song in "TarnwickGame"; the back button (Escape) returns
// to mode select. The game's results of this mode come back here.
#include "menus/ModeSongListScreen.h"

namespace engine {
class Scene;
}

namespace Tarnwick {

class TarnwickLevelSelect : public ModeSongListScreen {
public:
    static constexpr int ROWS_SHOWN = 7;

protected:
    const char* NoSongsMessage() const override {
        return "LevelSelectTarnwick: the ball-hopping mode has no songs; back to mode select";
    }
};

void BuildLevelSelectTarnwickScene(const engine::Scene&);

}  // namespace Tarnwick
