#pragma once
// BannerView: the advertising SDK's bottom banner as the game holds it (AdsManager::bannerView);
// the tap-area layout asks it for its height in pixels.
#include "engine/platform/AdsSdk.h"

using BannerView = engine::ads::BannerView;
