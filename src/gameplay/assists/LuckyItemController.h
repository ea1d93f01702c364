#pragma once
// LuckyItemController: the lucky items of one type in the game scene, in the order they were
// made, with the record that says what they grant. The manager asks it for its items that are
// active now.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "gameplay/assists/LuckyItem.h"
#include "gameplay/assists/LuckyItemInfo.h"

class LuckyItemController : public engine::Component {
public:
    LuckyItemInfo itemInfo;
    std::vector<engine::Ref<LuckyItem>> items;
    int generatedCount = 0;

    LuckyItemType ItemType() const { return itemInfo.type; }
    // The items (still in the scene) that are active now.
    std::vector<LuckyItem*> GetLuckyItemActivating() const;
};
