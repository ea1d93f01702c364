#pragma once
// CloudAssetPrefetch: loads a cloud item's content straight from its bundle, and deletes the
// downloaded copy of it.
//
//   engine::Routine r = CloudAssetPrefetch::Download<TouchEffectCollection>(collection, "touchEffects",
//                                                                           url, onLoaded, onFailed);
//
// Download with an empty URL ends at once and calls neither action; otherwise it is a
// DownloadedBundleLoader's typed load of (url, asset name), every item passed on unchanged.
#include <memory>
#include <string>

#include "frame/core/ICloudAsset.h"
#include "services/DownloadedBundleLoader.h"

class CloudAssetPrefetch {
public:
    template <class T>
    static engine::Routine Download(const ICloudAsset& /*item*/, const std::string& assetName, const std::string& url,
                                    IAssetLoader::TypedSuccess<T> onSuccess, IAssetLoader::FailureAction onFailed) {
        if (url.empty()) return Nothing();
        return Pass(std::make_shared<DownloadedBundleLoader>(url, assetName),
                    AssetRequest::For<T>(), IAssetLoader::Typed<T>(std::move(onSuccess)), std::move(onFailed));
    }
    // Asks the file downloader to delete its copy of the item's cloud URL; the answer is not
    // looked at.
    static void DeleteDownloadedAsset(const ICloudAsset& item);

private:
    static engine::Routine Nothing();
    static engine::Routine Pass(std::shared_ptr<DownloadedBundleLoader> loader, AssetRequest request,
                                IAssetLoader::ResultAction onSuccess, IAssetLoader::FailureAction onFailed);
};
