#include "gameplay/cosmetics/SelectedNoteResource.h"

#include "frame/stores/IProfileStore.h"
#include "frame/stores/ProfileStore.h"
#include "frame/stores/StoreRegistry.h"
#include "services/AssetLoader.h"
#include "services/ResourceAssetLoader.h"

engine::Routine SelectedNoteResource::GetInUseNote() {
    return LoadSteps(StoreRegistry::Instance->GetProfileStore()->GetInUseNote());
}

engine::Routine SelectedNoteResource::LoadSteps(std::string id) {
    if (id.empty() || id == ProfileStore::DEFAULT_NOTE) co_return;
    ResourceAssetLoader loader(RESOURCE_FOLDER + id);
    engine::Routine load = loader.LoadObject(nullptr, nullptr);
    while (load.MoveNext()) {
        if (const auto* found = load.Current<LoadedObjectResult>()) {
            // Named first: g++ 12 can destroy a temporary made inside a co_yield expression twice.
            LoadedObjectResult result{found->Value};
            co_yield std::move(result);
            co_return;
        }
        if (load.Current<EmptyLoadResult>()) {
            co_yield EmptyLoadResult{};
            co_return;
        }
    }
}
