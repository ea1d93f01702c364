/*
 * Loads pictures through an ImageLoader into a RawImage and tells by the width shown where each
 * came from: 3 pixels from the server's good path, 5 from its error page, 7 from a file placed on
 * disk. The store clock reads `now`, so a cached copy is aged by moving that field. A load ends
 * with a texture or with the object hidden, and Settle waits for either, so a test must undo the
 * previous result before it loads again. The handler counts hits per path under a mutex, which
 * shows whether a load used the network.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Texture.h"
#include "engine/ui/UI.h"
#include "engine/net/WebRequest.h"
#include "frame/stores/AssetCacheStore.h"
#include "frame/stores/StoreClock.h"
#include "frame/stores/StoreRegistry.h"
#include "frame/stores/StoredDate.h"
#include "services/ImageLoader.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"
#include "support/RefusingPort.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// A picture of the given width (height 1).
std::string Png(int width) {
    engine::Texture2D t(width, 1);
    for (int x = 0; x < width; ++x) t.SetPixel(x, 0, {200, 10, 10, 255});
    return t.EncodeToPNG();
}

class ImageLoaderTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        http.server().Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex);
            // Counted before the path is examined, so requests that end in an error are counted
            // too.
            ++hits[req.path];
            if (req.path == "/pic.png") return res.set_content(Png(3), "image/png");
            if (req.path == "/garbage.png") return res.set_content("this is no picture", "image/png");
            if (req.path == "/huge.png") {
                // A real picture whose header declares 30000 x 30000 pixels.
                std::string png = Png(3);
                // A PNG starts with an 8-byte signature, then the length and type of its header
                // chunk, 4 bytes each, which puts the width at byte 16 and the height at byte 20.
                // Both are big-endian: 0x7530 is 30000. The explicit length 4 is needed because
                // the text begins with zero bytes.
                for (size_t at : {16u, 20u}) png.replace(at, 4, std::string("\x00\x00\x75\x30", 4));
                return res.set_content(png, "image/png");
            }
            res.status = 404;
            res.set_content(Png(5), "image/png");  // even a decodable picture on an error page is not shown
        });
        http.Start();
        // The source refers to this fixture, so TearDown has to reset it before the fixture goes;
        // a later clock call would otherwise read a dead object.
        StoreClock::SetUtcNowSource([this] { return now; });
        auto* go = engine::GameObject::Create("Icon");
        image = go->AddComponent<engine::RawImage>();
        loader = go->AddComponent<ImageLoader>();
        loader->rawImage = image;
    }
    void TearDown() override {
        StoreClock::ResetSources();
        EngineTest::TearDown();
    }
    int Hits(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex);
        return hits[path];
    }
    // Runs frames until the load settled: a texture arrived or the object was hidden.
    bool Settle() {
        // Returns at once if a texture is still set or the object is already hidden from an
        // earlier load.
        return testsupport::StepFramesUntil([&] { return image->texture || !loader->gameObject()->activeSelf(); });
    }
    int ShownWidth() const { return image->texture ? image->texture->width() : 0; }
    // Tells whether a cache time is stored for the address; an absent entry reads as the empty
    // default.
    bool HasTime(const std::string& url) {
        return !engine::PlayerPrefs::GetString(AssetCacheStore::Key(url), "").empty();
    }

    GameDateTime now = StoredDate::Make(2024, 3, 10, 5, 0, 0);
    std::mutex mutex;
    std::map<std::string, int> hits;
    engine::RawImage* image = nullptr;
    ImageLoader* loader = nullptr;
    // Declared last so that it stops (and its handler finishes) before the state it writes goes.
    testsupport::LocalHttpServer http;
};

TEST_F(ImageLoaderTest, ZeroCacheHoursAlwaysDownloadAndStillWriteAndTime) {
    const std::string path = dataDir() + "/img/pic.png";
    fs::create_directories(dataDir() + "/img");
    std::ofstream(path, std::ios::binary) << Png(7);
    const std::string url = http.Url("/pic.png");
    // The copy on disk is marked as stored just now, so it would be usable by age. Only the 0
    // hours passed below can explain the download.
    StoreRegistry::Instance->GetAssetCacheStore()->SetCachedTime(now, url);
    loader->LoadFromUrl(url, path, 0);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ShownWidth(), 3);
    EXPECT_EQ(Hits("/pic.png"), 1);
    // The size given here does not matter, as loading an image replaces it with the picture's own.
    // Width 3 proves that the 7 pixel file was overwritten.
    engine::Texture2D written(1, 1);
    ASSERT_TRUE(written.LoadImage(StoreRegistry::Instance->GetFileStore()->ReadBytes(path)));
    EXPECT_EQ(written.width(), 3);
    EXPECT_TRUE(HasTime(url));
}

TEST_F(ImageLoaderTest, ACopyServesUntilTheAssetCacheExpiresIt) {
    const std::string path = dataDir() + "/img/pic.png";
    const std::string url = http.Url("/pic.png");
    fs::create_directories(dataDir() + "/img");
    std::ofstream(path, std::ios::binary) << Png(7);
    StoreRegistry::Instance->GetAssetCacheStore()->SetCachedTime(now, url);

    // 47 hours lie within both the 72 asked for and the cache's own 48, so the file is shown and
    // the server sees no request.
    now += 47h;
    loader->LoadFromUrl(url, path, 72);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ShownWidth(), 7);  // the file
    EXPECT_EQ(Hits("/pic.png"), 0);

    // Without this, Settle would see the old texture and return before the second load had done
    // anything.
    image->texture = nullptr;
    now += 2h;  // 49 hours: past the asset cache's 48
    // The 72 hours passed in would still allow a copy 49 hours old; the asset cache's shorter
    // limit decides.
    loader->LoadFromUrl(url, path, 72);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ShownWidth(), 3);
    EXPECT_EQ(Hits("/pic.png"), 1);
}

TEST_F(ImageLoaderTest, FailedLoadsHideTheObjectAndWriteNothing) {
    struct Case {
        std::string name, url;
    };
    const testsupport::RefusingPort refusing;
    const std::string closed = refusing.Url("/pic.png");
    for (const Case& c : {Case{"connection", closed}, Case{"404", http.Url("/missing.png")},
                          Case{"undecodable", http.Url("/garbage.png")}, Case{"over the limits", http.Url("/huge.png")},
                          Case{"no address", ""}}) {
        // The previous round ended with the object hidden, which would satisfy both Settle and the
        // check below without a load.
        loader->gameObject()->SetActive(true);
        image->texture = nullptr;
        // A file name per case, so that nothing left by one round can be mistaken for the result
        // of another.
        const std::string path = dataDir() + "/img/" + c.name + ".png";
        loader->LoadFromUrl(c.url, path, 72);
        ASSERT_TRUE(Settle()) << c.name;
        EXPECT_FALSE(loader->gameObject()->activeSelf()) << c.name;
        EXPECT_FALSE(image->texture) << c.name;
        EXPECT_FALSE(fs::exists(path)) << c.name;
        EXPECT_FALSE(HasTime(c.url)) << c.name;
    }
    // A hidden loader loads again and shows itself.
    loader->LoadFromUrl(http.Url("/pic.png"), "", 72);
    // Settle is no use here: the object starts out hidden, so it would return immediately. The
    // wait is for the object to reappear, by which time the picture must be in place.
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return loader->gameObject()->activeSelf(); }));
    EXPECT_EQ(ShownWidth(), 3);
}

TEST_F(ImageLoaderTest, WithoutCacheNothingIsKeptAndOnlyTheLatestLoadShows) {
    const std::string url = http.Url("/pic.png");
    // On its own this load would end in a 404 and hide the object. Since a newer load follows at
    // once, its late failure must have no effect.
    loader->LoadFromUrl(http.Url("/missing.png"), dataDir() + "/x.png", 0);
    loader->LoadFromUrlWithoutCache(url);  // overtakes the first
    // Both requests must have reached the server and finished; stopping at the first visible
    // picture would leave the overtaken load no chance to do harm. The two frames afterwards let a
    // late result show.
    ASSERT_TRUE(testsupport::StepFramesUntil([&] {
        return Hits("/pic.png") + Hits("/missing.png") == 2 && engine::WebRequest::pendingCount() == 0;
    }));
    Frames(2);
    EXPECT_TRUE(loader->gameObject()->activeSelf());
    EXPECT_EQ(ShownWidth(), 3);
    EXPECT_FALSE(HasTime(url));
    EXPECT_FALSE(fs::exists(dataDir() + "/x.png"));

    loader->SetBackgroundColor(0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_EQ(image->color, engine::Color(0.1f, 0.2f, 0.3f, 0.4f));
}

}  // namespace
