#pragma once
// FileDownloaderClient: downloads asset bundles by address into the persistent data folder,
// at the address's path (GetLocalPath), and opens them through AssetBundleCenter. A copy is
// used while AssetCacheStore says the address has not expired (SONG_DATA_EXPIRE_HOURS,
// "NHEXSONG"). Not subject to the cloud-call switch.
//
// The address's path must be a safe relative path (PathSafety): an address whose path could
// leave the data folder ("/a/../../x") has no local path; DownloadBundle then gives one
// HttpErrorResult and sends nothing, IsCached and Delete give false.
#include <string>

#include "services/IFileDownloaderClient.h"
#include "services/ServiceClient.h"

class IFileStore;
class IAssetCacheStore;

class FileDownloaderClient : public ServiceClient, public IFileDownloaderClient {
public:
    explicit FileDownloaderClient(engine::Component* host);

    // A usable copy (allowToCache, not expired, file present): one BundleResult of it, then
    // the end. Otherwise each item of the request goes out twice, first as this client makes
    // it, then as the request gave it: progress as it is; a 2xx response with bytes is
    // written with its UTC time and opened (without allowToCache: opened from memory, nothing
    // written), and goes out first as a BundleResult. A status outside 200-299
    // ("HTTP <code>"), an empty body ("Empty downloaded file!") or a failed write becomes an
    // HttpErrorResult, both times, writing nothing and storing no time. A body that does not open as a bundle is not kept: its file and
    // time are removed and the BundleResult holds none, so the next call fetches again. A
    // usable copy that no longer opens is dropped the same way.
    engine::Routine DownloadBundle(const std::string& url, bool allowToCache) override;
    // False when the address has expired (no time counts as expired) or has no local path;
    // otherwise allowToCache and whether the file exists.
    bool IsCached(const std::string& url, bool allowToCache) override;
    // An empty address gives true; an address with no local path or no file false; otherwise
    // the file is deleted and true.
    bool Delete(const std::string& url) override;
    // The persistent data folder followed by the address's path ("/a/b.bundle"); empty for an
    // address whose path is not a safe relative path.
    std::string GetLocalPath(const std::string& url) override;

    // The path part of an address: from the first "/" after "scheme://host" up to "?" or "#"
    // ("" when there is none).
    static std::string UrlPath(const std::string& url);

private:
    static engine::Routine DownloadSteps(engine::Routine request, IFileStore* files, IAssetCacheStore* times,
                                         std::string url, std::string path, bool allowToCache, bool usableCopy);

    IFileStore* files_;
    IAssetCacheStore* times_;
};
