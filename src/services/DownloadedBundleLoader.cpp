/*
 * Loads one asset out of a downloaded bundle by stepping through the file downloader's routine and
 * translating its items. LoadAs starts LoadSteps, which adds the load results and passes the
 * download's own items on. The opened bundle is kept in a State shared between the loader and the
 * running routine, which is how Bundle can return it during the load.
 */
#include "services/DownloadedBundleLoader.h"

#include <stdexcept>

#include "engine/scene/AssetBundle.h"
#include "frame/core/GameLog.h"
#include "services/ApplicationClient.h"
#include "services/DownloadItems.h"
#include "services/HttpResults.h"
#include "services/IFileDownloaderClient.h"

namespace {

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

}  // namespace

bool DownloadedBundleLoader::IsAvailable() const {
    if (url_.empty()) return false;
    IFileDownloaderClient* files = ApplicationClient::Instance()->FileDownloaderClient();
    return files && files->IsCached(url_, true);
}

std::shared_ptr<engine::AssetBundle> DownloadedBundleLoader::Bundle() const {
    // Drops a bundle that was unloaded elsewhere, so callers get null instead of a closed bundle.
    if (state_->bundle && state_->bundle->isUnloaded()) state_->bundle.reset();
    return state_->bundle;
}

engine::Routine DownloadedBundleLoader::LoadObject(SuccessAction, FailureAction) {
    throw std::logic_error("not implemented");
}

engine::Routine DownloadedBundleLoader::LoadAs(AssetRequest request, ResultAction onSuccess, FailureAction onFailed) {
    // LoadSteps is static and takes its arguments by value, so the coroutine owns copies of the
    // strings and a share of the state. It can go on running after this loader is destroyed.
    return LoadSteps(url_, assetName_, state_, std::move(request), std::move(onSuccess), std::move(onFailed));
}

engine::Routine DownloadedBundleLoader::LoadSteps(std::string url, std::string assetName, std::shared_ptr<State> state,
                                                  AssetRequest request, ResultAction onSuccess,
                                                  FailureAction onFailed) {
    if (url.empty() || assetName.empty()) {
        if (onFailed) onFailed();
        co_yield EmptyLoadResult{};
        co_return;
    }
    IFileDownloaderClient* files = ApplicationClient::Instance()->FileDownloaderClient();
    if (!files) {
        GameLog::LogError("Couldn't load pack " + assetName + " : " + url);
        if (onFailed) onFailed();
        co_yield EmptyLoadResult{};
        co_return;
    }
    engine::Routine download = files->DownloadBundle(url, true);
    bool failed = false;
    while (download.MoveNext()) {
        if (const auto* opened = download.Current<BundleResult>()) {
            // Copied because Current points at the download's present item, while this copy is
            // still needed after several yields.
            const BundleResult passed = *opened;
            std::shared_ptr<engine::AssetBundle> bundle = passed.Bundle();
            state->bundle = bundle;
            std::shared_ptr<LoadedObjectResult> found;
            if (bundle) {
                GameLog::Log(Joined(bundle->GetAllAssetNames()));
                const std::string name = FindBundleAssetName(*bundle, assetName);
                if (!name.empty()) found = request.FromBundle(*bundle, name);
            }
            // A missing bundle, no matching name and an asset of the wrong type all end up here,
            // without the failure action.
            if (!found) {
                co_yield EmptyLoadResult{};
            } else {
                if (onSuccess) onSuccess(*found);
                LoadedObjectResult result = *found;
                co_yield std::move(result);
            }
            // The objects taken from it are the caller's; the bundle itself is closed.
            if (bundle) bundle->Unload(false);
            state->bundle.reset();
            co_yield passed;
            continue;
        }
        if (const auto* error = download.Current<HttpErrorResult>()) {
            const HttpErrorResult passed = *error;
            // The downloader hands a failure out twice; it is one failure of this load.
            if (!failed) {
                // Set on the first error, so the log line, the failure action and the empty result
                // come once, while each error record is still passed on.
                failed = true;
                GameLog::LogError("Couldn't load pack " + assetName + " : " + url);
                if (onFailed) onFailed();
                co_yield EmptyLoadResult{};
            }
            co_yield passed;
            continue;
        }
        if (download.currentKind() == engine::WaitKind::Async) {
            // Yields the download's own operation, so whoever runs this routine waits for the same
            // work.
            std::shared_ptr<engine::AsyncOperation> operation = download.handle().promise().operation;
            co_yield operation;
            continue;
        }
        // A step that carries no item becomes a null yield, so the caller still gets one step for
        // it.
        std::any item = DownloadItems::Copy(download);
        if (item.has_value())
            co_yield std::move(item);
        else
            co_yield nullptr;
    }
}
