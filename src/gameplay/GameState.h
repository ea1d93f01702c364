#pragma once
// The play state of a game controller.
#include <cstdint>

enum class GameState : int32_t {
    PREPARING = 0,
    PLAYING = 1,
    PAUSE = 2,
    GAME_OVER = 3,
    PRE_GAME_OVER = 4,
    PAUSE_TUTORIAL = 5,
};
