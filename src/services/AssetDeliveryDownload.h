#pragma once
// AssetDeliveryDownload: downloads the delivered asset packs; lives across scenes.
#include "frame/Singleton.h"

class AssetDeliveryDownload : public Singleton<AssetDeliveryDownload> {};
