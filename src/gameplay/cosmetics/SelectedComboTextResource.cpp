/*
 * Supplies the table of names, settings and profile calls that sets combo texts apart from the
 * other skin kinds built on the same base.
 */
#include "gameplay/cosmetics/SelectedComboTextResource.h"

#include "frame/core/GameSettings.h"

const SkinKind& SelectedComboTextResource::Kind() {
    // Entries go by position, so their order matters. The closing nulls mean no "in use" log text
    // and no enabling setting.
    static const ::SkinKind kind{PACKAGED_COLLECTION,
                                 ITEMS_FOLDER,
                                 COLLECTION_ASSET_NAME,
                                 "ComboTextResourceCollection",
                                 "combo text",
                                 "DOWNLOAD COMBO TEXT: ",
                                 false,
                                 &GameSettings::COMBO_TEXT_CLOUD_URL,
                                 &IProfileStore::IsCustomComboTextInUse,
                                 &IProfileStore::GetInUseComboText,
                                 nullptr,
                                 nullptr};
    return kind;
}
