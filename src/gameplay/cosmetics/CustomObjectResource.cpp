/*
 * Picks the sources a cosmetic's template is loaded from. Both Load forms build their local
 * sources through one helper, so the two ask them in the same order; the routine form alone looks
 * at the cloud URL first and, when there is one, bypasses that helper.
 */
#include "gameplay/cosmetics/CustomObjectResource.h"

#include "services/AssetPackBundleLoader.h"
#include "services/DownloadedBundleLoader.h"
#include "services/ResourceAssetLoader.h"
#include "services/SequentialObjectLoader.h"

namespace {

SequentialObjectLoader LocalSources(engine::Component* owner, const CustomObjectResource& r) {
    SequentialObjectLoader loader = SequentialObjectLoader::UseRunner(owner);
    // The asset-pack bundle is added ahead of the packaged template. A prefabFolder "skins" with
    // id "a" makes the second source "skins/a".
    loader.AddSource(std::make_shared<AssetPackBundleLoader>(r.assetBundleFilePath, r.Id()))
        .AddSource(std::make_shared<ResourceAssetLoader>(r.prefabFolder + "/" + r.Id()));
    return loader;
}

}  // namespace

engine::Routine CustomObjectResource::Load(engine::Component* owner) {
    if (CloudAssetUrl().empty()) return LocalSources(owner, *this).LoadObject();
    auto loader = std::make_shared<DownloadedBundleLoader>(CloudAssetUrl(), Id());
    // The load keeps what it needs; the loader itself may go.
    return PassOnItems(loader->Load<engine::Prefab>(nullptr, nullptr));
}

void CustomObjectResource::Load(engine::Component* owner, IAssetLoader::SuccessAction onSuccess,
                                IAssetLoader::FailureAction onFailed) {
    LocalSources(owner, *this).LoadObject(std::move(onSuccess), std::move(onFailed));
}
