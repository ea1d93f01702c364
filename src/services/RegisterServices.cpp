#include "services/RegisterServices.h"

#include <string>

#include "engine/core/FeatureRegistry.h"
#include "engine/core/ProcessReset.h"
#include "services/AdsManager.h"
#include "services/AnalyticsService.h"
#include "services/BannerAds.h"
#include "services/GSRestAPI.h"
#include "services/GamePlayer.h"
#include "services/GeoCountry.h"
#include "services/RemoteConfig.h"
#include "services/RemoteConfigService.h"
#include "services/ServiceSettings.h"

void RegisterServicesResets() {
    using engine::ProcessReset;
    ProcessReset::Register("Analytics sink", [] { AnalyticsService::InstallAsSink(); });
    // Scene singletons: raw instances would dangle once their objects are gone.
    ProcessReset::Register("Service scene singletons", [] {
        RemoteConfig::ins = nullptr;
        AdsManager::ins = nullptr;
        GSRestAPI::Instance = nullptr;
    });
    AdsManager::RegisterResets();
    // This device's player is built from the profile on first use: the next test's profile.
    ProcessReset::Register("Current player", [] { GamePlayer::ResetCurrentPlayer(); });
    ProcessReset::Register("Banner lists", [] { BannerAds::listWeekBanner.clear(); });
    ProcessReset::Register("Remote config service", [] { RemoteConfigService::Reset(); });
    // The addresses as built, taken at the first registration (before anything changed them).
    static const std::string geoUrl = GeoCountry::GEO_LOOKUP_URL;
    ProcessReset::Register("Service addresses", [] {
        GeoCountry::GEO_LOOKUP_URL = geoUrl;
        ServiceSettings::Reset();
    });
}

void RegisterServices() {
    if (!engine::FeatureRegistry::Begin("services")) return;
    RegisterServicesResets();
}
