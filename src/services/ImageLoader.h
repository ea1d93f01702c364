#pragma once
// ImageLoader: shows a picture from a web address on a raw image, keeping a local copy at a
// path the caller chooses, so the picture is fetched again only once the copy has expired
// (AssetCacheStore's time for the address, SONG_DATA_EXPIRE_HOURS, "NHEXSONG"). The cloud
// banners use it for their icons and backgrounds.
//
// A failed load hides the component's object: no address, no answer, an answer with a status
// outside 200-299, or bytes that do not decode as an image (in none of these cases is a file
// written or a time stored). A load that succeeds shows the object. When loads overlap, only
// the latest one puts its picture on the display.
//
// The routines run on the shared routine runner, not on this object, so that a hidden loader
// can load again; they do nothing further once the loader is destroyed.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class RawImage;
class Texture2D;
}  // namespace engine

class ImageLoader : public engine::Component {
public:
    engine::Ref<engine::RawImage> rawImage;

    // cacheHours of 1 or more lets the asset cache decide whether the copy at localFilePath
    // still serves; 0 always downloads (the download is still written and timed). An empty
    // localFilePath downloads and keeps nothing.
    void LoadFromUrl(const std::string& url, const std::string& localFilePath, int cacheHours);
    // Downloads and shows the picture; writes no file and stores no time.
    void LoadFromUrlWithoutCache(const std::string& url);
    // The display's colour (0..1 each).
    void SetBackgroundColor(float r, float g, float b, float a);

private:
    static engine::Routine LocalSteps(engine::Ref<ImageLoader> self, int generation, std::string url,
                                      std::string path);
    static engine::Routine DownloadSteps(engine::Ref<ImageLoader> self, int generation, std::string url,
                                         std::string path);
    // Puts the texture on the display and shows the object, when this is still the latest load.
    bool Show(int generation, std::shared_ptr<engine::Texture2D> texture);
    void Hide(int generation);

    int generation_ = 0;
};
