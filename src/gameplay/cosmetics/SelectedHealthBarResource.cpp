#include "gameplay/cosmetics/SelectedHealthBarResource.h"

#include <functional>

#include "engine/core/Log.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/IProfileStore.h"
#include "frame/stores/StoreRegistry.h"
#include "gameplay/cosmetics/SkinSteps.h"
#include "services/RemoteConfig.h"

void SelectedHealthBarResource::OnSingletonCreated() {
    if (healthBarCollection) return;
    if (const auto asset = SkinSteps::PackagedJson(PACKAGED_COLLECTION))
        healthBarCollection = ::HealthBarCollection::FromJson(asset->json, "HealthBarResourceCollection");
    if (!healthBarCollection) {
        engine::Debug::LogError(std::string("No packaged health bar collection ") + PACKAGED_COLLECTION);
        healthBarCollection = std::make_shared<::HealthBarCollection>();
        healthBarCollection->assetName = "HealthBarResourceCollection";
    }
}

void SelectedHealthBarResource::Start() {
    RemoteConfig* config = RemoteConfig::ins.get();
    if (!config) {
        DownloadCollection();
        return;
    }
    engine::Ref<SelectedHealthBarResource> self(this);
    remoteConfigHandler_ = config->onRemoteConfigLoad.AddListener([self] {
        if (SelectedHealthBarResource* s = self.get()) s->DownloadCollection();
    });
}

void SelectedHealthBarResource::DownloadCollection() {
    if (!healthBarCollection) return;
    engine::Ref<SelectedHealthBarResource> self(this);
    const std::function<void(std::shared_ptr<::HealthBarCollection>)> onLoaded =
        [self](std::shared_ptr<::HealthBarCollection> c) {
            if (SelectedHealthBarResource* s = self.get()) s->OnCollectionDownloaded(std::move(c));
        };
    SkinSteps::DownloadCollection<::HealthBarCollection>(this, *healthBarCollection, GameSettings::HEALTH_BAR_CLOUD_URL,
                                                         COLLECTION_ASSET_NAME, "DOWNLOAD HEALTHBAR: ", true, onLoaded);
}

void SelectedHealthBarResource::OnCollectionDownloaded(std::shared_ptr<::HealthBarCollection> collection) {
    if (collection) healthBarCollection = std::move(collection);
}

engine::Routine SelectedHealthBarResource::GetCustomHealthBar() {
    if (GameSettings::CUSTOM_HEALTH_BAR_ENABLE < 1) return SkinSteps::Nothing();
    IProfileStore* profile = StoreRegistry::Instance->GetProfileStore();
    if (!profile->IsCustomHealthBarInUse()) return SkinSteps::Nothing();
    const std::string id = profile->GetInUseHealthBar();
    engine::Debug::Log("Use healthbar: " + id);
    if (!healthBarCollection) return SkinSteps::Nothing();
    std::shared_ptr<CustomObjectResource> item = SkinSteps::FindItem(*healthBarCollection, id, ITEMS_FOLDER);
    return SkinSteps::LoadYieldingResultsTwice(std::move(item), engine::Ref<engine::Component>(this));
}

void SelectedHealthBarResource::DeleteAllDownloadedAssetFiles() {
    if (!healthBarCollection) return;
    for (const auto& item : healthBarCollection->collection)
        if (item) item->DeleteDownloadedAsset();
}
