#include "gameplay/activity/GachaMasterCollection.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

std::vector<GachaMaster> GachaMasterCollection::ActiveGachaMasters() const {
    std::vector<GachaMaster> active;
    for (const GachaMaster& m : gachaMasters)
        if (m.active && !m.itemRequire.id.empty()) active.push_back(m);
    return active;
}

std::shared_ptr<GachaMasterCollection> GachaMasterCollection::Parse(const std::string& text, std::string* error) {
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return std::shared_ptr<GachaMasterCollection>();
    };
    if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
    auto collection = std::make_shared<GachaMasterCollection>();
    const auto masters = doc.find("gachaMasters");
    if (masters == doc.end()) return collection;
    if (!masters->is_array()) return fail("\"gachaMasters\" is not a list");
    for (const nlohmann::json& m : *masters) {
        if (!m.is_object()) return fail("a gacha master is not an object");
        GachaMaster master;
        if (auto id = m.find("id"); id != m.end() && id->is_string()) master.id = id->get<std::string>();
        if (auto active = m.find("active"); active != m.end() && active->is_boolean()) master.active = active->get<bool>();
        if (auto item = m.find("itemRequire"); item != m.end() && item->is_object())
            if (auto id = item->find("id"); id != item->end() && id->is_string())
                master.itemRequire.id = id->get<std::string>();
        collection->gachaMasters.push_back(std::move(master));
    }
    return collection;
}

std::shared_ptr<GachaMasterCollection> GachaMasterCollection::Load() {
    const auto asset = engine::Resources::TryLoad<engine::TextAsset>(RESOURCE_PATH);
    if (!asset) return nullptr;
    std::string error;
    auto collection = Parse(asset->text, &error);
    if (!collection) engine::Debug::LogError(std::string(RESOURCE_PATH) + " does not read: " + error);
    return collection;
}
