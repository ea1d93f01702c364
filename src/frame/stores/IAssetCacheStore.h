#pragma once
// Download times of cached assets, by the asset's download address.
#include <string>

#include "frame/core/GameDateTime.h"

class IAssetCacheStore {
public:
    virtual ~IAssetCacheStore() = default;

    virtual bool IsExpired(const std::string& name) = 0;
    virtual bool IsExpired(const std::string& name, int hours) = 0;
    virtual void SetCachedTime(GameDateTime time, const std::string& name) = 0;
    // Forgets the stored time (the asset then counts as expired).
    virtual void DeleteCachedTime(const std::string& name) = 0;
};
