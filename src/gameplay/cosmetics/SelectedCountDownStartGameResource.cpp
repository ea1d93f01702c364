#include "gameplay/cosmetics/SelectedCountDownStartGameResource.h"

#include <functional>

#include "engine/core/Log.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/IProfileStore.h"
#include "frame/stores/StoreRegistry.h"
#include "gameplay/cosmetics/SkinSteps.h"
#include "services/RemoteConfig.h"

void SelectedCountDownStartGameResource::OnSingletonCreated() {
    if (countDownStartGameCollection) return;
    if (const auto asset = SkinSteps::PackagedJson(PACKAGED_COLLECTION))
        countDownStartGameCollection =
            ::CountDownStartGameCollection::FromJson(asset->json, "CountDownStartGameResourceCollection");
    if (!countDownStartGameCollection) {
        engine::Debug::LogError(std::string("No packaged count-down collection ") + PACKAGED_COLLECTION);
        countDownStartGameCollection = std::make_shared<::CountDownStartGameCollection>();
        countDownStartGameCollection->assetName = "CountDownStartGameResourceCollection";
    }
}

void SelectedCountDownStartGameResource::Start() {
    RemoteConfig* config = RemoteConfig::ins.get();
    if (!config) {
        DownloadCollection();
        return;
    }
    engine::Ref<SelectedCountDownStartGameResource> self(this);
    remoteConfigHandler_ = config->onRemoteConfigLoad.AddListener([self] {
        if (SelectedCountDownStartGameResource* s = self.get()) s->DownloadCollection();
    });
}

void SelectedCountDownStartGameResource::DownloadCollection() {
    if (!countDownStartGameCollection) return;
    engine::Ref<SelectedCountDownStartGameResource> self(this);
    const std::function<void(std::shared_ptr<::CountDownStartGameCollection>)> onLoaded =
        [self](std::shared_ptr<::CountDownStartGameCollection> c) {
            if (SelectedCountDownStartGameResource* s = self.get()) s->OnCollectionDownloaded(std::move(c));
        };
    SkinSteps::DownloadCollection<::CountDownStartGameCollection>(
        this, *countDownStartGameCollection, GameSettings::COUNT_DOWN_CLOUD_URL, COLLECTION_ASSET_NAME,
        "DOWNLOAD COUNT DOWN: ", false, onLoaded);
}

void SelectedCountDownStartGameResource::OnCollectionDownloaded(
    std::shared_ptr<::CountDownStartGameCollection> collection) {
    if (collection) countDownStartGameCollection = std::move(collection);
}

engine::Routine SelectedCountDownStartGameResource::GetCountDownStartGame() {
    IProfileStore* profile = StoreRegistry::Instance->GetProfileStore();
    if (!profile->IsCustomCountDownInUse()) return SkinSteps::Nothing();
    const std::string id = profile->GetInUseCountDown();
    if (!countDownStartGameCollection) return SkinSteps::Nothing();
    std::shared_ptr<CustomObjectResource> item = SkinSteps::FindItem(*countDownStartGameCollection, id, ITEMS_FOLDER);
    return SkinSteps::LoadYieldingResultsTwice(std::move(item), engine::Ref<engine::Component>(this));
}

void SelectedCountDownStartGameResource::DeleteAllDownloadedAssetFiles() {
    if (!countDownStartGameCollection) return;
    for (const auto& item : countDownStartGameCollection->collection)
        if (item) item->DeleteDownloadedAsset();
}
