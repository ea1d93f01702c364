/*
 * Creates the save layer's stores on demand: each getter names the concrete class for its slot,
 * and Slot builds it on the first call. Callers receive plain interface pointers, which the
 * registry keeps owning, so they must not delete them.
 */
#include "frame/stores/StoreRegistry.h"

#include "frame/stores/AchievementStore.h"
#include "frame/stores/AdsBannerStore.h"
#include "frame/stores/AssetCacheStore.h"
#include "frame/stores/ChallengeStore.h"
#include "frame/stores/FileStore.h"
#include "frame/stores/GameIntroStore.h"
#include "frame/stores/ProfileStore.h"

// Never destroyed: stores handed out stay valid until the process ends, also for code that
// runs during static destruction.
StoreRegistry& StoreRegistry::Get() {
    static StoreRegistry* const registry = new StoreRegistry();
    return *registry;
}

namespace {
// Interface is deduced from the slot, so a getter spells out only Concrete. If the constructor
// throws, the slot stays null and the next request tries again.
template <class Concrete, class Interface>
Interface* Slot(std::unique_ptr<Interface>& slot) {
    if (!slot) slot = std::make_unique<Concrete>();
    return slot.get();
}
}  // namespace

IChallengeStore* StoreRegistry::GetChallengeStore() { return Slot<ChallengeStore>(challengeStore_); }
IAchievementStore* StoreRegistry::GetAchievementStore() { return Slot<AchievementStore>(achievementStore_); }
IAdsBannerStore* StoreRegistry::GetAdsBannerStore() { return Slot<AdsBannerStore>(adsBannerStore_); }
IProfileStore* StoreRegistry::GetProfileStore() { return Slot<ProfileStore>(profileStore_); }
IAssetCacheStore* StoreRegistry::GetAssetCacheStore() { return Slot<AssetCacheStore>(assetCacheStore_); }
IFileStore* StoreRegistry::GetFileStore() { return Slot<FileStore>(fileStore_); }
IGameIntroStore* StoreRegistry::GetGameIntroStore() { return Slot<GameIntroStore>(gameIntroStore_); }
