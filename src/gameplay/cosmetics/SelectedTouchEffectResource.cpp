/*
 * Supplies the one fixed record from which the shared skin base takes the names, URL setting and
 * profile calls for touch effects.
 */
#include "gameplay/cosmetics/SelectedTouchEffectResource.h"

#include "frame/core/GameSettings.h"

const SkinKind& SelectedTouchEffectResource::Kind() {
    // Values match SkinKind's fields by position; the URL setting is held by address, so each
    // download reads its current text.
    static const ::SkinKind kind{PACKAGED_COLLECTION,
                                 ITEMS_FOLDER,
                                 COLLECTION_ASSET_NAME,
                                 "TouchEffectResourceCollection",
                                 "touch effect",
                                 "DOWNLOAD TOUCH EFFECT: ",
                                 true,
                                 &GameSettings::TOUCH_EFFECT_CLOUD_URL,
                                 &IProfileStore::IsCustomTouchEffectInUse,
                                 &IProfileStore::GetInUseTouchEffect,
                                 "Use touch effect: ",
                                 nullptr};
    return kind;
}
