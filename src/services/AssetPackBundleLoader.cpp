/*
 * Both load forms drop the request and the success action and share one routine.
 */
#include "services/AssetPackBundleLoader.h"

#include "frame/core/GameSettings.h"

bool AssetPackBundleLoader::IsAvailable(const std::string& /*bundleName*/, const std::string& /*assetName*/) {
    return false;
}

engine::Routine AssetPackBundleLoader::LoadObject(SuccessAction /*onSuccess*/, FailureAction onFailed) {
    return Start(std::move(onFailed));
}

engine::Routine AssetPackBundleLoader::LoadAs(AssetRequest /*request*/, ResultAction /*onSuccess*/,
                                              FailureAction onFailed) {
    return Start(std::move(onFailed));
}

engine::Routine AssetPackBundleLoader::Start(FailureAction onFailed) const {
    // The choice is made when the load is asked for, not when the routine is stepped.
    const bool endsWithNothing =
        !bundleName_.empty() && !assetName_.empty() && GameSettings::REQUEST_FLAG_EGABL != 0;
    return LoadSteps(endsWithNothing, std::move(onFailed));
}

engine::Routine AssetPackBundleLoader::LoadSteps(bool endsWithNothing, FailureAction onFailed) {
    // This path neither calls back nor yields, so consumers must also accept a routine that ends
    // without a record.
    if (endsWithNothing) co_return;
    if (onFailed) onFailed();
    co_yield EmptyLoadResult{};
}
