/*
 * Downloads files into the file store in two forms, one reporting through callbacks and one
 * through yielded items. Both step the request routine by hand, tell its items apart by type
 * (progress, response or error) and give a response to DownloadItems::StoreResponse, whose result
 * decides between success and failure. The step functions are static and own their arguments, so a
 * running download uses the file store but not this client.
 */
#include "services/AssetClient.h"

#include <cstdint>
#include <vector>

#include "frame/core/GameLog.h"
#include "frame/stores/IFileStore.h"
#include "frame/stores/StoreRegistry.h"
#include "services/DownloadItems.h"

// The store pointer is fetched once, so the registry must be ready before a client is made, and a
// store registered later is not picked up.
AssetClient::AssetClient(engine::Component* host)
    : ServiceClient(host), files_(StoreRegistry::Instance->GetFileStore()) {}

void AssetClient::Download(const std::string& fileUrl, const std::string& absoluteLocalFilePath,
                           std::function<void()> onSuccess, std::function<void()> onFailed,
                           std::function<void(float)> onProgress, bool allowToCache) {
    GameLog::Log("START TO DOWNLOAD FILE: " + fileUrl + ", " + (allowToCache ? "True" : "False"));
    // On a cache hit onSuccess runs inside this call, before Download returns, so the caller's
    // state must already be ready for it.
    if (allowToCache && files_->Exists(absoluteLocalFilePath)) {
        GameLog::Log("LOAD FILE FROM CACHE: " + absoluteLocalFilePath);
        if (onSuccess) onSuccess();
        return;
    }
    Start(CallbackSteps(httpClient_->Get(fileUrl), files_, absoluteLocalFilePath, std::move(onSuccess),
                        std::move(onFailed), std::move(onProgress)));
}

// The strings and callbacks are taken by value because a coroutine outlives the call that made it;
// reference parameters could dangle after the first suspension.
engine::Routine AssetClient::CallbackSteps(engine::Routine request, IFileStore* files, std::string path,
                                           std::function<void()> onSuccess, std::function<void()> onFailed,
                                           std::function<void(float)> onProgress) {
    while (request.MoveNext()) {
        if (const auto* progress = request.Current<HttpProgressResult>()) {
            if (onProgress) onProgress(progress->Progress());
        } else if (const auto* response = request.Current<HttpResponseResult>()) {
            const auto stored = DownloadItems::StoreResponse(*files, *response, path);
            // Despite its name, this holds the failure: it is empty when the bytes were written.
            if (stored) {
                GameLog::LogError(stored->Message());
                if (onFailed) onFailed();
            } else {
                GameLog::Log("Downloaded file: " + std::to_string(response->Data().size()));
                GameLog::Log("WRITE FILE TO: " + path);
                if (onSuccess) onSuccess();
            }
        } else if (const auto* error = request.Current<HttpErrorResult>()) {
            GameLog::Log(error->Message());
            if (onFailed) onFailed();
        }
        // Each step yields once, either the operation the request is waiting for or a single
        // frame, so the loop does not spin while the request is pending.
        if (auto operation = PendingOperation(request))
            co_yield operation;
        else
            co_yield nullptr;
    }
}

// This is a plain function, not a coroutine: the references are copied into the by-value
// parameters of DownloadSteps before it returns.
engine::Routine AssetClient::Download(const std::string& fileUrl, const std::string& absoluteLocalFilePath,
                                      bool allowToCache) {
    // The request routine sends nothing before its first step, so a cached file costs none.
    return DownloadSteps(httpClient_->Get(fileUrl), files_, fileUrl, absoluteLocalFilePath, allowToCache);
}

engine::Routine AssetClient::DownloadSteps(engine::Routine request, IFileStore* files, std::string url,
                                           std::string path, bool allowToCache) {
    GameLog::Log("START TO DOWNLOAD FILE: " + url + ", " + path);
    if (allowToCache && files->Exists(path)) {
        std::string text;
        try {
            text = files->ReadText(path);
        } catch (const std::exception& e) {
            GameLog::LogError(e.what());
            text.clear();
        }
        // The division drops the fraction: 3,500,000 bytes are logged as 3 MB, and anything below
        // 1,048,576 bytes as 0 MB.
        GameLog::Log("LOAD FILE FROM CACHE: size :  " + std::to_string(text.size() / 1048576) + " MB" + path);
        co_yield HttpResponseResult(std::move(text), true, 0);
        co_return;
    }
    while (request.MoveNext()) {
        // Each item goes out twice. A response this client turns into a failure goes out as
        // that failure both times, so that no consumer mistakes an error page for the file.
        std::any item = DownloadItems::Copy(request);
        if (const auto* response = request.Current<HttpResponseResult>()) {
            if (auto failure = DownloadItems::StoreResponse(*files, *response, path)) {
                // Of the store failures, only the empty body is logged here; the others reach the
                // consumer just as the yielded item.
                if (failure->Message() == DownloadItems::EMPTY_FILE) GameLog::LogError("Empty downloaded file: " + url);
                item = *failure;
            } else {
                GameLog::Log("Downloaded file: " + std::to_string(response->Data().size() / 1048576) + " MB");
                GameLog::Log("WRITE FILE TO: " + path);
            }
        } else if (const auto* error = request.Current<HttpErrorResult>()) {
            GameLog::LogError(error->Message());
        }
        // A pending operation is a wait, not a result, so it is passed on once and skips the
        // double yield below.
        if (auto operation = PendingOperation(request)) {
            co_yield operation;
            continue;
        }
        // The item is yielded as an lvalue, not moved, because the second yield still needs its
        // content.
        co_yield item;
        co_yield item;
    }
}
