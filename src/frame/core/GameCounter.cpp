/*
 * Keeps a running count, shows it as text and bar fill, and fires at most one trigger per Count
 * call.
 */
#include "frame/core/GameCounter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "frame/ui/UIFormat.h"

GameCounter::GameCounter() {
    static const bool registered = [] {
        engine::Messages::Register<GameCounter, float>("SetCount", &GameCounter::SetCount);
        engine::Messages::Register<GameCounter, float>("Count", &GameCounter::Count);
        return true;
    }();
    (void)registered;
}

void GameCounter::Start() {
    if (progressBar) progressBar->fillAmount = 0;
}

void GameCounter::SetCount(float value) {
    currentCount = value;
    if (counterText) counterText->text = prefixCounterText + UIFormat::PlainNumber(value + offsetCountDisplay) + afterFixCounterText;
    if (!progressBar) return;
    // From 10 to 20, a value of 15 fills 0.5. Equal bounds would divide by zero, so such a range
    // hides the bar.
    if (minCount < maxCount)
        progressBar->fillAmount = std::clamp((value - minCount) / (maxCount - minCount), 0.0f, 1.0f);
    else
        progressBar->gameObject()->SetActive(false);
}

void GameCounter::Count(float delta) {
    SetCount(currentCount + delta);
    // Both bounds are inclusive: with ranges 0 to 5 and 5 to 10, a count of 5 picks the first.
    for (auto& e : listEvents)
        if (currentCount >= e.countMin && currentCount <= e.countMax) {
            if (DoTrigger* t = e.trigger.get()) t->Trigger();
            // The search ends here even when the matching range has no trigger.
            return;
        }
}
