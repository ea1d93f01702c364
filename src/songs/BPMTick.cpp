#include "songs/BPMTick.h"

#include "frame/IBeatTickReceiver.h"

void BPMTick::TickAll(int tempo) {
    // A receiver may register or drop listeners while it ticks: walk a copy.
    const std::vector<engine::Ref<engine::GameObject>> listeners = listTick;
    for (const engine::Ref<engine::GameObject>& listener : listeners) {
        engine::GameObject* object = listener.get();
        if (!object || !object->activeInHierarchy()) continue;
        if (auto* receiver = object->GetComponent<IBeatTickReceiver>()) receiver->Tick(tempo);
    }
}
