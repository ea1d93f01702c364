#pragma once
// AssetClient: downloads a file by address into a local path through the file store, with
// IHttpClient::Get (no header, no query). Not subject to the cloud-call switch.
#include <functional>
#include <string>

#include "services/IAssetClient.h"
#include "services/ServiceClient.h"

class IFileStore;

class AssetClient : public ServiceClient, public IAssetClient {
public:
    explicit AssetClient(engine::Component* host);

    // Starts the download on the host at once. With allowToCache and a file already at the
    // path: onSuccess at once, no request. Otherwise fetches the address (progress 0..1 to
    // onProgress while it arrives), writes the bytes to the path and calls onSuccess. No
    // answer, an answer with a status outside 200-299, an empty answer or a failed write calls
    // onFailed and leaves any earlier file at the path as it was. onFailed and onProgress may
    // be empty.
    void Download(const std::string& fileUrl, const std::string& absoluteLocalFilePath, std::function<void()> onSuccess,
                  std::function<void()> onFailed, std::function<void(float)> onProgress, bool allowToCache) override;

    // Routine form. With allowToCache and a file at the path: one HttpResponseResult of the
    // file (IsFromCache), then the end. Otherwise every item of the request is handed out
    // twice: progress as it is; a response with bytes and a 2xx status is written to the path
    // and handed out as it is; a status outside 200-299 becomes HttpErrorResult
    // "HTTP <code>", an empty body "Empty downloaded file!", a failed write "Cannot write the
    // downloaded file" (none of them writes anything), and a connection error stays one.
    engine::Routine Download(const std::string& fileUrl, const std::string& absoluteLocalFilePath,
                             bool allowToCache) override;


private:
    static engine::Routine CallbackSteps(engine::Routine request, IFileStore* files, std::string path,
                                         std::function<void()> onSuccess, std::function<void()> onFailed,
                                         std::function<void(float)> onProgress);
    static engine::Routine DownloadSteps(engine::Routine request, IFileStore* files, std::string url, std::string path,
                                         bool allowToCache);

    IFileStore* files_;
};
