/*
 * Shows a picture from a stored copy or a download, and stores what it downloads when given a
 * path. Both entry points take a new generation number and start a routine that carries it; Show
 * and Hide ignore any number that is no longer the latest. The local routine falls back to the
 * download routine when its copy does not decode. The routines hold the loader by Ref and look it
 * up again after waiting, since it may have been destroyed meanwhile.
 */
#include "services/ImageLoader.h"

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/UI.h"
#include "engine/net/WebRequest.h"
#include "frame/core/GameLog.h"
#include "frame/stores/IAssetCacheStore.h"
#include "frame/stores/IFileStore.h"
#include "frame/core/RoutineRunner.h"
#include "frame/stores/StoreClock.h"
#include "frame/stores/StoreRegistry.h"

void ImageLoader::LoadFromUrl(const std::string& url, const std::string& localFilePath, int cacheHours) {
    IFileStore* files = StoreRegistry::Instance->GetFileStore();
    // Raised before the empty-address check, so that hiding also overtakes a running load. If load
    // 1 is still under way when load 2 starts, generation_ is 2 and load 1's Show(1) changes
    // nothing.
    const int generation = ++generation_;
    if (url.empty()) {
        Hide(generation);
        return;
    }
    // The caller's hours only switch the cache on; the asset cache's own limit decides.
    const bool expired = cacheHours < 1 || StoreRegistry::Instance->GetAssetCacheStore()->IsExpired(url);
    if (!localFilePath.empty() && files->Exists(localFilePath) && !expired)
        RoutineRunner::Start(LocalSteps(this, generation, url, localFilePath));
    else
        RoutineRunner::Start(DownloadSteps(this, generation, url, localFilePath));
}

void ImageLoader::LoadFromUrlWithoutCache(const std::string& url) {
    const int generation = ++generation_;
    if (url.empty()) {
        Hide(generation);
        return;
    }
    RoutineRunner::Start(DownloadSteps(this, generation, url, ""));
}

void ImageLoader::SetBackgroundColor(float r, float g, float b, float a) {
    if (auto* image = rawImage.get()) image->color = engine::Color(r, g, b, a);
}

// The object is shown even when no raw image is set; false means only that a newer load has taken
// over.
bool ImageLoader::Show(int generation, std::shared_ptr<engine::Texture2D> texture) {
    if (generation != generation_) return false;
    gameObject()->SetActive(true);
    if (auto* image = rawImage.get()) image->texture = std::move(texture);
    return true;
}

// The same check keeps a late failure of an old load from hiding the picture of a newer one.
void ImageLoader::Hide(int generation) {
    if (generation == generation_) gameObject()->SetActive(false);
}

engine::Routine ImageLoader::LocalSteps(engine::Ref<ImageLoader> self, int generation, std::string url,
                                        std::string path) {
    std::string bytes;
    try {
        // If reading throws, bytes stays empty and the routine goes on to the decoder; a missing
        // texture there leads to the download.
        const auto stored = StoreRegistry::Instance->GetFileStore()->ReadBytes(path);
        bytes.assign(stored.begin(), stored.end());
    } catch (const std::exception& e) {
        GameLog::LogError(e.what());
    }
    // Decoded on a decoder thread, so a damaged copy cannot hold up the frame.
    auto decode = engine::Texture2D::DecodeImageAsync(std::move(bytes), path);
    co_yield decode;
    if (!decode->texture) {
        // The fallback keeps the same generation and path, so a newer load still wins and a good
        // download overwrites the damaged copy.
        GameLog::LogError("ImageLoader: " + path + ": " + decode->error);
        // A damaged copy would otherwise be shown (as nothing) until it expires: fetch again.
        co_yield DownloadSteps(self, generation, url, path);
        co_return;
    }
    if (auto* loader = self.get()) loader->Show(generation, decode->texture);
    // Handed out only when the local copy decoded; the download routine ends without a value.
    co_yield engine::RoutineValue<bool>{true};
}

engine::Routine ImageLoader::DownloadSteps(engine::Ref<ImageLoader> self, int generation, std::string url,
                                           std::string path) {
    auto request = engine::WebRequest::GetTexture(url);
    co_yield request->SendWebRequest();
    ImageLoader* loader = self.get();
    if (!loader) co_return;
    const long status = request->responseCode();
    // An error page can arrive as a completed request, so status and texture are checked too. The
    // logged address is cut at the first ? or #, which keeps query values out of the log.
    if (request->result() != engine::WebRequest::Result::Success || status < 200 || status >= 300 ||
        !request->texture()) {
        // No answer, an error page or bytes that are no image: nothing to show or keep.
        GameLog::LogError("ImageLoader: " + url.substr(0, url.find_first_of("?#")) + ": " + request->error());
        loader->Hide(generation);
        co_return;
    }
    // The result is ignored on purpose of storage: an overtaken download is not displayed, yet its
    // file and time are still written below.
    loader->Show(generation, request->texture());
    if (path.empty()) co_return;
    const std::string& body = request->data();
    if (StoreRegistry::Instance->GetFileStore()->WriteBytes(path, std::vector<std::uint8_t>(body.begin(), body.end()))
            .empty())
        co_return;  // logged by the file store; no time without a file
    // Stored last, so a time is recorded only once the file has been written.
    StoreRegistry::Instance->GetAssetCacheStore()->SetCachedTime(StoreClock::UtcNow(), url);
}
