#pragma once
// SelectedTouchEffectResource: the touch effect skins and the one in use (SelectedSkinResource); lives
// across scenes. Its packaged collection is "toucheffects/TouchEffectResourceCollection", its items
// "toucheffects/items/" + id, its download URL setting TOUCH_EFFECT_CLOUD_URL ("TOUEU") and the
// collection's name in a downloaded bundle "toucheffectresourcecollection".
//
// GetCustomTouchEffect loads the touch effect in use for gameplay: nothing for the default id
// (case-sensitive test), else the item whose id equals the in-use id ignoring case (logged
// "Use touch effect: " + id), else the packaged item record, else nothing.
#include <memory>

#include "gameplay/cosmetics/CustomObjectCollection.h"
#include "gameplay/cosmetics/SelectedSkinResource.h"

class SelectedTouchEffectResource : public SelectedSkinResource<SelectedTouchEffectResource, ::TouchEffectCollection> {
public:
    static constexpr const char* PACKAGED_COLLECTION = "toucheffects/TouchEffectResourceCollection";
    static constexpr const char* ITEMS_FOLDER = "toucheffects/items/";
    // The asset name of the collection inside a downloaded bundle.
    static constexpr const char* COLLECTION_ASSET_NAME = "toucheffectresourcecollection";
    // Where this kind's downloaded asset files go, under the persistent data folder.
    static constexpr const char* DOWNLOAD_FOLDER = "TouchEffectAssets";

    // The collection in use; never unset once the singleton exists.
    std::shared_ptr<::TouchEffectCollection> touchEffectCollection;
    const std::shared_ptr<::TouchEffectCollection>& TouchEffectCollection() const { return touchEffectCollection; }

    // Loads the touch effect in use (see above). For the default choice it yields no
    // LoadedObjectResult, so the stage's own serves.
    engine::Routine GetCustomTouchEffect() { return LoadInUse(); }

    // This kind's names, settings and profile keys.
    static const SkinKind& Kind();
    static constexpr auto kCollection = &SelectedTouchEffectResource::touchEffectCollection;
};
