#pragma once
// PlayerHealth2: a second, whole-number health that some stages show and change through their
// animation events. Each change fires the triggers whose health range holds the new health and
// writes the health minus one into the label (the label counts hits left before the end).
// Changes count only while a game controller plays; reaching below 1 starts the game over.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"
#include "frame/core/DoTrigger.h"

class PlayerHealthChange {
public:
    int minHealth = 0;
    int maxHealth = 0;
    engine::Ref<DoTrigger> animationTrigger;
};

class PlayerHealth2 : public engine::Component {
public:
    // The scene's instance once it has started.
    static inline engine::Ref<PlayerHealth2> ins;

    int maxHealth = 20;
    int currentHealth = 20;
    std::vector<PlayerHealthChange> listHealthChangeTrigger;
    engine::Ref<engine::Text> txtCurrentHealth;

    void Start() override;
    void OnDestroy() override;

    // Health = maximum, then the triggers.
    void RecoverFull();
    // Health = clamp(health, 0, maximum) while the play runs; ignored otherwise.
    void SetHP(int health);
    // Health = clamp(health + delta, 0, maximum) while the play runs; ignored otherwise.
    void Change(int delta);

private:
    void Apply(int health);
    void ApplyTriggers();
};
