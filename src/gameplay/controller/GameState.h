#pragma once
// The play state of a game controller, and the outcome of a play handed to the result scene.
#include <cstdint>
#include <string>

// The per-frame loop runs only in PLAYING (and, for touches alone, in PAUSE_TUTORIAL); every
// other value stops scrolling, spawning and touch handling. FreezeGame stores 6, a value
// without a name: a broken challenge stops the loop and the touches for good.
enum class GameState : int32_t {
    PREPARING = 0,
    PLAYING = 1,
    PAUSE = 2,
    GAME_OVER = 3,
    // The song has ended or the scene is being left.
    PRE_GAME_OVER = 4,
    PAUSE_TUTORIAL = 5,
};

// The state's name as written above; a value without a name (the frozen 6) as its number.
inline std::string ToString(GameState state) {
    switch (state) {
        case GameState::PREPARING: return "PREPARING";
        case GameState::PLAYING: return "PLAYING";
        case GameState::PAUSE: return "PAUSE";
        case GameState::GAME_OVER: return "GAME_OVER";
        case GameState::PRE_GAME_OVER: return "PRE_GAME_OVER";
        case GameState::PAUSE_TUTORIAL: return "PAUSE_TUTORIAL";
    }
    return std::to_string(static_cast<int32_t>(state));
}

enum class PlayOutcome : int32_t {
    WIN = 0,
    LOSE = 1,
    CHALLENGE_BROKEN = 2,
};
