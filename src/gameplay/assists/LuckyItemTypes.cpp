/*
 * Registers the lucky item components by name, together with functions that fill their fields from
 * a prefab's JSON. Shared loaders read the fields of the base item and the base controller; the
 * loaders of the derived types call them first and then read their own. Registration sits in the
 * initializer of a static, so repeated calls add nothing. OnActivate is registered as a message
 * too, so that a template's event can reach it by name.
 */
#include "gameplay/assists/LuckyItemTypes.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/FeatureRegistry.h"
#include "engine/core/Messages.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/PrefabFields.h"
#include "frame/core/GameMode.h"
#include "gameplay/assists/LuckyItem.h"
#include "gameplay/assists/LuckyItemController.h"
#include "gameplay/assists/LuckyItemManager.h"
#include "gameplay/assists/LuckyStarBoostItem.h"
#include "gameplay/assists/LuckyStarItem.h"
#include "gameplay/assists/LuckyStarItemController.h"

namespace {

using namespace engine::fields;
using nlohmann::json;

// Position i in the list holds the name of mode i, so the enumerators must run without gaps from 0
// to GameModeCount - 1. The list is built on the first call, and the returned reference stays
// valid until the process ends.
const std::vector<std::string>& GameModeNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (int mode = 0; mode < GameModeCount; ++mode) list.push_back(ToString(static_cast<GameMode>(mode)));
        return list;
    }();
    return names;
}

// "itemInfo": { "type": "LuckyStar" or 0, "numberItemMax", "probabilityActive",
// "timeActivating", "itemPrefab": ref, "scoreBoostRate", "isNotLoseHpWhenTouchWrong",
// "isNotLoseHPWhenMissNote" }
void ReadItemInfo(const json& j, engine::PrefabContext& ctx, LuckyItemInfo& info) {
    const auto it = j.find("itemInfo");
    // A component without an itemInfo object keeps the values its info already has.
    if (it == j.end() || !it->is_object()) return;
    const json& i = *it;
    // The names are matched to LuckyItemType by place, with LuckyStar as 0, so a change in the
    // enum's order must be repeated here.
    ReadEnum(i, "type", info.type, {"LuckyStar", "LuckyStarItemBoost"});
    Read(i, "numberItemMax", info.numberItemMax);
    Read(i, "probabilityActive", info.probabilityActive);
    Read(i, "timeActivating", info.timeActivating);
    ReadRef(i, "itemPrefab", ctx, info.itemPrefab);
    Read(i, "scoreBoostRate", info.scoreBoostRate);
    Read(i, "isNotLoseHpWhenTouchWrong", info.isNotLoseHpWhenTouchWrong);
    Read(i, "isNotLoseHPWhenMissNote", info.isNotLoseHPWhenMissNote);
}

// Takes the base type, so the loaders of both stars can pass their own item to it.
void LoadItem(LuckyItem& item, const json& j, engine::PrefabContext&) {
    Read(j, "offsetTouchX", item.offsetTouchX);
    Read(j, "offsetTouchY", item.offsetTouchY);
}

void LoadController(LuckyItemController& c, const json& j, engine::PrefabContext& ctx) { ReadItemInfo(j, ctx, c.itemInfo); }

}  // namespace

void RegisterLuckyItemTypes() {
    static const bool registered = [] {
        using engine::FeatureRegistry;
        FeatureRegistry::Component<LuckyItem>("LuckyItem", LoadItem);
        FeatureRegistry::Component<LuckyStarItem>(
            "LuckyStarItem", [](LuckyStarItem& s, const json& j, engine::PrefabContext& ctx) {
                LoadItem(s, j, ctx);
                // The sound is a packaged resource and goes through ReadResource; objects the
                // prefab refers to, such as the boost's icons, go through ReadRef.
                ReadResource(j, "activateSoundEff", ctx, s.activateSoundEff);
                Read(j, "speedRate", s.speedRate);
                Read(j, "numBpmChangeLane", s.numBpmChangeLane);
                Read(j, "speedChangeLane", s.speedChangeLane);
                Read(j, "defaultPosY", s.defaultPosY);
                ReadEnum(j, "gameMode", s.gameMode, GameModeNames());
            });
        FeatureRegistry::Component<LuckyStarBoostItem>(
            "LuckyStarBoostItem", [](LuckyStarBoostItem& b, const json& j, engine::PrefabContext& ctx) {
                LoadItem(b, j, ctx);
                ReadRef(j, "iconOn", ctx, b.iconOn);
                ReadRef(j, "iconOff", ctx, b.iconOff);
                ReadRef(j, "iconHand", ctx, b.iconHand);
                ReadRef(j, "onTapSprite", ctx, b.onTapSprite);
                ReadResource(j, "activateSoundEff", ctx, b.activateSoundEff);
                ReadEnum(j, "gameMode", b.gameMode, GameModeNames());
            });
        FeatureRegistry::Component<LuckyItemController>("LuckyItemController", LoadController);
        FeatureRegistry::Component<LuckyStarItemController>(
            "LuckyStarItemController", [](LuckyStarItemController& c, const json& j, engine::PrefabContext& ctx) {
                LoadController(c, j, ctx);
                Read(j, "percentHp1", c.percentHp1);
                Read(j, "percentHp2", c.percentHp2);
                Read(j, "probability_hp1", c.probability_hp1);
                Read(j, "probability_hp2", c.probability_hp2);
                Read(j, "probability_hp3", c.probability_hp3);
            });
        FeatureRegistry::Component<LuckyItemManager>(
            "LuckyItemManager", [](LuckyItemManager& m, const json& j, engine::PrefabContext& ctx) {
                // Lookup by type takes the first match in this list, so its order matters if two
                // controllers share a type.
                ReadRefList(j, "luckyItemsController", ctx, m.luckyItemsController);
            });
        // A template's tap event (an OnTapSprite's onTap) activates its item.
        engine::Messages::Register<LuckyItem>("OnActivate", &LuckyItem::OnActivate);
        return true;
    }();
    (void)registered;
}
