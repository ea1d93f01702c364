/*
 * Supplies the non-template routines behind Download, one that ends at once and one that runs a
 * DownloadedBundleLoader, and forwards deletions to the file downloader.
 */
#include "services/CloudAssetPrefetch.h"

#include "services/ApplicationClient.h"
#include "services/IFileDownloaderClient.h"

void CloudAssetPrefetch::DeleteDownloadedAsset(const ICloudAsset& item) {
    if (IFileDownloaderClient* files = ApplicationClient::Instance()->FileDownloaderClient())
        (void)files->Delete(item.CloudAssetUrl());
}

// The co_return makes this a coroutine, so Download can return a real routine that finishes
// without yielding an item.
engine::Routine CloudAssetPrefetch::Nothing() { co_return; }

engine::Routine CloudAssetPrefetch::Pass(std::shared_ptr<DownloadedBundleLoader> loader, AssetRequest request,
                                         IAssetLoader::ResultAction onSuccess, IAssetLoader::FailureAction onFailed) {
    // The load keeps what it needs: the loader itself may go.
    return PassOnItems(loader->LoadAs(std::move(request), std::move(onSuccess), std::move(onFailed)));
}
