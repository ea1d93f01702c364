#pragma once
// TimeMusicTriggerManager: the scene's registry of enabled music-time triggers. Once a frame,
// while a game controller runs, it reads the song time once and asks every registered trigger
// whether the song has reached it. Triggers enabled before the manager exists stay unregistered.
#include "engine/core/Object.h"
#include "frame/core/BaseObjectUpdateManager.h"
#include "gameplay/TimeMusicTrigger.h"

class TimeMusicTriggerManager : public BaseObjectUpdateManager<TimeMusicTrigger> {
public:
    // The manager of the current scene.
    static inline engine::Ref<TimeMusicTriggerManager> instance;

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance.raw() == this) instance = nullptr;
    }
    void Update() override;
};
