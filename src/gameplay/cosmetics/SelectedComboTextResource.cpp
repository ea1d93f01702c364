#include "gameplay/cosmetics/SelectedComboTextResource.h"

#include <functional>

#include "engine/core/Log.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/IProfileStore.h"
#include "frame/stores/StoreRegistry.h"
#include "gameplay/cosmetics/SkinSteps.h"
#include "services/RemoteConfig.h"

void SelectedComboTextResource::OnSingletonCreated() {
    if (comboTextCollection) return;
    if (const auto asset = SkinSteps::PackagedJson(PACKAGED_COLLECTION))
        comboTextCollection = ::ComboTextCollection::FromJson(asset->json, "ComboTextResourceCollection");
    if (!comboTextCollection) {
        engine::Debug::LogError(std::string("No packaged combo text collection ") + PACKAGED_COLLECTION);
        comboTextCollection = std::make_shared<::ComboTextCollection>();
        comboTextCollection->assetName = "ComboTextResourceCollection";
    }
}

void SelectedComboTextResource::Start() {
    RemoteConfig* config = RemoteConfig::ins.get();
    if (!config) {
        DownloadCollection();
        return;
    }
    engine::Ref<SelectedComboTextResource> self(this);
    remoteConfigHandler_ = config->onRemoteConfigLoad.AddListener([self] {
        if (SelectedComboTextResource* s = self.get()) s->DownloadCollection();
    });
}

void SelectedComboTextResource::DownloadCollection() {
    if (!comboTextCollection) return;
    engine::Ref<SelectedComboTextResource> self(this);
    const std::function<void(std::shared_ptr<::ComboTextCollection>)> onLoaded =
        [self](std::shared_ptr<::ComboTextCollection> c) {
            if (SelectedComboTextResource* s = self.get()) s->OnCollectionDownloaded(std::move(c));
        };
    SkinSteps::DownloadCollection<::ComboTextCollection>(this, *comboTextCollection, GameSettings::COMBO_TEXT_CLOUD_URL,
                                                         COLLECTION_ASSET_NAME, "DOWNLOAD COMBO TEXT: ", false,
                                                         onLoaded);
}

void SelectedComboTextResource::OnCollectionDownloaded(std::shared_ptr<::ComboTextCollection> collection) {
    if (collection) comboTextCollection = std::move(collection);
}

engine::Routine SelectedComboTextResource::GetCustomComboText() {
    IProfileStore* profile = StoreRegistry::Instance->GetProfileStore();
    if (!profile->IsCustomComboTextInUse()) return SkinSteps::Nothing();
    const std::string id = profile->GetInUseComboText();
    if (!comboTextCollection) return SkinSteps::Nothing();
    std::shared_ptr<CustomObjectResource> item = SkinSteps::FindItem(*comboTextCollection, id, ITEMS_FOLDER);
    return SkinSteps::LoadYieldingResultsTwice(std::move(item), engine::Ref<engine::Component>(this));
}

void SelectedComboTextResource::DeleteAllDownloadedAssetFiles() {
    if (!comboTextCollection) return;
    for (const auto& item : comboTextCollection->collection)
        if (item) item->DeleteDownloadedAsset();
}
