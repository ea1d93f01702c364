#include "gameplay/assists/LuckyItemController.h"

std::vector<LuckyItem*> LuckyItemController::GetLuckyItemActivating() const {
    std::vector<LuckyItem*> active;
    for (const auto& ref : items)
        if (LuckyItem* item = ref.get())
            if (item->IsActivating()) active.push_back(item);
    return active;
}
