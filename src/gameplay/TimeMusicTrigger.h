#pragma once
// TimeMusicTrigger: fires its triggers once, the first time the song passes `timeTrigger`:
// all of them in order, or `numTriggerRandom` of them picked at random. It registers with the
// scene's TimeMusicTriggerManager while enabled (when the manager exists), which asks it once
// a frame with the song time.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "frame/core/DoTrigger.h"

class TimeMusicTrigger : public engine::Component {
public:
    float timeTrigger = 0;
    std::vector<engine::Ref<DoTrigger>> listTrigger;
    // 0 or less fires all; a larger number than there are triggers is lowered to their count.
    int numTriggerRandom = 0;
    bool isTriggered = false;

    void OnEnable() override;
    void OnDisable() override;

    // Fires once when the song time is past timeTrigger.
    void CheckAndTrigger(float songTime);
    // As CheckAndTrigger, then re-arms a fired trigger when the time is before timeTrigger.
    void DebugCheckAndTrigger(float songTime);
};
