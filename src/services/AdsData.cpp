/*
 * Parses the ad unit record leniently and keeps one copy for the process, which Get creates on
 * demand and hands out by reference. Fields are read one by one, so a bad entry leaves the others
 * intact. Overrides are written into that copy, so an applied one stays until Reset even if the
 * remote value later becomes empty.
 */
#include "services/AdsData.h"

#include <nlohmann/json.hpp>

#include "engine/scene/Resources.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"

namespace {

std::unique_ptr<AdsData>& Loaded() {
    // Built on first use, so it does not depend on the order of static initialization. Null means
    // not loaded yet, or reset.
    static std::unique_ptr<AdsData> data;
    return data;
}

void ReadString(const nlohmann::json& doc, const char* key, std::string& out) {
    auto it = doc.find(key);
    if (it != doc.end() && it->is_string()) out = it->get<std::string>();
}

void ReadMapping(const nlohmann::json& doc, const char* key, std::map<std::string, std::string>& out) {
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_object()) return;
    for (auto& [k, v] : it->items())
        if (v.is_string()) out[k] = v.get<std::string>();
}

void Override(const std::string& remote, std::string& field) {
    if (!remote.empty()) field = remote;
}

}  // namespace

AdsData AdsData::FromJsonText(const std::string& text, const std::string& origin) {
    AdsData data;
    // With exceptions turned off, broken text gives a discarded value, which is not an object and
    // so takes the error branch.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        GameLog::LogError("AdsData: " + origin + " is not a JSON object; no ad unit ids");
        return data;
    }
    ReadString(doc, "ads_app_id", data.ads_app_id);
    ReadString(doc, "ads_banner_id", data.ads_banner_id);
    ReadString(doc, "ads_interstitial_id", data.ads_interstitial_id);
    ReadString(doc, "ads_rewarded_id", data.ads_rewarded_id);
    ReadString(doc, "ads_rewarded_interstitial_id", data.ads_rewarded_interstitial_id);
    ReadString(doc, "ads_app_open_id", data.ads_app_open_id);
    ReadString(doc, "inputAds", data.inputAds);
    ReadMapping(doc, "mapping_ads_banner", data.mapping_ads_banner);
    ReadMapping(doc, "mapping_ads_interstitial", data.mapping_ads_interstitial);
    ReadMapping(doc, "mapping_ads_rewarded", data.mapping_ads_rewarded);
    ReadMapping(doc, "mapping_ads_rewarded_interstitial", data.mapping_ads_rewarded_interstitial);
    ReadMapping(doc, "mapping_ads_app_open", data.mapping_ads_app_open);
    ReadString(doc, "other_network_game_id", data.other_network_game_id);
    ReadString(doc, "other_network_banner_id", data.other_network_banner_id);
    ReadString(doc, "other_network_interstitial_id", data.other_network_interstitial_id);
    ReadString(doc, "other_network_rewarded_id", data.other_network_rewarded_id);
    return data;
}

AdsData& AdsData::Get() {
    auto& data = Loaded();
    if (!data) {
        const std::string name = std::string(PLATFORM) + RESOURCE;
        auto asset = engine::Resources::Load<engine::TextAsset>(name);
        // An empty record is stored when the asset is missing, so the load is not tried again
        // before a Reset.
        data = std::make_unique<AdsData>(asset ? FromJsonText(asset->text, name) : AdsData{});
        if (!asset) GameLog::LogError("AdsData: no packaged record " + name + "; no ad unit ids");
        return *data;
    }
    Override(GameSettings::ADS_BANNER_ID, data->ads_banner_id);
    Override(GameSettings::ADS_INTERSTITIAL_ID, data->ads_interstitial_id);
    Override(GameSettings::ADS_REWARDED_ID, data->ads_rewarded_id);
    Override(GameSettings::ADS_REWARDED_INTERSTITIAL_ID, data->ads_rewarded_interstitial_id);
    Override(GameSettings::ADS_APP_OPEN_ID, data->ads_app_open_id);
    return *data;
}

// References obtained from Get end here; the next Get loads a new record.
void AdsData::Reset() { Loaded().reset(); }
