#pragma once
// AppOpenAdsManager: loads and shows the app-open ad; lives across scenes.
#include "frame/Singleton.h"

class AppOpenAdsManager : public Singleton<AppOpenAdsManager> {};
