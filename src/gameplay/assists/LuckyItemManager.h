#pragma once
// LuckyItemManager: the game scene's lucky item controllers, one per item type. The game
// controller reaches it through `ins` (set when it wakes, cleared when it goes) to multiply each
// score gain, to ask whether a wrong tap or a health loss is forgiven, to ask for an item (a
// lucky star after a health loss, the bought star at the start) and to offer it a tap first; a
// scene without one plays as if no item were ever active.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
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

    // Asks the first controller of that type for an item; nothing without one, or when it
    // may make no more or its roll fails.
    void GenerateLuckyItem(LuckyItemType type);
    // Lets the items take a tap at that point: of the items out and not yet active whose tap
    // box held the point `touchAge` seconds ago (where each was when the touch happened), the
    // lowest one (the highest one when the notes rise; the older one at equal heights)
    // activates. True when one did: the tap is used.
    bool HandleTouch(engine::Vector3 point, bool isNoteDownToUp, float touchAge = 0.0f);
};
