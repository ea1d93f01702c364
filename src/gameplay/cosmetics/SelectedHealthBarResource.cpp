/*
 * Supplies the table of names, settings and profile calls that sets health bars apart from the
 * other skin kinds built on the same base.
 */
#include "gameplay/cosmetics/SelectedHealthBarResource.h"

#include "frame/core/GameSettings.h"

const SkinKind& SelectedHealthBarResource::Kind() {
    // Unlike combo texts and count-downs, this kind fills the last two entries: the log text and
    // the setting that can switch custom bars off.
    static const ::SkinKind kind{PACKAGED_COLLECTION,
                                 ITEMS_FOLDER,
                                 COLLECTION_ASSET_NAME,
                                 "HealthBarResourceCollection",
                                 "health bar",
                                 "DOWNLOAD HEALTHBAR: ",
                                 true,
                                 &GameSettings::HEALTH_BAR_CLOUD_URL,
                                 &IProfileStore::IsCustomHealthBarInUse,
                                 &IProfileStore::GetInUseHealthBar,
                                 "Use healthbar: ",
                                 &GameSettings::CUSTOM_HEALTH_BAR_ENABLE};
    return kind;
}
