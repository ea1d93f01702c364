#pragma once
// SelectedHealthBarResource: the health bar skins and the one in use (SelectedSkinResource); lives
// across scenes. Its packaged collection is "healthbars/HealthBarResourceCollection", its items
// "healthbars/items/" + id, its download URL setting HEALTH_BAR_CLOUD_URL ("HEACU") and the
// collection's name in a downloaded bundle "healthbarresourcecollection".
//
// GetCustomHealthBar loads the health bar in use for gameplay: nothing at all while
// CUSTOM_HEALTH_BAR_ENABLE ("CHEALTHBARE") is below 1; nothing for the default id (case-sensitive
// test), else the item whose id equals the in-use id ignoring case (logged "Use healthbar: " +
// id), else the packaged item record, else nothing.
#include <memory>

#include "gameplay/cosmetics/CustomObjectCollection.h"
#include "gameplay/cosmetics/SelectedSkinResource.h"

class SelectedHealthBarResource : public SelectedSkinResource<SelectedHealthBarResource, ::HealthBarCollection> {
public:
    static constexpr const char* PACKAGED_COLLECTION = "healthbars/HealthBarResourceCollection";
    static constexpr const char* ITEMS_FOLDER = "healthbars/items/";
    // The asset name of the collection inside a downloaded bundle.
    static constexpr const char* COLLECTION_ASSET_NAME = "healthbarresourcecollection";
    // Where this kind's downloaded asset files go, under the persistent data folder.
    static constexpr const char* DOWNLOAD_FOLDER = "HealthBarAssets";

    // The collection in use; never unset once the singleton exists.
    std::shared_ptr<::HealthBarCollection> healthBarCollection;
    const std::shared_ptr<::HealthBarCollection>& HealthBarCollection() const { return healthBarCollection; }

    // Loads the health bar in use (see above). For the default choice it yields no
    // LoadedObjectResult, so the stage's own serves.
    engine::Routine GetCustomHealthBar() { return LoadInUse(); }

    // This kind's names, settings and profile keys.
    static const SkinKind& Kind();
    static constexpr auto kCollection = &SelectedHealthBarResource::healthBarCollection;
};
