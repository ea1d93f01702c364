#pragma once
// Downloads of asset bundles by address into the persistent data folder, kept for the asset
// cache's expiry time.
#include <string>

#include "engine/core/Routine.h"

class IFileDownloaderClient {
public:
    virtual ~IFileDownloaderClient() = default;
    virtual engine::Routine DownloadBundle(const std::string& url, bool allowToCache) = 0;
    virtual bool IsCached(const std::string& url, bool allowToCache) = 0;
    virtual bool Delete(const std::string& url) = 0;
    virtual std::string GetLocalPath(const std::string& url) = 0;
};
