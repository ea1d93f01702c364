#pragma once
// DownloadedBundleLoader: an object from an asset bundle downloaded from the cloud. A load
// fetches the bundle through the file downloader (its unexpired local copy, else a fresh
// download kept as that copy), opens it through the asset-bundle centre, and takes the first
// asset whose name contains the wanted name, case ignored, as the asked type (a template, a
// component of one, or a JSON data record). It passes on every item of the download.
//
// - URL or name empty: failure action, EmptyLoadResult.
// - The download fails: logs "Couldn't load pack <asset> : <url>", calls the failure action,
//   yields an EmptyLoadResult, then the error record (once, however often the download
//   reports it).
// - No matching asset (or one not of the asked kind): an EmptyLoadResult, no failure action.
// - Found: success action, LoadedObjectResult; at the next step the bundle is unloaded (the
//   loaded object stays usable) and the bundle result is passed on.
// Only the typed load exists: LoadObject throws std::logic_error("not implemented").
#include <memory>
#include <string>

#include "services/AssetLoader.h"

class DownloadedBundleLoader : public AssetLoader, public IBundleAssetLoader {
public:
    DownloadedBundleLoader(std::string url, std::string assetName)
        : url_(std::move(url)), assetName_(std::move(assetName)), state_(std::make_shared<State>()) {}

    using AssetLoader::Load;
    engine::Routine LoadObject(SuccessAction onSuccess, FailureAction onFailed) override;
    engine::Routine LoadAs(AssetRequest request, ResultAction onSuccess, FailureAction onFailed) override;

    // The file downloader holds an unexpired local copy of the address.
    bool IsAvailable() const override;
    const std::string& Url() const override { return url_; }
    const std::string& AssetName() const override { return assetName_; }
    // The bundle the last load opened; none before and once it was unloaded.
    std::shared_ptr<engine::AssetBundle> Bundle() const override;

private:
    struct State {
        std::shared_ptr<engine::AssetBundle> bundle;
    };
    static engine::Routine LoadSteps(std::string url, std::string assetName, std::shared_ptr<State> state,
                                     AssetRequest request, ResultAction onSuccess, FailureAction onFailed);
    std::string url_;
    std::string assetName_;
    std::shared_ptr<State> state_;
};
