/*
 * Runs real downloads against a local HTTP server and checks what lands in the data folder, what
 * the callback reports and what is logged. The fixture sets up one route for each kind of answer:
 * a good picture, raw bytes, a false picture, an oversized one and a 404. Downloads advance as
 * frames are stepped, so the tests step until a result shows up instead of blocking. The remaining
 * tests call the file helpers directly and check that paths leading out of the folder are refused.
 */
#include "frame/core/ImageDownloader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "frame/core/RoutineRunnerHost.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"

namespace fs = std::filesystem;
using engine::Texture2D;

namespace {

using testsupport::ReadFile;

// The two set pixels differ in colour and alpha and lie in opposite corners, so a flipped picture
// or lost transparency would change the comparison.
std::string SamplePng() {
    Texture2D t(3, 2);
    t.SetPixel(0, 0, {200, 10, 10, 255});
    t.SetPixel(2, 1, {10, 10, 200, 128});
    return t.EncodeToPNG();
}

// Bytes that are neither UTF-8 nor an image, to show "json" stores them untouched.
const std::string kRawJson = std::string("{\"k\":\"v\"}\n\x00\xff", 12);

// A PNG whose header declares 30,000 x 30,000 pixels: refused from the header, never decoded.
std::string HugePngHeader() {
    // The lengths are passed explicitly in this function because text taken from a plain literal
    // would end at its first zero byte.
    std::string png("\x89PNG\r\n\x1a\n", 8);
    // 0x0d is 13, the size of the header data: two sides of 4 bytes and the 5 bytes after them.
    png += std::string("\0\0\0\x0d", 4) + "IHDR";
    // 0x7530 is 30000, high byte first as PNG demands; width and height are the same.
    for (int side = 0; side < 2; ++side) png += std::string("\0\0\x75\x30", 4);  // 30000
    // Eight bits per channel, colour type 6 (RGB with alpha), then zero for compression, filter
    // and interlacing.
    png += std::string("\x08\x06\0\0\0", 5);
    png += std::string(4, '\0');  // the header's CRC, not read before the refusal
    return png;
}

// Stands in for an image component: loadImage is given a pointer to it and sets its texture.
struct FakeRawImage {
    std::shared_ptr<Texture2D> texture;
};

class ImageDownloaderTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        // The base setup comes first, and the routes are all in place before the server starts.
        EngineTest::SetUp();
        auto& s = http.server();
        s.Get("/pic.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(SamplePng(), "image/png");
        });
        s.Get("/data.json", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kRawJson, "application/json");
        });
        // Claims to be a PNG in its content type, so only looking at the body can expose it.
        s.Get("/garbage", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("this is not a picture", "image/png");
        });
        s.Get("/huge.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(HugePngHeader(), "image/png");
        });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        http.Start();
    }

    // Runs a download with a callback to its end; returns the values it reported.
    std::vector<bool> DownloadAndWait(const std::string& path, const std::string& relativePath,
                                      const std::string& type) {
        // Shared with the callback, so a report that comes after this helper has given up still
        // writes into a living vector.
        auto results = std::make_shared<std::vector<bool>>();
        ImageDownloader::download(http.Url(path), relativePath, type, [results](bool ok) { results->push_back(ok); },
                                  false);
        // A download that never reports fails here and returns an empty list, which matches no
        // expected result.
        EXPECT_TRUE(testsupport::StepFramesUntil([&] { return !results->empty(); }));
        Frames(5);  // a second report would come by now
        return *results;
    }

    // Joins the path by itself, without FullPath, so the checks don't depend on the code under
    // test.
    std::string InData(const std::string& name) const { return dataDir() + "/" + name; }

    testsupport::LocalHttpServer http;
};

TEST_F(ImageDownloaderTest, ImageDownloadWritesAPngAndReportsOnce) {
    engine::LogCapture log;
    // Comparing with a list of one value checks the result and the number of reports together.
    EXPECT_EQ(DownloadAndWait("/pic.png", "a.png", "image"), std::vector<bool>{true});

    // The starting size of 2 x 2 doesn't matter, as loading takes over the size of the picture.
    // Decoded pixels are compared, so the stored file may be encoded differently from the served
    // one.
    Texture2D written(2, 2);
    ASSERT_TRUE(written.LoadImage(ReadFile(InData("a.png"))));
    Texture2D served(2, 2);
    served.LoadImage(SamplePng());
    EXPECT_EQ(written.pixels(), served.pixels());
    EXPECT_TRUE(log.Contains("URL :: " + http.Url("/pic.png")));
    EXPECT_TRUE(log.Contains("Downloaded finish" + InData("a.png")));
    // The temporary host is gone once the download has ended.
    EXPECT_EQ(engine::World::Get().FindObjectOfType<RoutineRunnerHost>(true), nullptr);
}

TEST_F(ImageDownloaderTest, JsonDownloadStoresTheRawBytes) {
    // The folder sub does not exist beforehand; the download has to create it.
    EXPECT_EQ(DownloadAndWait("/data.json", "sub/data.json", "json"), std::vector<bool>{true});
    EXPECT_EQ(ReadFile(InData("sub/data.json")), kRawJson);
}

TEST_F(ImageDownloaderTest, DownloadsThatCannotStoreWriteNothingAndReportFalse) {
    struct Case {
        const char* path;
        const char* type;
        const char* why;  // in the error line
    };
    const Case cases[] = {
        {"/data.json", "txt", "Unknown download type"},
        {"/missing", "image", ""},  // HTTP 404
        {"/missing", "json", ""},   // HTTP 404 with a body that must not be stored
        {"/garbage", "image", "not an image"},
        {"/huge.png", "image", "over the limit"},
    };
    for (const auto& c : cases) {
        // Cases of the same type share a file name. That works only because none of them may leave
        // a file behind.
        std::string name = std::string("out-") + c.type + ".bin";
        engine::LogCapture log;
        EXPECT_EQ(DownloadAndWait(c.path, name, c.type), std::vector<bool>{false}) << c.path << " " << c.type;
        EXPECT_FALSE(fs::exists(InData(name))) << c.path << " " << c.type;
        // Exactly one error: a failure must be told, but not repeated by a later step.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << c.path << " " << c.type;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.why)) << c.path << " " << c.type;
    }
}

TEST_F(ImageDownloaderTest, DownloadWithoutCallbackKeepsAnExistingFile) {
    ASSERT_TRUE(ImageDownloader::writeText("kept.json", "old"));
    engine::LogCapture log;
    ImageDownloader::download(http.Url("/data.json"), "kept.json", "json");
    ImageDownloader::download(http.Url("/data.json"), "fresh.json", "json");
    // Waits for both calls, as either may finish first.
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return log.Contains("File exists :: ") && fs::exists(InData("fresh.json")); }));
    EXPECT_TRUE(log.Contains("File exists :: " + InData("kept.json")));
    EXPECT_EQ(ReadFile(InData("kept.json")), "old");
    EXPECT_EQ(ReadFile(InData("fresh.json")), kRawJson);
    // Covers both calls: even the one that fetched its file logs no such line.
    EXPECT_FALSE(log.Contains("URL :: "));
}

TEST_F(ImageDownloaderTest, ReadingFiles) {
    engine::LogCapture log;
    // A missing file gives an empty text and one log line with its full path.
    EXPECT_EQ(ImageDownloader::loadText("missing.json"), "");
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains(InData("missing.json")));

    std::ofstream(InData("empty.png")).close();
    log.Clear();
    // An empty file gives no sprite either, but without any log line.
    EXPECT_EQ(ImageDownloader::loadSprite("empty.png"), nullptr);
    EXPECT_TRUE(log.lines().empty());

    std::ofstream(InData("pic.png"), std::ios::binary) << SamplePng();
    auto sprite = ImageDownloader::loadSprite("pic.png");
    ASSERT_NE(sprite, nullptr);
    // The sprite covers the whole 3 x 2 picture, with its pivot in the middle.
    EXPECT_EQ(sprite->rect, (engine::Rect{0, 0, 3, 2}));
    EXPECT_EQ(sprite->pivot, (engine::Vector2{0.5f, 0.5f}));

    FakeRawImage image;
    EXPECT_TRUE(ImageDownloader::loadImage(&image, "/pic.png"));
    ASSERT_NE(image.texture, nullptr);
    EXPECT_EQ(image.texture->width(), 3);
    FakeRawImage untouched;
    // A failed load leaves the target as it was.
    EXPECT_FALSE(ImageDownloader::loadImage(&untouched, "/empty.png"));
    EXPECT_EQ(untouched.texture, nullptr);

    ASSERT_TRUE(ImageDownloader::writeText("x.json", "text"));
    EXPECT_TRUE(ImageDownloader::isFileExist("/x.json"));  // folder + "//x.json"
    EXPECT_EQ(ImageDownloader::loadText("x.json"), "text");
}

TEST_F(ImageDownloaderTest, PathsLeavingTheFolderTouchNothing) {
    fs::path outside = fs::path(dataDir()).parent_path();
    // The process id keeps test runs at the same time from sharing this file, which lies outside
    // the data folder.
    std::string escape = "escape-" + std::to_string(::getpid());
    std::ofstream(outside / escape) << "outside";
    std::ofstream(InData("inside.json")) << "inside";
    // The paths climb directly, climb after going down one folder, name the parent itself, climb
    // behind a leading slash, or name no file at all.
    const std::string paths[] = {"../" + escape, "a/../../" + escape, "..", "/../" + escape, "", "sub/"};
    for (const auto& p : paths) {
        // A fresh capture for each path, so an error from an earlier one can't satisfy the check
        // below.
        engine::LogCapture log;
        EXPECT_FALSE(ImageDownloader::writeText(p, "overwritten")) << p;
        EXPECT_EQ(ImageDownloader::loadText(p), "") << p;
        EXPECT_FALSE(ImageDownloader::isFileExist(p)) << p;
        EXPECT_EQ(ImageDownloader::loadSprite(p), nullptr) << p;
        EXPECT_EQ(ImageDownloader::FullPath(p), "") << p;
        EXPECT_TRUE(log.Count(engine::LogLevel::Error) > 0) << p;
        EXPECT_EQ(DownloadAndWait("/data.json", p, "json"), std::vector<bool>{false}) << p;
    }
    // The file outside really exists and holds known text, so a write that slipped through would
    // show here.
    EXPECT_EQ(ReadFile((outside / escape).string()), "outside");
    EXPECT_EQ(ReadFile(InData("inside.json")), "inside");
    // Lies beside the data folder, so the test removes it itself.
    fs::remove(outside / escape);
}

}  // namespace
