#pragma once
// The gacha masters: each active master names the item a play's gacha reward counts
// ("gachaItem_" + that item's id). The collection is the packaged JSON document
// "gacha/GachaMasterCollection":
//   {"gachaMasters": [{"id": "m1", "active": true, "itemRequire": {"id": "star"}}, ...]}
// GachaItemData is one reward entry: the item and how many of it.
#include <memory>
#include <string>
#include <vector>

class GachaItem {
public:
    std::string id;
};

class GachaMaster {
public:
    std::string id;
    bool active = true;
    GachaItem itemRequire;
};

class GachaItemData {
public:
    GachaItem item;
    int count = 0;

    GachaItemData() = default;
    GachaItemData(GachaItem gachaItem, int itemCount) : item(std::move(gachaItem)), count(itemCount) {}
};

class GachaMasterCollection {
public:
    static constexpr const char* RESOURCE_PATH = "gacha/GachaMasterCollection";

    std::vector<GachaMaster> gachaMasters;

    // The active masters whose required item has an id, in list order.
    std::vector<GachaMaster> ActiveGachaMasters() const;

    // The packaged collection; none when it is missing or does not read (logged).
    static std::shared_ptr<GachaMasterCollection> Load();
    // From the JSON text; none when it does not read, with the reason in `error`.
    static std::shared_ptr<GachaMasterCollection> Parse(const std::string& text, std::string* error = nullptr);
};
