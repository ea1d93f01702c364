#pragma once
// GameOverSounds: the sounds the game-over animation's events play.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

class GameOverSounds : public engine::Component {
public:
    std::shared_ptr<engine::AudioClip> deathSound, loopSound, endSound;

    GameOverSounds();
    void OnDeathStart();
    void OnDeathLoop();
    void OnDeathEnd();
};
