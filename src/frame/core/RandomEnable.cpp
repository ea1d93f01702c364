/*
 * Draws a random index into objects and has ShowOnly switch the list around it. Both operations
 * are registered as messages by the first instance made; the delayed one finishes in a coroutine
 * that activates the picked object.
 */
#include "frame/core/RandomEnable.h"

#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/core/Random.h"
#include "frame/core/DelayedAction.h"

RandomEnable::RandomEnable() {
    static const bool registered = [] {
        engine::Messages::Register<RandomEnable>("RandomEnableObject", &RandomEnable::RandomEnableObject);
        engine::Messages::Register<RandomEnable>("RandomEnableObjectDelay", &RandomEnable::RandomEnableObjectDelay);
        return true;
    }();
    (void)registered;
}

// With activatePicked false the picked entry is skipped, not hidden, so one that is already active
// stays visible through its delay.
void RandomEnable::ShowOnly(size_t index, bool activatePicked) {
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i] && (i != index || activatePicked)) objects[i]->SetActive(i == index);
}

void RandomEnable::RandomEnableObject() {
    if (objects.empty()) return;
    ShowOnly(static_cast<size_t>(engine::Random::Range(0, static_cast<int>(objects.size()))), true);
}

void RandomEnable::RandomEnableObjectDelay() {
    if (objects.empty()) return;
    if (timeDelays.size() < objects.size()) {
        engine::Debug::LogWarning("RandomEnable: " + std::to_string(timeDelays.size()) + " delays for " +
                                  std::to_string(objects.size()) + " objects; nothing changes");
        return;
    }
    const size_t index = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(objects.size())));
    ShowOnly(index, false);
    // Capturing the reference instead of the index keeps the choice fixed if the list changes
    // during the wait, and a destroyed object is skipped.
    engine::Ref<engine::GameObject> picked = objects[index];
    StartCoroutine(DelayedAction::DelayCall(timeDelays[index], [picked] {
        if (picked) picked->SetActive(true);
    }));
}
