/*
 * Opens a bundle file, looks for the wanted asset in it and hands the result out twice: to the
 * success action and as the value the routine yields. Both public loads only prepare their
 * arguments for LoadSteps, which does the work.
 */
#include "services/StreamingAssetLoader.h"

#include "engine/scene/AssetBundle.h"
#include "frame/core/GameLog.h"
#include "services/AssetBundleCenter.h"

engine::Routine StreamingAssetLoader::LoadObject(SuccessAction onSuccess, FailureAction onFailed) {
    ResultAction found;
    // An empty success action must leave found empty too; a wrapper around it would pass the check
    // in LoadSteps and then fail when called.
    if (onSuccess) found = [onSuccess = std::move(onSuccess)](const LoadedObjectResult& r) { onSuccess(r.Value); };
    return LoadSteps(path_, assetName_, AssetRequest::For<engine::Prefab>(), std::move(found), std::move(onFailed));
}

engine::Routine StreamingAssetLoader::LoadAs(AssetRequest request, ResultAction onSuccess, FailureAction onFailed) {
    return LoadSteps(path_, assetName_, std::move(request), std::move(onSuccess), std::move(onFailed));
}

// Static and with its arguments by value, so the suspended routine owns all it needs and does not
// depend on the loader still existing.
engine::Routine StreamingAssetLoader::LoadSteps(std::string path, std::string assetName, AssetRequest request,
                                                ResultAction onSuccess, FailureAction onFailed) {
    std::shared_ptr<engine::AssetBundle> bundle;
    if (!path.empty()) bundle = AssetBundleCenter::Instance()->LoadLocalAssetBundle(path, true);
    if (!bundle) {
        if (onFailed) onFailed();
        co_yield EmptyLoadResult{};
        co_return;
    }
    std::string names;
    for (const std::string& n : bundle->GetAllAssetNames()) names += (names.empty() ? "" : ", ") + n;
    GameLog::Log(names);
    const std::string name = FindBundleAssetName(*bundle, assetName);
    const std::shared_ptr<LoadedObjectResult> found = name.empty() ? nullptr : request.FromBundle(*bundle, name);
    if (!found) {
        co_yield EmptyLoadResult{};
        co_return;
    }
    if (onSuccess) onSuccess(*found);
    LoadedObjectResult result = *found;
    co_yield std::move(result);
}
