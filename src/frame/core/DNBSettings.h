#pragma once
// DNBSettings: the class-wide tuning constants of the ball-hopping mode.
class DNBSettings {
public:
    // How strongly the ball follows the player's finger; the settings' default sensitivity.
    static constexpr float DEFAULT_PLAYER_SENSITIVITY = 2.7f;
};
