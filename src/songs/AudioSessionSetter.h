#pragma once
// AudioSessionSetter: sets up the platform's audio session; this platform needs nothing, so
// both its creation step and SetAudioSession do nothing.
#include "engine/core/Component.h"

class AudioSessionSetter : public engine::Component {
public:
    void Awake() override {}
    static void SetAudioSession() {}
};
