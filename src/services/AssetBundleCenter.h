#pragma once
// AssetBundleCenter: loads and keeps the downloaded asset bundles; lives across scenes.
#include "frame/Singleton.h"

class AssetBundleCenter : public Singleton<AssetBundleCenter> {};
