#include "gameplay/assists/LuckyItemManager.h"

float LuckyItemManager::GetScoreBoost() const {
    float boost = 1.0f;
    for (const auto& ref : luckyItemsController)
        if (const LuckyItemController* controller = ref.get())
            for (const LuckyItem* item : controller->GetLuckyItemActivating()) boost += item->ScoreBoostRate();
    return boost;
}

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
    for (const auto& ref : luckyItemsController)
        if (LuckyItemController* controller = ref.get())
            if (controller->ItemType() == type) return controller;
    return nullptr;
}
