#include "services/AssetClient.h"

#include <cstdint>
#include <vector>

#include "engine/WebRequest.h"
#include "frame/GameLog.h"
#include "frame/StoreRegistry.h"
#include "services/ApplicationClient.h"

AssetClient::AssetClient(ApplicationClient* host) : host_(host), files_(StoreRegistry::Instance->GetFileStore()) {}

void AssetClient::Download(const std::string& fileUrl, const std::string& absoluteLocalFilePath,
                           std::function<void()> onSuccess, std::function<void()> onFailed,
                           std::function<void(float)> onProgress, bool allowToCache) {
    if (!host_) return;
    host_->StartCoroutine(DownloadSteps(files_, fileUrl, absoluteLocalFilePath, std::move(onSuccess),
                                        std::move(onFailed), std::move(onProgress), allowToCache));
}

engine::Routine AssetClient::DownloadSteps(IFileStore* files, std::string url, std::string path,
                                           std::function<void()> onSuccess, std::function<void()> onFailed,
                                           std::function<void(float)> onProgress, bool allowToCache) {
    GameLog::Log("START TO DOWNLOAD FILE: " + url + ", " + (allowToCache ? "True" : "False"));
    if (allowToCache && files->Exists(path)) {
        GameLog::Log("LOAD FILE FROM CACHE: " + path);
        if (onSuccess) onSuccess();
        co_return;
    }
    auto request = engine::WebRequest::Get(url);
    auto operation = request->SendWebRequest();
    while (!operation->isDone()) {
        if (onProgress) onProgress(request->downloadProgress());
        co_yield nullptr;
    }
    auto fail = [&](const std::string& why) {
        GameLog::LogError(why);
        if (onFailed) onFailed();
    };
    if (request->result() != engine::WebRequest::Result::Success) {
        fail(request->error());
        co_return;
    }
    const std::string& body = request->data();
    if (body.empty()) {
        fail("Empty downloaded file!");
        co_return;
    }
    const std::vector<std::uint8_t> bytes(body.begin(), body.end());
    if (files->WriteBytes(path, bytes).empty()) {
        fail("Cannot write the downloaded file to " + path);
        co_return;
    }
    GameLog::Log("Downloaded file: " + std::to_string(bytes.size()));
    GameLog::Log("WRITE FILE TO: " + path);
    if (onSuccess) onSuccess();
}
