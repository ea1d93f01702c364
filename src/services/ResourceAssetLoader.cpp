/*
 * Both load forms hand over to one coroutine that looks the path up in the packaged resources,
 * calls the action that fits the outcome, and then yields that outcome for callers that step the
 * routine themselves.
 */
#include "services/ResourceAssetLoader.h"

#include "engine/core/Log.h"

engine::Routine ResourceAssetLoader::LoadObject(SuccessAction onSuccess, FailureAction onFailed) {
    ResultAction found;
    if (onSuccess) found = [onSuccess = std::move(onSuccess)](const LoadedObjectResult& r) { onSuccess(r.Value); };
    return LoadSteps(path_, AssetRequest::For<engine::Prefab>(), std::move(found), std::move(onFailed));
}

engine::Routine ResourceAssetLoader::LoadAs(AssetRequest request, ResultAction onSuccess, FailureAction onFailed) {
    return LoadSteps(path_, std::move(request), std::move(onSuccess), std::move(onFailed));
}

// Static, with parameters taken by value, so that the coroutine frame owns the path, request and
// actions; the loader itself may be gone before the routine is first stepped.
engine::Routine ResourceAssetLoader::LoadSteps(std::string path, AssetRequest request, ResultAction onSuccess,
                                               FailureAction onFailed) {
    const std::shared_ptr<LoadedObjectResult> found = request.FromResources(path);
    if (!found) {
        engine::Debug::LogError("Couldn't not load object from " + engine::Debug::Printable(path));
        if (onFailed) onFailed();
        co_yield EmptyLoadResult{};
        co_return;
    }
    if (onSuccess) onSuccess(*found);
    // Named first: g++ 12 can destroy a temporary made inside a co_yield expression twice.
    LoadedObjectResult result = *found;
    co_yield std::move(result);
}
