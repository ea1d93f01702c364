#pragma once
// StoreRegistry: the one registry through which the game reaches the save layer's stores.
// Each getter creates its store on first request and hands out that same store for the
// rest of the run; a store is never replaced or dropped. The flag store has a slot but no
// getter, so it stays empty.
//
//   StoreRegistry::Instance->GetProfileStore()->GetPlayerName();
#include <memory>

#include "frame/stores/IAchievementStore.h"
#include "frame/stores/IAdsBannerStore.h"
#include "frame/stores/IAssetCacheStore.h"
#include "frame/stores/IChallengeStore.h"
#include "frame/stores/IFileStore.h"
#include "frame/stores/IFlagStore.h"
#include "frame/stores/IGameIntroStore.h"
#include "frame/stores/IProfileStore.h"

class StoreRegistry {
public:
    // The class-wide registry, reached as StoreRegistry::Instance->...; the registry is
    // made on first use (whatever the order of static initialisation) and lives until the
    // process ends.
    struct InstanceHandle {
        StoreRegistry* operator->() const { return &Get(); }
        StoreRegistry& operator*() const { return Get(); }
        StoreRegistry* get() const { return &Get(); }
    };
    static constexpr InstanceHandle Instance{};

    IChallengeStore* GetChallengeStore();
    IAchievementStore* GetAchievementStore();
    IAdsBannerStore* GetAdsBannerStore();
    IProfileStore* GetProfileStore();
    IAssetCacheStore* GetAssetCacheStore();
    IFileStore* GetFileStore();
    IGameIntroStore* GetGameIntroStore();

    StoreRegistry(const StoreRegistry&) = delete;
    StoreRegistry& operator=(const StoreRegistry&) = delete;

private:
    StoreRegistry() = default;
    static StoreRegistry& Get();

    // The eight slots, in their order.
    std::unique_ptr<IChallengeStore> challengeStore_;
    std::unique_ptr<IAchievementStore> achievementStore_;
    std::unique_ptr<IAdsBannerStore> adsBannerStore_;
    std::unique_ptr<IProfileStore> profileStore_;
    std::unique_ptr<IAssetCacheStore> assetCacheStore_;
    std::unique_ptr<IFileStore> fileStore_;
    std::unique_ptr<IGameIntroStore> gameIntroStore_;
    std::unique_ptr<IFlagStore> flagStore_;
};
