/*
 * Supplies the table of names, settings and profile calls that sets count-downs apart from the
 * other skin kinds built on the same base.
 */
#include "gameplay/cosmetics/SelectedCountDownStartGameResource.h"

#include "frame/core/GameSettings.h"

const SkinKind& SelectedCountDownStartGameResource::Kind() {
    // Built once, on the first call. The URL setting goes in by address, so the table holds no
    // copy of its value from that moment.
    static const ::SkinKind kind{PACKAGED_COLLECTION,
                                 ITEMS_FOLDER,
                                 COLLECTION_ASSET_NAME,
                                 "CountDownStartGameResourceCollection",
                                 "count-down",
                                 "DOWNLOAD COUNT DOWN: ",
                                 false,
                                 &GameSettings::COUNT_DOWN_CLOUD_URL,
                                 &IProfileStore::IsCustomCountDownInUse,
                                 &IProfileStore::GetInUseCountDown,
                                 nullptr,
                                 nullptr};
    return kind;
}
