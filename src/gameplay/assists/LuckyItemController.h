#pragma once
// LuckyItemController: the lucky items of one type in the game scene, in the order they were
// made, with the record that says what they grant. Asked for an item, it rolls its chance
// (`GetProbability`, in percent) and puts one out, reusing an item that is neither out nor
// active before copying its template; it makes at most `numberItemMax` items in a scene. The
// manager asks it for its items that are active now.
//
// Random numbers: the controller draws from a generator of its own, seeded from the game's
// shared one when it wakes, and seeds each item it puts out from it; so with the game's seed
// fixed, the n-th request always rolls the same number and the n-th item draws the same lanes.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "frame/core/SharedRandom.h"
#include "gameplay/assists/LuckyItem.h"
#include "gameplay/assists/LuckyItemInfo.h"

class LuckyItemController : public engine::Component {
public:
    LuckyItemInfo itemInfo;
    std::vector<engine::Ref<LuckyItem>> items;
    int generatedCount = 0;
    SharedRandom::Generator random;

    void Awake() override;

    LuckyItemType ItemType() const { return itemInfo.type; }
    // The items (still in the scene) that are active now.
    std::vector<LuckyItem*> GetLuckyItemActivating() const;
    // False once `numberItemMax` items were made (-1: no limit); else a roll r of 0..99 and
    // r < GetProbability().
    bool CanGenerateItem();
    // Puts an item out: the first one neither out nor active, else a copy of the template
    // under this object. Without a template nothing happens (logged once).
    void GenerateItem();
    // Chance in percent that a request makes an item: the info's `probabilityActive`.
    virtual int GetProbability();

private:
    bool missingTemplateLogged_ = false;
};
