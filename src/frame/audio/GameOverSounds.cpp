/*
 * Makes the three handlers callable by message name; each one passes its clip to the audio
 * manager, the death clip as an effect and the other two through PlayBGMusicTemp, and does nothing
 * when its clip is not set.
 */
#include "frame/audio/GameOverSounds.h"

#include "engine/core/Messages.h"
#include "frame/audio/AudioManager2.h"

GameOverSounds::GameOverSounds() {
    // The initializer of a function-local static runs once, so later instances don't register the
    // names again.
    static const bool registered = [] {
        engine::Messages::Register<GameOverSounds>("OnDeathStart", &GameOverSounds::OnDeathStart);
        engine::Messages::Register<GameOverSounds>("OnDeathLoop", &GameOverSounds::OnDeathLoop);
        engine::Messages::Register<GameOverSounds>("OnDeathEnd", &GameOverSounds::OnDeathEnd);
        return true;
    }();
    (void)registered;
}

void GameOverSounds::OnDeathStart() {
    if (deathSound) AudioManager2::Instance()->PlaySFX(deathSound, "");
}

void GameOverSounds::OnDeathLoop() {
    if (loopSound) AudioManager2::Instance()->PlayBGMusicTemp(loopSound, false);
}

void GameOverSounds::OnDeathEnd() {
    if (endSound) AudioManager2::Instance()->PlayBGMusicTemp(endSound, false);
}
