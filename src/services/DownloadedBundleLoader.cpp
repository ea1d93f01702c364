#include "services/DownloadedBundleLoader.h"

#include "services/ApplicationClient.h"
#include "services/IFileDownloaderClient.h"

bool DownloadedBundleLoader::IsAvailable() const {
    if (url_.empty()) return false;
    IFileDownloaderClient* files = ApplicationClient::Instance()->FileDownloaderClient();
    return files && files->IsCached(url_, true);
}

engine::Routine DownloadedBundleLoader::LoadObject(SuccessAction /*onSuccess*/, FailureAction onFailed) {
    return LoadSteps(std::move(onFailed));
}

engine::Routine DownloadedBundleLoader::LoadSteps(FailureAction onFailed) {
    if (onFailed) onFailed();
    co_yield EmptyLoadResult{};
}
