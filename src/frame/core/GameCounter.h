#pragma once
// GameCounter: a counter shown as a text and a progress bar, with triggers for ranges of the
// count. Count fires the trigger of the first range (in list order) that holds the new count;
// SetCount only shows.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"
#include "frame/core/DoTrigger.h"

struct GameCounterEvent {
    float countMin = 0;
    float countMax = 0;
    engine::Ref<DoTrigger> trigger;
};

class GameCounter : public engine::Component {
public:
    engine::Ref<engine::Text> counterText;
    engine::Ref<engine::Image> progressBar;
    float minCount = 0;
    float maxCount = 1;
    float currentCount = 0;
    float offsetCountDisplay = 0;
    std::string prefixCounterText;
    std::string afterFixCounterText;
    std::vector<GameCounterEvent> listEvents;

    GameCounter();
    void Start() override;
    void SetCount(float value);
    void Count(float delta);
};
