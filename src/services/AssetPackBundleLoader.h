#pragma once
// AssetPackBundleLoader: an object from an asset bundle of an asset pack. No asset pack is
// delivered here, so it never yields an object: with the pack switch on (REQUEST_FLAG_EGABL)
// and both names given it ends with nothing; otherwise it calls the failure action and yields
// an EmptyLoadResult. Typed and untyped loads behave alike.
#include <string>

#include "services/AssetLoader.h"

class AssetPackBundleLoader : public AssetLoader {
public:
    AssetPackBundleLoader(std::string bundleName, std::string assetName)
        : bundleName_(std::move(bundleName)), assetName_(std::move(assetName)) {}
    engine::Routine LoadObject(SuccessAction onSuccess, FailureAction onFailed) override;
    engine::Routine LoadAs(AssetRequest request, ResultAction onSuccess, FailureAction onFailed) override;
    static bool IsAvailable(const std::string& bundleName, const std::string& assetName);

private:
    engine::Routine Start(FailureAction onFailed) const;
    static engine::Routine LoadSteps(bool endsWithNothing, FailureAction onFailed);
    std::string bundleName_;
    std::string assetName_;
};
