#pragma once
// AdsData: the packaged record of ad unit ids ("AndroidAdsData" among the packaged resources).
// Lookup loads it on first use; every later lookup first copies the non-empty remote overrides
// (GameSettings::ADS_BANNER_ID "ADSBANNER", ADS_INTERSTITIAL_ID "ADSFULLID", ADS_REWARDED_ID
// "ADSREWARD", ADS_REWARDED_INTERSTITIAL_ID "ADSREFULL", ADS_APP_OPEN_ID "ADSOPENID") into it, so
// an override that arrives after start applies to the next ad request. A missing or broken
// record gives empty ids (with an error line): every request then fails at the SDK.
#include <map>
#include <memory>
#include <string>

struct AdsData {
    static constexpr const char* PLATFORM = "Android";
    static constexpr const char* RESOURCE = "AdsData";

    std::string ads_app_id;
    std::string ads_banner_id;
    std::string ads_interstitial_id;
    std::string ads_rewarded_id;
    std::string ads_rewarded_interstitial_id;
    std::string ads_app_open_id;
    // Authoring aids of the record: read with it, used by nothing at run time.
    std::string inputAds;
    std::map<std::string, std::string> mapping_ads_banner, mapping_ads_interstitial, mapping_ads_rewarded,
        mapping_ads_rewarded_interstitial, mapping_ads_app_open;
    // A second ad network's game and placement ids; nothing reads them.
    std::string other_network_game_id, other_network_banner_id, other_network_interstitial_id, other_network_rewarded_id;

    // The record, loaded on the first call; later calls apply the remote overrides first.
    static AdsData& Get();
    // The record from JSON text; broken text or wrong types give what could be read.
    static AdsData FromJsonText(const std::string& text, const std::string& origin);
    // Forgets the loaded record (process reset).
    static void Reset();
};
