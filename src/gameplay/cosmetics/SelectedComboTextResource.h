#pragma once
// SelectedComboTextResource: the combo text skins and the one in use (SelectedSkinResource); lives
// across scenes. Its packaged collection is "combotexts/ComboTextResourceCollection", its items
// "combotexts/items/" + id, its download URL setting COMBO_TEXT_CLOUD_URL ("CBTCU") and the
// collection's name in a downloaded bundle "combotextresourcecollection".
//
// GetCustomComboText loads the combo text in use for gameplay: nothing for the default id
// (case-sensitive test), else the item whose id equals the in-use id ignoring case, else
// the packaged item record, else nothing.
#include <memory>

#include "gameplay/cosmetics/CustomObjectCollection.h"
#include "gameplay/cosmetics/SelectedSkinResource.h"

class SelectedComboTextResource : public SelectedSkinResource<SelectedComboTextResource, ::ComboTextCollection> {
public:
    static constexpr const char* PACKAGED_COLLECTION = "combotexts/ComboTextResourceCollection";
    static constexpr const char* ITEMS_FOLDER = "combotexts/items/";
    // The asset name of the collection inside a downloaded bundle.
    static constexpr const char* COLLECTION_ASSET_NAME = "combotextresourcecollection";
    // Where this kind's downloaded asset files go, under the persistent data folder.
    static constexpr const char* DOWNLOAD_FOLDER = "ComboTextAssets";

    // The collection in use; never unset once the singleton exists.
    std::shared_ptr<::ComboTextCollection> comboTextCollection;
    const std::shared_ptr<::ComboTextCollection>& ComboTextCollection() const { return comboTextCollection; }

    // Loads the combo text in use (see above). For the default choice it yields no
    // LoadedObjectResult, so the stage's own serves.
    engine::Routine GetCustomComboText() { return LoadInUse(); }

    // This kind's names, settings and profile keys.
    static const SkinKind& Kind();
    static constexpr auto kCollection = &SelectedComboTextResource::comboTextCollection;
};
