#pragma once
// StreamingAssetLoader: an object from an asset bundle file at a path (as a rule one that
// StreamingAssetPath gives). An empty path or a file that does not open as a bundle calls the
// failure action and yields an EmptyLoadResult; otherwise it logs the bundle's asset names,
// takes the first whose name contains the wanted name (case ignored) as the asked type, and
// yields a LoadedObjectResult after the success action, or an EmptyLoadResult without the
// failure action when there is none. The bundle stays open (through the asset-bundle centre,
// so a second load opens nothing again).
#include <string>

#include "services/AssetLoader.h"

class StreamingAssetLoader : public AssetLoader {
public:
    StreamingAssetLoader(std::string bundleFilePath, std::string assetName)
        : path_(std::move(bundleFilePath)), assetName_(std::move(assetName)) {}
    engine::Routine LoadObject(SuccessAction onSuccess, FailureAction onFailed) override;
    engine::Routine LoadAs(AssetRequest request, ResultAction onSuccess, FailureAction onFailed) override;

private:
    static engine::Routine LoadSteps(std::string path, std::string assetName, AssetRequest request,
                                     ResultAction onSuccess, FailureAction onFailed);
    std::string path_;
    std::string assetName_;
};
