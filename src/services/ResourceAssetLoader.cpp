#include "services/ResourceAssetLoader.h"

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

engine::Routine ResourceAssetLoader::LoadObject(SuccessAction onSuccess, FailureAction onFailed) {
    return LoadSteps(path_, std::move(onSuccess), std::move(onFailed));
}

engine::Routine ResourceAssetLoader::LoadSteps(std::string path, SuccessAction onSuccess, FailureAction onFailed) {
    std::shared_ptr<engine::Prefab> found = engine::Resources::TryLoad<engine::Prefab>(path);
    if (!found) {
        engine::Debug::LogError("Couldn't not load object from " + engine::Debug::Printable(path));
        if (onFailed) onFailed();
        co_yield EmptyLoadResult{};
        co_return;
    }
    if (onSuccess) onSuccess(found);
    // Named first: g++ 12 can destroy a temporary made inside a co_yield expression twice.
    LoadedObjectResult result{found};
    co_yield std::move(result);
}
