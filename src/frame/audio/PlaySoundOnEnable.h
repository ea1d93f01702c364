#pragma once
// PlaySoundOnEnable: each time it is enabled (after `timeDelay` seconds when above 0) plays
// its clips: one longer than 10 seconds as looping background music, a shorter one once.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

class PlaySoundOnEnable : public engine::Component {
public:
    static constexpr float MUSIC_MIN_LENGTH = 10;
    std::vector<std::shared_ptr<engine::AudioClip>> listAudioClip;
    float timeDelay = 0;

    void OnEnable() override;

private:
    void PlayAll();
};
