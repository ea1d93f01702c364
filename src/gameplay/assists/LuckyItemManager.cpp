/*
 * Answers the game's questions about lucky items by walking the controllers in its list and
 * skipping references that no longer resolve. Bonuses and protections are computed afresh from the
 * items active at the moment of the call, so nothing has to be undone when an item's time runs
 * out. Requests for new items go to a controller by type, and taps go to a single item.
 */
#include "gameplay/assists/LuckyItemManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "frame/core/GameLog.h"

float LuckyItemManager::GetScoreBoost() const {
    // Rates add to a base of 1 and do not multiply: two active items with 0.5 and 0.25 give 1.75,
    // and no active item gives 1.
    float boost = 1.0f;
    for (const auto& ref : luckyItemsController)
        if (const LuckyItemController* controller = ref.get())
            for (const LuckyItem* item : controller->GetLuckyItemActivating()) boost += item->ScoreBoostRate();
    return boost;
}

// One active item with the protection is enough, whichever controller it belongs to.
bool LuckyItemManager::IsNotLoseHpWhenTouchWrong() const {
    for (const auto& ref : luckyItemsController)
        if (const LuckyItemController* controller = ref.get())
            for (const LuckyItem* item : controller->GetLuckyItemActivating())
                if (item->IsNotLoseHpWhenTouchWrong()) return true;
    return false;
}

bool LuckyItemManager::IsNotLoseHpWhenMissNote() const {
    for (const auto& ref : luckyItemsController)
        if (const LuckyItemController* controller = ref.get())
            for (const LuckyItem* item : controller->GetLuckyItemActivating())
                if (item->IsNoteLoseHpWhenMissNote()) return true;
    return false;
}

LuckyItemController* LuckyItemManager::GetListLuckyItemsByType(LuckyItemType type) const {
    // If two controllers have the same type, the earlier one in the list gets the requests.
    for (const auto& ref : luckyItemsController)
        if (LuckyItemController* controller = ref.get())
            if (controller->ItemType() == type) return controller;
    return nullptr;
}

void LuckyItemManager::GenerateLuckyItem(LuckyItemType type) {
    LuckyItemController* controller = GetListLuckyItemsByType(type);
    if (controller && controller->CanGenerateItem()) controller->GenerateItem();
}

bool LuckyItemManager::HandleTouch(engine::Vector3 point, bool isNoteDownToUp, float touchAge) {
    struct Candidate {
        LuckyItem* item;
        float y;
    };
    std::vector<Candidate> touched;
    for (const auto& ref : luckyItemsController)
        if (const LuckyItemController* controller = ref.get())
            for (const auto& itemRef : controller->items) {
                LuckyItem* item = itemRef.get();
                if (!item || !item->isStarted || item->IsActivating() || !item->IsTouchedAt(point, touchAge)) continue;
                // The height is taken at the same age as the touch test, so moving items are
                // ranked by where they were when the tap happened.
                touched.push_back({item, item->PositionAtAge(touchAge).y});
            }
    if (touched.empty()) return false;
    // The one nearest the line comes first; at equal heights the one made first, so that one
    // tap always picks the same item.
    std::sort(touched.begin(), touched.end(), [isNoteDownToUp](const Candidate& a, const Candidate& b) {
        // With items at heights 3 and 5, the one at 5 wins when isNoteDownToUp is set, otherwise
        // the one at 3.
        if (a.y != b.y) return isNoteDownToUp ? a.y > b.y : a.y < b.y;
        return a.item->GetInstanceID() < b.item->GetInstanceID();
    });
    LuckyItem* item = touched.front().item;
    GameLog::Log("lucky item tapped: ", item->gameObject()->name());
    // Only the front item is activated; overlapping ones stay out for a later tap.
    item->OnActivate();
    return true;
}
