#pragma once
// DNBSettings: the class-wide tuning constants of the ball-hopping mode.
#include <array>
#include <vector>

#include "engine/core/Math.h"

// The lane-change thresholds (seconds between two platforms) for a range of player
// experience [exp_from, exp_to). time_change_1_lane is carried but not consulted.
struct DNBChangeLaneConfig {
    int exp_from = 0;
    int exp_to = 9999999;
    float time_change_4_lane = 0.8f;
    float time_change_3_lane = 0.6f;
    float time_change_2_lane = 0.15f;
    float time_change_1_lane = 0.1f;

    // The entry used when no configured range holds the player's experience.
    static DNBChangeLaneConfig Fallback() { return {0, 9999999, 1.5f, 0.9f, 0.4f, 0.2f}; }
};

class DNBSettings {
public:
    static constexpr float BALL_SPEED = 15.0f;
    static constexpr float PERFECT_DISTANCE = 0.6f;
    static constexpr float GOOD_DISTANCE = 0.8f;
    static constexpr float COOL_DISTANCE = 1.2f;
    // Tiles closer than this to the last placed platform get none.
    static constexpr float MIN_PLATFORM_GAP = 0.15f;
    // A moving platform needs this much time to the next tile and since the previous one.
    static constexpr float MOVING_MIN_GAP_NEXT = 0.5f;
    static constexpr float MOVING_MIN_GAP_PREVIOUS = 0.5f;
    // Step of the moving-platform chance, in percent.
    static constexpr int MOVING_CHANCE_STEP = 30;
    // How strongly the ball follows the player's finger; the settings' default sensitivity.
    static constexpr float DEFAULT_PLAYER_SENSITIVITY = 2.7f;
    static constexpr float DEFAULT_SENSITIVITY = DEFAULT_PLAYER_SENSITIVITY;
    // A platform lies where the ball is this long after its tile's time.
    static constexpr float PLACEMENT_DELAY = 0.2f;
    static constexpr float PLACEMENT_DELAY_ALT = 0.3f;
    // Spacing of the pieces of a split long note.
    static constexpr float LONG_NOTE_STEP = 0.2f;

    static float GetPlacementDelay(bool alternative) { return alternative ? PLACEMENT_DELAY_ALT : PLACEMENT_DELAY; }

    static const std::vector<DNBChangeLaneConfig>& laneChangeConfigs() {
        static const std::vector<DNBChangeLaneConfig> configs{DNBChangeLaneConfig{}};
        return configs;
    }

    static const std::array<engine::Color, 4>& themeColors() {
        static const std::array<engine::Color, 4> colors{
            engine::Color{33 / 255.0f, 111 / 255.0f, 106 / 255.0f, 1.0f},
            engine::Color{93 / 255.0f, 35 / 255.0f, 222 / 255.0f, 1.0f},
            engine::Color{4 / 255.0f, 64 / 255.0f, 255 / 255.0f, 1.0f},
            engine::Color{179 / 255.0f, 39 / 255.0f, 57 / 255.0f, 1.0f},
        };
        return colors;
    }
};
