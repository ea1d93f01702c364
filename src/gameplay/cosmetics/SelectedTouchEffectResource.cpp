#include "gameplay/cosmetics/SelectedTouchEffectResource.h"

#include <functional>

#include "engine/core/Log.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/IProfileStore.h"
#include "frame/stores/StoreRegistry.h"
#include "gameplay/cosmetics/SkinSteps.h"
#include "services/RemoteConfig.h"

void SelectedTouchEffectResource::OnSingletonCreated() {
    if (touchEffectCollection) return;
    if (const auto asset = SkinSteps::PackagedJson(PACKAGED_COLLECTION))
        touchEffectCollection = ::TouchEffectCollection::FromJson(asset->json, "TouchEffectResourceCollection");
    if (!touchEffectCollection) {
        engine::Debug::LogError(std::string("No packaged touch effect collection ") + PACKAGED_COLLECTION);
        touchEffectCollection = std::make_shared<::TouchEffectCollection>();
        touchEffectCollection->assetName = "TouchEffectResourceCollection";
    }
}

void SelectedTouchEffectResource::Start() {
    RemoteConfig* config = RemoteConfig::ins.get();
    if (!config) {
        DownloadCollection();
        return;
    }
    engine::Ref<SelectedTouchEffectResource> self(this);
    remoteConfigHandler_ = config->onRemoteConfigLoad.AddListener([self] {
        if (SelectedTouchEffectResource* s = self.get()) s->DownloadCollection();
    });
}

void SelectedTouchEffectResource::DownloadCollection() {
    if (!touchEffectCollection) return;
    engine::Ref<SelectedTouchEffectResource> self(this);
    const std::function<void(std::shared_ptr<::TouchEffectCollection>)> onLoaded =
        [self](std::shared_ptr<::TouchEffectCollection> c) {
            if (SelectedTouchEffectResource* s = self.get()) s->OnCollectionDownloaded(std::move(c));
        };
    SkinSteps::DownloadCollection<::TouchEffectCollection>(this, *touchEffectCollection,
                                                           GameSettings::TOUCH_EFFECT_CLOUD_URL, COLLECTION_ASSET_NAME,
                                                           "DOWNLOAD TOUCH EFFECT: ", true, onLoaded);
}

void SelectedTouchEffectResource::OnCollectionDownloaded(std::shared_ptr<::TouchEffectCollection> collection) {
    if (collection) touchEffectCollection = std::move(collection);
}

engine::Routine SelectedTouchEffectResource::GetCustomTouchEffect() {
    IProfileStore* profile = StoreRegistry::Instance->GetProfileStore();
    if (!profile->IsCustomTouchEffectInUse()) return SkinSteps::Nothing();
    const std::string id = profile->GetInUseTouchEffect();
    engine::Debug::Log("Use touch effect: " + id);
    if (!touchEffectCollection) return SkinSteps::Nothing();
    std::shared_ptr<CustomObjectResource> item = SkinSteps::FindItem(*touchEffectCollection, id, ITEMS_FOLDER);
    return SkinSteps::LoadYieldingResultsTwice(std::move(item), engine::Ref<engine::Component>(this));
}

void SelectedTouchEffectResource::DeleteAllDownloadedAssetFiles() {
    if (!touchEffectCollection) return;
    for (const auto& item : touchEffectCollection->collection)
        if (item) item->DeleteDownloadedAsset();
}
