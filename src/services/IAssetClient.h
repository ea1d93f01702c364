#pragma once
// Downloads of files by address into a local path (not subject to the cloud-call switch).
#include <functional>
#include <string>

#include "engine/core/Routine.h"

class IAssetClient {
public:
    virtual ~IAssetClient() = default;
    // Callback form: starts at once on the host.
    virtual void Download(const std::string& fileUrl, const std::string& absoluteLocalFilePath,
                          std::function<void()> onSuccess, std::function<void()> onFailed,
                          std::function<void(float)> onProgress, bool allowToCache) = 0;
    // Routine form: the caller steps it; it hands out the items of HttpResults.h.
    virtual engine::Routine Download(const std::string& fileUrl, const std::string& absoluteLocalFilePath,
                                     bool allowToCache) = 0;
};
