#pragma once
// AssetCacheStore: the time an asset was cached, under "CachedAssetDataKey/" followed by
// the asset's address with everything but A-Z a-z 0-9 _ and "." removed. Times are UTC
// (callers pass the current UTC time) and aged against StoreClock::UtcNow().
#include <string>

#include "frame/stores/IAssetCacheStore.h"
#include "frame/stores/PrefsStore.h"

class AssetCacheStore : public PrefsStore, public IAssetCacheStore {
public:
    static constexpr const char* KEY_PREFIX = "CachedAssetDataKey/";

    // With the limit SONG_DATA_EXPIRE_HOURS.
    bool IsExpired(const std::string& name) override;
    // Nothing stored: expired. A stored text that cannot be read: expired (fetch again).
    // Otherwise expired when strictly more than `hours` have passed. Writes
    // "Cache asset time: <text>, <hours>" to the engine log before answering.
    bool IsExpired(const std::string& name, int hours) override;
    void SetCachedTime(GameDateTime time, const std::string& name) override;
    void DeleteCachedTime(const std::string& name) override;

    static std::string Key(const std::string& name);
};
