#pragma once
// The gacha masters. Each master names the item a draw spends ("gachaItem_" + that item's id),
// how many a draw takes, its prizes in slot order and an optional date window. The collection
// is the packaged JSON document "gacha/GachaMasterCollection":
//   {"gachaMasters": [{"id": "g1", "itemRequire": {"id": "star", "icon": "Sprites/star"},
//     "numItemPerRound": 5, "description": "...", "descriptions": ["...", "..."],
//     "startTime": "2024-01-01", "endTime": "2024-02-01T12:00:00",
//     "customGachaPopup": "",
//     "listRewards": [{"name": "...", "reward": {<reward record>}, "icon": "Sprites/x",
//                      "customBgIcon": "", "customColor": [1, 1, 1, 1], "weight": 1}]}]}
// The reward record stays as written: the reward layer reads it (it lives above play).
// GachaItemData is one play's item drop: the item and how many of it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "frame/core/GameDateTime.h"

namespace engine {
struct Sprite;
}

class GachaItem {
public:
    GachaItem() = default;
    explicit GachaItem(std::string itemId) : id(std::move(itemId)) {}

    std::string id;
    // The item's picture (a sprite resource path, loaded when the collection reads).
    std::string iconPath;
    std::shared_ptr<engine::Sprite> icon;
};

class GachaRewardMaster {
public:
    std::string name;
    // The reward record as written in the document.
    nlohmann::json reward = nlohmann::json::object();
    std::string iconPath;
    std::shared_ptr<engine::Sprite> icon;
    std::string customBgIconPath;
    std::shared_ptr<engine::Sprite> customBgIcon;
    engine::Color customColor = engine::Color::white();
    float weight = 0;
    // The share of the roll [0, 100] this prize takes; written by every draw.
    float probFrom = 0;
    float probTo = 0;

    // The reward record's "id" and "num" (empty and 0 when it has none).
    std::string RewardId() const;
    int RewardNum() const;
};

class GachaMaster {
public:
    std::string id;
    GachaItem itemRequire;
    int numItemPerRound = 5;
    std::string description;
    std::vector<std::string> descriptions;
    std::vector<GachaRewardMaster> listRewards;
    std::string startTime;
    std::string endTime;
    // A popup template to open instead of the packaged one; empty for the packaged one.
    std::string customGachaPopup;

    // The description in the current language when per-language texts are on and one exists.
    std::string DescriptionByCurrentLanguage() const;
    // Whether `now` lies in the master's date window (see IsInDateWindow).
    bool IsActiveAt(GameDateTime now) const;
};

class GachaItemData {
public:
    GachaItem item;
    int count = 0;

    GachaItemData() = default;
    GachaItemData(GachaItem gachaItem, int itemCount) : item(std::move(gachaItem)), count(itemCount) {}
};

// A date window of two texts: open at an empty end; the start is inclusive, the end exclusive.
// A bound reads as "yyyy-MM-dd" (midnight) or "yyyy-MM-ddTHH:mm:ss", independent of the device's
// culture. A bound that does not read makes the window closed, with an error log naming `owner`.
bool IsInDateWindow(const std::string& startTime, const std::string& endTime, GameDateTime now,
                    const std::string& owner);

class GachaMasterCollection {
public:
    static constexpr const char* RESOURCE_PATH = "gacha/GachaMasterCollection";

    std::vector<GachaMaster> gachaMasters;

    // The masters whose window holds the store clock's local now and whose required item has
    // an id, in list order.
    std::vector<GachaMaster> ActiveGachaMasters() const;
    std::vector<GachaMaster> ActiveGachaMasters(GameDateTime now) const;

    // The packaged collection; none when it is missing or does not read (logged).
    static std::shared_ptr<GachaMasterCollection> Load();
    // From the JSON text; none when it does not read, with the reason in `error`.
    static std::shared_ptr<GachaMasterCollection> Parse(const std::string& text, std::string* error = nullptr);
};
