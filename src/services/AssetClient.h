#pragma once
// AssetClient: downloads a file by address into a local path through the file store. Sends
// no header and is not subject to the game's web-call switch.
#include <functional>
#include <string>

#include "engine/Object.h"
#include "engine/Routine.h"

class ApplicationClient;
class IFileStore;

class AssetClient {
public:
    explicit AssetClient(ApplicationClient* host);

    // Starts the download on the host at once. With allowToCache and a file already at the
    // path: onSuccess at once, no request. Otherwise fetches the address (progress 0..1 to
    // onProgress while it arrives), writes the bytes to the path and calls onSuccess. A failed
    // request, an empty answer or a failed write calls onFailed and leaves any earlier file
    // at the path as it was. onFailed and onProgress may be empty.
    void Download(const std::string& fileUrl, const std::string& absoluteLocalFilePath, std::function<void()> onSuccess,
                  std::function<void()> onFailed, std::function<void(float)> onProgress, bool allowToCache);

private:
    static engine::Routine DownloadSteps(IFileStore* files, std::string url, std::string path,
                                         std::function<void()> onSuccess, std::function<void()> onFailed,
                                         std::function<void(float)> onProgress, bool allowToCache);

    engine::Ref<ApplicationClient> host_;
    IFileStore* files_;
};
