#pragma once
// BPMTick: the beat ticker of the music. Listener objects register in `listTick`; on each beat
// every one of them that still exists, is active and has a tick receiver hears the tempo.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

class BPMTick : public engine::Component {
public:
    int bpm = 0;
    // Seconds per beat.
    float timePerBeat = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> listTick;
    int beatIndex = 0;

    void TickAll(int bpm);
};
