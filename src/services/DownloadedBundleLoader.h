#pragma once
// DownloadedBundleLoader: an object from an asset bundle downloaded from the cloud. It is
// available when the file downloader holds an unexpired copy of the address. Bundles cannot be
// opened as object sources here yet, so a load calls the failure action and yields an
// EmptyLoadResult.
#include <string>

#include "services/AssetLoader.h"

class DownloadedBundleLoader : public AssetLoader {
public:
    DownloadedBundleLoader(std::string url, std::string assetName)
        : url_(std::move(url)), assetName_(std::move(assetName)) {}
    engine::Routine LoadObject(SuccessAction onSuccess, FailureAction onFailed) override;
    bool IsAvailable() const;
    const std::string& Url() const { return url_; }
    const std::string& AssetName() const { return assetName_; }

private:
    static engine::Routine LoadSteps(FailureAction onFailed);
    std::string url_;
    std::string assetName_;
};
