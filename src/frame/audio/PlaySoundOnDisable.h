#pragma once
// PlaySoundOnDisable: plays its clips once each time it is disabled. An object that is being
// destroyed (a scene closing) plays nothing, so no audio service is made during teardown.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

class PlaySoundOnDisable : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::AudioClip>> listAudioClip;
    void OnDisable() override;
};
