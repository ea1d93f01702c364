#pragma once
// GameAssetPack: the state of one asset pack as a list screen shows it. No delivery service of
// an app store is asked: every pack counts as downloaded, none is downloading, none has an
// error, and its size stays unknown (0, not valid); starting a download or asking for
// cellular data does nothing.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

class GameAssetPack : public engine::Component {
public:
    std::string AssetPackName;
    std::int64_t AssetPackSize = 0;
    bool IsSingleAssetBundlePack = false;
    bool IsAssetPackSizeValid = false;
    bool IsCellularConfirmationActive = false;
    bool DidApproveCellularData = false;

    void InitializeAssetPack(const std::string& name, bool singleBundle) {
        AssetPackName = name;
        IsSingleAssetBundlePack = singleBundle;
    }
    bool IsDownloaded() const { return true; }
    bool IsDownloadActive() const { return false; }
    int GetError() const { return 0; }
    void StartDownload() {}
    void RequestCellularDataDownload() {}
};
