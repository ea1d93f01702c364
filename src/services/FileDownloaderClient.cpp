/*
 * Turns a bundle address into a path below the data folder, then serves the bundle from a stored
 * copy or from a fresh request. The file store and the time store work as a pair: a copy counts
 * when its time has not expired and its file is present. DownloadBundle decides at the call
 * whether such a copy exists, and DownloadSteps then yields the items one by one. Both ways of
 * opening a stored file go through OpenOrDrop, which clears file and time together when the bundle
 * does not open.
 */
#include "services/FileDownloaderClient.h"

#include "engine/platform/Application.h"
#include "engine/scene/AssetBundle.h"
#include "frame/core/GameLog.h"
#include "frame/stores/IAssetCacheStore.h"
#include "frame/stores/IFileStore.h"
#include "frame/core/PathSafety.h"
#include "frame/stores/StoreClock.h"
#include "frame/stores/StoreRegistry.h"
#include "services/AssetBundleCenter.h"
#include "services/DownloadItems.h"

namespace {

// Opens the file through the centre; a file that does not open is removed with its time.
std::shared_ptr<engine::AssetBundle> OpenOrDrop(IFileStore& files, IAssetCacheStore& times, const std::string& url,
                                                const std::string& path) {
    // Deleting the time along with the file makes the address count as expired, so a broken copy
    // is not tried again.
    auto bundle = AssetBundleCenter::Instance()->LoadLocalAssetBundle(path, false);
    if (!bundle) {
        GameLog::LogError("Not an asset bundle: " + url);
        files.Delete(path);
        times.DeleteCachedTime(url);
    }
    return bundle;
}

}  // namespace

FileDownloaderClient::FileDownloaderClient(engine::Component* host)
    : ServiceClient(host), files_(StoreRegistry::Instance->GetFileStore()),
      times_(StoreRegistry::Instance->GetAssetCacheStore()) {}

std::string FileDownloaderClient::UrlPath(const std::string& url) {
    const auto scheme = url.find("://");
    const size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
    const size_t end = url.find_first_of("?#", hostStart);
    const size_t slash = url.find('/', hostStart);
    if (slash == std::string::npos || (end != std::string::npos && slash > end)) return "";
    return url.substr(slash, end == std::string::npos ? std::string::npos : end - slash);
}

std::string FileDownloaderClient::GetLocalPath(const std::string& url) {
    const std::string path = UrlPath(url);
    // The path comes from a remote address: it names a file below the data folder or nothing.
    if (path.empty() || !PathSafety::IsSafeRelativePath(path)) return "";
    return engine::Application::persistentDataPath() + path;
}

// The path is tested first, so a refused address never reaches the stores.
bool FileDownloaderClient::IsCached(const std::string& url, bool allowToCache) {
    const std::string path = GetLocalPath(url);
    if (path.empty() || times_->IsExpired(url)) return false;
    return allowToCache && files_->Exists(path);
}

bool FileDownloaderClient::Delete(const std::string& url) {
    GameLog::Log("Delete file from url: " + url);
    if (url.empty()) return true;
    const std::string path = GetLocalPath(url);
    if (path.empty()) {
        GameLog::LogError("Refused local path for " + url);
        return false;
    }
    // An exception from the file store is logged and becomes false. The stored time stays, but a
    // time without a file is no copy, since IsCached and DownloadBundle also test that the file
    // exists.
    try {
        if (!files_->Exists(path)) return false;
        GameLog::Log("Deleted!!!");
        files_->Delete(path);
        return true;
    } catch (const std::exception& e) {
        GameLog::LogError(e.what());
        return false;
    }
}

engine::Routine FileDownloaderClient::DownloadBundle(const std::string& url, bool allowToCache) {
    const std::string path = GetLocalPath(url);
    // Settled when the routine is made, not when it is first advanced; a file that changes in
    // between is not noticed here.
    const bool usable = !path.empty() && !times_->IsExpired(url) && files_->Exists(path);
    return DownloadSteps(httpClient_->Get(url), files_, times_, url, path, allowToCache, usable);
}

// A static coroutine that takes its strings by value: it outlives the call that made it, so it
// must not refer to the caller's arguments or to the client. The two stores must outlive it.
engine::Routine FileDownloaderClient::DownloadSteps(engine::Routine request, IFileStore* files,
                                                    IAssetCacheStore* times, std::string url, std::string path,
                                                    bool allowToCache, bool usableCopy) {
    if (path.empty()) {
        GameLog::LogError("Refused local path for " + url);
        co_yield HttpErrorResult("Refused local path for the download");
        co_return;
    }
    if (allowToCache && usableCopy) {
        co_yield BundleResult(OpenOrDrop(*files, *times, url, path));
        co_return;
    }
    while (request.MoveNext()) {
        // Each item goes out twice: first as this client makes it, then as the request gave
        // it, except that a failure goes out as that failure both times (an error page must
        // not reach a consumer as a response).
        std::any first = DownloadItems::Copy(request);
        std::any second = first;
        // With allowToCache the response is checked and written, otherwise only checked; either
        // way a returned failure means there is nothing to open.
        if (const auto* response = request.Current<HttpResponseResult>()) {
            auto failure = allowToCache ? DownloadItems::StoreResponse(*files, *response, path)
                                        : DownloadItems::Check(*response);
            if (failure) {
                if (failure->Message() == DownloadItems::EMPTY_FILE) GameLog::LogError("Empty downloaded file: " + url);
                GameLog::LogError(failure->Message());
                first = second = *failure;
            } else if (allowToCache) {
                // The time is stored before the open because OpenOrDrop removes it again for a
                // body that is no bundle. In the other order such a body would leave a time
                // without a file.
                times->SetCachedTime(StoreClock::UtcNow(), url);
                GameLog::Log("WRITE FILE TO: " + path);
                first = BundleResult(OpenOrDrop(*files, *times, url, path));
            } else {
                // Not kept: the bytes are opened where they are.
                const auto data = response->Data();
                first = BundleResult(engine::AssetBundle::LoadFromMemory(std::string(data.begin(), data.end()), url));
            }
        } else if (const auto* error = request.Current<HttpErrorResult>()) {
            GameLog::LogError(error->Message());
        }
        // An operation to wait on goes out once, unlike the other items, so the consumer does not
        // wait on it twice.
        if (auto operation = PendingOperation(request)) {
            co_yield operation;
            continue;
        }
        co_yield first;
        co_yield second;
    }
}
