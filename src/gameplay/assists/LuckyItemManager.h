#pragma once
// LuckyItemManager: the game scene's lucky item controllers, one per item type. The game
// controller reaches it through `ins` (set when it wakes, cleared when it goes) to multiply each
// score gain and to ask whether a wrong tap or a health loss is forgiven; a scene without one
// plays as if no item were ever active.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "gameplay/assists/LuckyItemController.h"
#include "gameplay/assists/LuckyItemInfo.h"

class LuckyItemManager : public engine::Component {
public:
    static inline engine::Ref<LuckyItemManager> ins;

    std::vector<engine::Ref<LuckyItemController>> luckyItemsController;

    void Awake() override { ins = this; }
    void OnDestroy() override {
        if (ins.get() == this) ins = nullptr;
    }

    // 1 plus the score share of every active item of every controller.
    float GetScoreBoost() const;
    // Whether an active item forgives wrong taps.
    bool IsNotLoseHpWhenTouchWrong() const;
    // Whether an active item forgives every health loss of the game controller's guarded step.
    bool IsNotLoseHpWhenMissNote() const;
    // The first controller of that type, or none.
    LuckyItemController* GetListLuckyItemsByType(LuckyItemType type) const;
};
