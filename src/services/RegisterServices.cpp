/*
 * Hands the engine's ProcessReset a set of named handlers that put the services' static state
 * back, so that one run or test leaves nothing behind for the next. RegisterServices guards the
 * registration through the feature registry, then calls RegisterServicesResets.
 */
#include "services/RegisterServices.h"

#include <string>

#include "engine/core/FeatureRegistry.h"
#include "engine/core/ProcessReset.h"
#include "services/AdsManager.h"
#include "services/AnalyticsService.h"
#include "services/BannerAds.h"
#include "services/GSRestAPI.h"
#include "services/GamePlayer.h"
#include "services/FrcUpdt.h"
#include "services/RemoteConfig.h"
#include "services/RemoteConfigService.h"
#include "services/ServiceSettings.h"

// Has no guard of its own, so each call passes the handlers to Register again. The lambdas capture
// nothing and touch static state only, so they do not depend on any object still being alive.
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
    ProcessReset::Register("Banner lists", [] {
        BannerAds::ResetRun();
        FrcUpdt::listBanner.clear();
    });
    ProcessReset::Register("Remote config service", [] { RemoteConfigService::Reset(); });
    ProcessReset::Register("Service addresses", [] { ServiceSettings::Reset(); });
}

void RegisterServices() {
    if (!engine::FeatureRegistry::Begin("services")) return;
    RegisterServicesResets();
}
