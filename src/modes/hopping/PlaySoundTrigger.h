#pragma once
// PlaySoundTrigger: when triggered, plays each of its clips as a sound effect.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "frame/core/DoTrigger.h"

namespace Tarnwick {

class PlaySoundTrigger : public DoTrigger {
public:
    std::vector<std::shared_ptr<engine::AudioClip>> listAudioClip;

    void Trigger() override;
};

}  // namespace Tarnwick
