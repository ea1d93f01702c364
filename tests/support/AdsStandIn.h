#pragma once
// Ads in tests: the SDK stand-in scripted to load the given kinds, the manager asked for those
// kinds only (so no other load fails and reports),
// and the frames run that bring the answers; the ad clock (real seconds since start-up) is moved
// past the start-up gaps, so an interstitial may show at once.
#include <initializer_list>

#include "engine/platform/AdsSdk.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "frame/core/GameSettings.h"
#include "services/AdsData.h"
#include "services/AdsManager.h"

namespace testsupport {

// Real seconds the ad clock is ahead of the engine's real time.
inline void AdvanceAdClock(double seconds) {
    AdsManager::realtimeClock = [seconds] { return engine::Time::realtimeSinceStartupAsDouble() + seconds; };
}

inline void ReadyAds(AdsManager* ads, std::initializer_list<engine::ads::AdKind> kinds,
                     engine::ads::AdEnding ending = engine::ads::AdEnding::Stay) {
    using engine::ads::AdsSdk;
    for (auto kind : kinds) {
        AdsSdk::Script(kind).load = engine::ads::AdScript::Load::Succeed;
        AdsSdk::Script(kind).ending = ending;
    }
    if (!AdsManager::realtimeClock) AdvanceAdClock(1000);
    // A test with assets of its own has no packaged unit ids: remote ones stand in.
    const AdsData& data = AdsData::Get();
    if (data.ads_interstitial_id.empty()) GameSettings::ADS_INTERSTITIAL_ID = "test-interstitial";
    if (data.ads_rewarded_id.empty()) GameSettings::ADS_REWARDED_ID = "test-rewarded";
    if (data.ads_rewarded_interstitial_id.empty())
        GameSettings::ADS_REWARDED_INTERSTITIAL_ID = "test-rewarded-interstitial";
    for (auto kind : kinds) {
        switch (kind) {
            case engine::ads::AdKind::Interstitial: ads->RequestInterstitial(); break;
            case engine::ads::AdKind::Rewarded: ads->RequestRewarded(); break;
            case engine::ads::AdKind::RewardedInterstitial: ads->RequestRewardedInterstitial(); break;
            case engine::ads::AdKind::AppOpen: break;
        }
    }
    for (int i = 0; i < 2; ++i) engine::World::Get().Step(1.0 / 60.0);
}

// Closes the full-screen ad on screen, as the SDK would (handled a frame later).
inline void CloseShownAd() { engine::ads::AdsSdk::CloseShown(); }

}  // namespace testsupport
