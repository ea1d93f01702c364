/*
 * Turns frame time into beats and hands them to the registered listeners. Update adds the frame
 * time to its clock, works out the beat number and calls TickAll, which looks up the receiver on a
 * listener anew for the tick. Both go through CheckTempo first, so a tempo of 0 or less halts the
 * clock as well as the ticks.
 */
#include "songs/BPMTick.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "frame/core/IBeatTickReceiver.h"

float BPMTick::SecondsPerBeat(int tempo) {
    return 60.0f / static_cast<float>(tempo > 0 ? tempo : FALLBACK_BPM);
}

void BPMTick::Add(engine::GameObject* object) {
    if (!object || !object->GetComponent<IBeatTickReceiver>()) return;
    for (const auto& listed : listTick)
        if (listed.get() == object) return;
    listTick.emplace_back(object);
}

void BPMTick::AddRange(const std::vector<engine::Ref<engine::GameObject>>& objects) {
    for (const auto& object : objects) Add(object.get());
}

void BPMTick::Remove(engine::GameObject* object) {
    if (!object || !object->GetComponent<IBeatTickReceiver>()) return;
    std::erase_if(listTick, [object](const engine::Ref<engine::GameObject>& listed) { return listed.get() == object; });
}

bool BPMTick::CheckTempo(int tempo) {
    if (tempo > 0) return true;
    if (!tempoErrorLogged_) {
        tempoErrorLogged_ = true;
        engine::Debug::LogError("BPMTick on " + (gameObject() ? gameObject()->name() : std::string("?")) +
                                ": tempo " + std::to_string(tempo) + " is not above 0; nothing ticks");
    }
    return false;
}

void BPMTick::TickAll(int tempo) {
    if (!CheckTempo(tempo)) return;
    // A receiver may register or drop listeners while it ticks: walk a copy.
    const std::vector<engine::Ref<engine::GameObject>> listeners = listTick;
    for (const engine::Ref<engine::GameObject>& listener : listeners) {
        engine::GameObject* object = listener.get();
        if (!object || !object->activeSelf()) continue;
        if (auto* receiver = object->GetComponent<IBeatTickReceiver>()) receiver->Tick(tempo);
    }
}

void BPMTick::Start() { timePerBeat = SecondsPerBeat(bpm); }

void BPMTick::Update() {
    if (!CheckTempo(bpm)) return;
    timePerBeat = SecondsPerBeat(bpm);
    elapsed += engine::Time::deltaTime();
    // beatIndex is the next beat to reach, and 0 makes the first frame with time on the clock
    // tick. At 120 bpm a beat lasts 0.5 s: elapsed 1.7 gives floor(3.4) + 1 = 4, so the next tick
    // waits until elapsed passes 2.0.
    if (elapsed > timePerBeat * static_cast<float>(beatIndex)) {
        beatIndex = static_cast<int>(std::floor(elapsed / timePerBeat)) + 1;
        TickAll(bpm);
    }
}
