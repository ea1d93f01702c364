#pragma once
// BPMTick: the beat ticker. Listener objects register in `listTick` (in order, once each, only
// when they carry a tick receiver); on each beat every one of them that still exists and is
// itself active hears the tempo through the first receiver on it. Inactive and destroyed
// listeners stay registered and are skipped.
//
// Without music driving it (menus), the component keeps its own clock: `elapsed` grows by the
// frame time and a frame that reaches the next beat ticks once, however many beats it spans.
// The music controller replaces that rule with its own.
//
// A tempo of 0 or less never divides: durations derived from it count 120 bpm, and such a
// ticker ticks nothing and logs one error.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class BPMTick : public engine::Component {
public:
    // The tempo that beat-derived durations count when the given one is 0 or less.
    static constexpr int FALLBACK_BPM = 120;

    int bpm = 0;
    // Seconds per beat.
    float timePerBeat = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> listTick;
    int beatIndex = 0;
    // Seconds counted by the component's own clock.
    float elapsed = 0.0f;

    // 60 / tempo, counting FALLBACK_BPM for a tempo of 0 or less.
    static float SecondsPerBeat(int tempo);

    void Add(engine::GameObject* object);
    void AddRange(const std::vector<engine::Ref<engine::GameObject>>& objects);
    void Remove(engine::GameObject* object);
    void TickAll(int bpm);
    // A quarter of a beat: the length of one step.
    float stepLength() const { return timePerBeat / 4.0f; }

    void Start() override;
    void Update() override;

private:
    // Logs the bad tempo once per ticker; true when the tempo may tick.
    bool CheckTempo(int tempo);
    bool tempoErrorLogged_ = false;
};
