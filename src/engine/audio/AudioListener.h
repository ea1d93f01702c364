#pragma once
// The ear of the scene. Its two global settings apply to every audio source: `volume` scales
// the whole output, and `pause` holds every source that does not ignore it (the play's pause
// menu), while the audio clock runs on.
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    static float volume();
    static void setVolume(float volume);  // 0..1
    static bool pause();
    static void setPause(bool paused);
};

}  // namespace engine
