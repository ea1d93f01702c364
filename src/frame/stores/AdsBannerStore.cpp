/*
 * Keeps banner tap marks and a JSON copy of the banner list in the preferences.
 */
#include "frame/stores/AdsBannerStore.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "frame/core/GameUtils.h"

void AdsBannerStore::MarkBannerClicked(const std::string& bannerId) { Set(CLICKED_KEY_PREFIX + bannerId, 1); }

bool AdsBannerStore::IsBannerClicked(const std::string& bannerId) { return Get(CLICKED_KEY_PREFIX + bannerId, 0) > 0; }

// Never returns null: callers get either the parsed list or an expired one.
std::shared_ptr<CloudAdsBannerCollection> AdsBannerStore::LoadBanners() {
    const std::string text = Get(CACHE_KEY, "");
    if (text.empty()) return std::make_shared<ExpiredCloudAdsBannerCollection>();
    // Parsing throws on broken syntax and get on JSON of the wrong shape; both exceptions derive
    // from json::exception, so one handler covers them.
    try {
        auto banners = std::make_shared<CloudAdsBannerCollection>(
            nlohmann::json::parse(text).get<CloudAdsBannerCollection>());
        return banners;
    } catch (const nlohmann::json::exception& e) {
        engine::Debug::LogWarning(std::string("The cached banner list cannot be read: ") + e.what());
        return std::make_shared<ExpiredCloudAdsBannerCollection>();
    }
}

void AdsBannerStore::SaveBanners(const CloudAdsBannerCollection& banners) {
    Set(CACHE_KEY, GameUtils::ToJson(banners));
}
