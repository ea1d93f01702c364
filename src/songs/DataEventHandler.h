#pragma once
// DataEventHandler: the event track of the stage in play. The stage's map object carries it;
// `ins` is the handler of the stage that loaded last. It turns script events given as a step or
// a beat of the song into music time.
#include "engine/Component.h"

class DataEventHandler : public engine::Component {
public:
    static inline DataEventHandler* ins = nullptr;

    // The creation step: this handler becomes `ins`.
    void Awake() override { ins = this; }
    void OnDestroy() override {
        if (ins == this) ins = nullptr;
    }

    // Music time, in seconds, of a beat or a step (a quarter beat) of the song, by the handler's
    // tempo list. Without a tempo list there is no time: -1.
    virtual float GetTimeByCurBeat(float beat);
    virtual float GetTimeByCurStep(float step);
};
