/*
 * Fires a list of triggers when the song time passes a threshold, with isTriggered as the latch
 * between checks.
 */
#include "gameplay/TimeMusicTrigger.h"

#include "frame/core/SharedRandom.h"
#include "gameplay/TimeMusicTriggerManager.h"

void TimeMusicTrigger::OnEnable() {
    if (TimeMusicTriggerManager* manager = TimeMusicTriggerManager::instance.get()) manager->AddObject(this);
}

void TimeMusicTrigger::OnDisable() {
    if (TimeMusicTriggerManager* manager = TimeMusicTriggerManager::instance.get()) manager->RemoveObject(this);
}

void TimeMusicTrigger::CheckAndTrigger(float songTime) {
    // The comparison is strict: with timeTrigger 10, a song time of 10 does nothing and 10.1
    // fires.
    if (songTime <= timeTrigger || isTriggered) return;
    // Latched before firing, so a trigger that calls back into this check cannot fire the list
    // again.
    isTriggered = true;
    if (numTriggerRandom < 1) {
        const auto triggers = listTrigger;  // a trigger may change the list
        for (auto& t : triggers)
            if (DoTrigger* trigger = t.get()) trigger->Trigger();
        return;
    }
    // Shuffles a copy, which keeps listTrigger in its own order.
    auto picked = listTrigger;
    SharedRandom::Shuffle(picked);
    if (numTriggerRandom > static_cast<int>(picked.size())) numTriggerRandom = static_cast<int>(picked.size());
    for (int i = 0; i < numTriggerRandom; ++i)
        if (DoTrigger* trigger = picked[static_cast<size_t>(i)].get()) trigger->Trigger();
}

void TimeMusicTrigger::DebugCheckAndTrigger(float songTime) {
    CheckAndTrigger(songTime);
    if (songTime < timeTrigger && isTriggered) isTriggered = false;
}
