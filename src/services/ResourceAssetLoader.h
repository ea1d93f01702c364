#pragma once
// ResourceAssetLoader: loads an object template (or its component, or a JSON data record) from
// the packaged resources by path. A path that names nothing of the asked kind logs "Couldn't
// not load object from <path>", calls the failure action and yields an EmptyLoadResult.
#include <string>

#include "services/AssetLoader.h"

class ResourceAssetLoader : public AssetLoader {
public:
    explicit ResourceAssetLoader(std::string path) : path_(std::move(path)) {}
    engine::Routine LoadObject(SuccessAction onSuccess, FailureAction onFailed) override;
    engine::Routine LoadAs(AssetRequest request, ResultAction onSuccess, FailureAction onFailed) override;
    const std::string& path() const { return path_; }

private:
    static engine::Routine LoadSteps(std::string path, AssetRequest request, ResultAction onSuccess,
                                     FailureAction onFailed);
    std::string path_;
};
