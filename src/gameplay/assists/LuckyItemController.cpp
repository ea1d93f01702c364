/*
 * Decides whether a request yields an item and puts it out. CanGenerateItem and GenerateItem are
 * separate steps: the second checks neither limit nor chance, so the caller must ask the first.
 */
#include "gameplay/assists/LuckyItemController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"
#include "frame/core/GameLog.h"

void LuckyItemController::Awake() { random.seed(SharedRandom::Default()()); }

std::vector<LuckyItem*> LuckyItemController::GetLuckyItemActivating() const {
    std::vector<LuckyItem*> active;
    for (const auto& ref : items)
        if (LuckyItem* item = ref.get())
            if (item->IsActivating()) active.push_back(item);
    return active;
}

bool LuckyItemController::CanGenerateItem() {
    // Tested before the roll, so a request over the limit draws no random number.
    if (itemInfo.numberItemMax != -1 && generatedCount >= itemInfo.numberItemMax) return false;
    // With a probability of 30, rolls 0 to 29 pass and 30 to 99 fail.
    return SharedRandom::Next(100, &random) < GetProbability();
}

int LuckyItemController::GetProbability() { return itemInfo.probabilityActive; }

void LuckyItemController::GenerateItem() {
    LuckyItem* item = nullptr;
    for (const auto& ref : items) {
        LuckyItem* candidate = ref.get();
        if (candidate && !candidate->isStarted && !candidate->IsActivating()) {
            item = candidate;
            break;
        }
    }
    if (!item) {
        LuckyItem* original = itemInfo.itemPrefab.get();
        if (!original) {
            if (!missingTemplateLogged_) {
                missingTemplateLogged_ = true;
                engine::Debug::LogWarning("lucky item controller " + gameObject()->name() +
                                          ": no item template; no item is put out");
            }
            return;
        }
        item = engine::Instantiate(original, transform());
        if (!item) return;
        items.emplace_back(item);
    }
    item->gameObject()->SetActive(true);
    // Seeded before Init, so that an Init override can already draw from the item's generator.
    item->random.seed(random());
    item->Init(itemInfo);
    // Reused items count too, so the limit applies to items put out, not to copies made.
    ++generatedCount;
    GameLog::Log("lucky item out: ", gameObject()->name(), " ", generatedCount);
}
