// The stage maps of songs outside the build: downloaded from a local server into
// "bundles/", opened as the current bundle, looked up by difficulty, reopened from the file
// after a game scene's start, and every kind of bad download left without a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/AssetBundle.h"
#include "engine/scene/AssetBundleWriter.h"
#include "frame/scenes/SceneLoading.h"
#include "frame/stores/StoreClock.h"
#include "frame/stores/StoredDate.h"
#include "songs/AssetDeliveryDownload.h"
#include "songs/LevelController.h"
#include "songs/Song.h"
#include "songs/SongData.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"
#include "support/RefusingPort.h"

namespace fs = std::filesystem;

namespace {

// A bundle whose assets are object templates named by the given names; each template records
// its own name, so a test can tell which one was picked.
std::string MapBundle(const std::vector<std::string>& maps) {
    engine::AssetBundleWriter w("map");
    for (const std::string& name : maps) w.AddJson(name, {{"name", name}});
    w.AddText("readme.txt", "not a map");
    return w.ToBytes();
}

class MapDeliveryTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        http.server().Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex);
            ++hits[req.path];
            const auto it = answers.find(req.path);
            if (it == answers.end()) {
                res.status = 404;
                res.set_content("<html>Not Found</html>", "text/html");
                return;
            }
            res.set_content(it->second, "application/octet-stream");
        });
        engine::GameObject* go = engine::GameObject::Create("LevelController");
        go->SetActive(false);
        level = go->AddComponent<LevelController>();
        level->songData = std::make_shared<SongData>();
        go->SetActive(true);
        delivery = AssetDeliveryDownload::Instance();
    }
    void TearDown() override {
        StoreClock::ResetSources();
        EngineTest::TearDown();
    }

    int Hits(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex);
        return hits[path];
    }
    int AllHits() {
        std::lock_guard<std::mutex> lock(mutex);
        int n = 0;
        for (const auto& [path, count] : hits) n += count;
        return n;
    }

    // A song outside the build with download links by difficulty.
    static std::shared_ptr<Song> RemoteSong(const std::string& id, const std::map<Difficulty, std::string>& urls) {
        auto song = std::make_shared<Song>();
        song->id = id;
        song->songName = "Name of " + id;
        song->isIncludeInBuild = false;
        for (SongUrl& row : song->songUrlCollection->songUrls)
            if (const auto it = urls.find(row.difficultMode); it != urls.end()) row.assetUrl = it->second;
        return song;
    }

    // Runs CheckAndDownloadMap to its end; false when it did not end within the time bound.
    bool Check(const std::shared_ptr<Song>& song, bool autoUnload = true) {
        engine::RoutineHandle run = delivery->StartCoroutine(delivery->CheckAndDownloadMap(song, autoUnload, true));
        return testsupport::StepFramesUntil([&] { return !run.IsRunning(); });
    }
    struct Outcome {
        int success = 0, failure = 0;
        std::vector<float> progress;
    };
    Outcome Download(const std::shared_ptr<Song>& song) {
        Outcome out;
        engine::RoutineHandle run = delivery->StartCoroutine(delivery->DownloadMap(
            song, true, [&] { ++out.success; }, [&] { ++out.failure; }, [&](float p) { out.progress.push_back(p); }));
        EXPECT_TRUE(testsupport::StepFramesUntil([&] { return !run.IsRunning(); }));
        return out;
    }

    std::string Bundles() const { return dataDir() + "/bundles"; }
    std::vector<std::string> BundleFiles() const {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(Bundles(), ec)) names.push_back(entry.path().filename());
        return names;
    }
    static std::string MapName(const std::shared_ptr<engine::Prefab>& map) {
        return map ? map->root.value("name", "?") : "none";
    }

    std::map<std::string, std::string> answers;  // set before http.Start()
    std::mutex mutex;
    std::map<std::string, int> hits;
    LevelController* level = nullptr;
    AssetDeliveryDownload* delivery = nullptr;
    // Declared last so that it stops (and its handlers finish) before the state they use goes.
    testsupport::LocalHttpServer http;
};

// Which file a difficulty downloads into and which map it finds there: hell keeps a file of
// its own but looks the map up as "-hard", then as the bare id; a difficulty without a link
// of its own takes the normal link into the file without suffix.
TEST_F(MapDeliveryTest, TheDifficultyNamesTheFileAndTheMap) {
    answers["/hell.bundle"] = MapBundle({"s-hard", "s"});
    answers["/hell-bare.bundle"] = MapBundle({"s"});
    answers["/normal.bundle"] = MapBundle({"s", "s-hard"});
    answers["/easy.bundle"] = MapBundle({"s-easy", "s-hard", "s"});
    http.Start();
    struct Case {
        Difficulty difficulty;
        std::map<Difficulty, std::string> urls;
        std::string file, map;
    };
    const std::vector<Case> cases = {
        {Difficulty::hell, {{Difficulty::hell, http.Url("/hell.bundle")}}, "s-hell", "s-hard"},
        {Difficulty::hell, {{Difficulty::hell, http.Url("/hell-bare.bundle")}}, "s-hell", "s"},
        {Difficulty::hard, {{Difficulty::normal, http.Url("/normal.bundle")}}, "s", "s-hard"},
        {Difficulty::normal, {{Difficulty::normal, http.Url("/normal.bundle")}}, "s", "s"},
        {Difficulty::easy,
         {{Difficulty::easy, http.Url("/easy.bundle")}, {Difficulty::normal, http.Url("/normal.bundle")}},
         "s-easy",
         "s-easy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + " " + c.urls.begin()->second);
        delivery->UnloadAllCurrentAssets();
        fs::remove_all(Bundles());
        level->gameDifficultMode = c.difficulty;
        const auto song = RemoteSong("s", c.urls);
        ASSERT_TRUE(Check(song));
        EXPECT_EQ(BundleFiles(), std::vector<std::string>{c.file});
        EXPECT_TRUE(delivery->IsLoaded(*song));
        EXPECT_TRUE(delivery->IsDownloaded(*song));
        EXPECT_EQ(MapName(delivery->GetMap(*song)), c.map);
        EXPECT_EQ(MapName(delivery->GetMapAssetFromBunlde("s")), "s");
        EXPECT_EQ(delivery->GetMapAssetFromBunlde("readme.txt"), nullptr) << "text is no template";
        EXPECT_EQ(delivery->GetMapAssetFromBunlde("missing"), nullptr);
    }
}

TEST_F(MapDeliveryTest, TheOverlayShowsTheTranslatedTextTheNameAndTheWholePercent) {
    EXPECT_EQ(AssetDeliveryDownload::ProgressText("Downloading map", "Sunrise", 0.999f), "Downloading map Sunrise...99%");
    EXPECT_EQ(AssetDeliveryDownload::ProgressText("Downloading map", "Sunrise", 1.0f), "Downloading map Sunrise...100%");
    EXPECT_EQ(AssetDeliveryDownload::ProgressText("Downloading map", "Sunrise", 0.0f), "Downloading map Sunrise...0%");

    answers["/net.bundle"] = MapBundle({"net"});
    http.Start();
    SceneLoading* overlay = SceneLoading::Instance();
    overlay->StartLoading();
    ASSERT_TRUE(overlay->loadingText);
    const auto song = RemoteSong("net", {{Difficulty::normal, http.Url("/net.bundle")}});
    ASSERT_TRUE(Check(song));
    const std::string shown = overlay->loadingText->text;
    EXPECT_EQ(shown.rfind("Downloading map Name of net...", 0), 0u) << shown;
    EXPECT_EQ(shown.back(), '%') << shown;
}

// The map stays at hand while its bundle is open; a game scene's start unloads it, and the
// next check reopens the file without asking the server again. Only the fresh download
// stores its time, as "MM/dd/yyyy HH:mm".
TEST_F(MapDeliveryTest, ALoadedMapIsKeptAndReopenedFromItsFileWithoutARequest) {
    answers["/net.bundle"] = MapBundle({"net"});
    http.Start();
    GameDateTime now = StoredDate::Make(2025, 7, 4, 9, 5, 30);
    StoreClock::SetLocalNowSource([&] { return now; });
    const auto song = RemoteSong("net", {{Difficulty::normal, http.Url("/net.bundle")}});
    EXPECT_FALSE(delivery->IsLoaded(*song));
    EXPECT_FALSE(delivery->IsDownloaded(*song));

    ASSERT_TRUE(Check(song));
    EXPECT_EQ(Hits("/net.bundle"), 1);
    const auto bundle = delivery->CurrentBundle();
    ASSERT_TRUE(bundle);
    EXPECT_EQ(delivery->LoadedBundles(), std::vector<std::shared_ptr<engine::AssetBundle>>{bundle});
    ASSERT_TRUE(delivery->CurrentSong());
    EXPECT_EQ(delivery->CurrentSong()->id, "net");
    EXPECT_EQ(engine::PlayerPrefs::GetString("SongAssetKey_net", ""), "07/04/2025 09:05");

    now += std::chrono::hours(30);
    engine::RoutineHandle again = delivery->StartCoroutine(delivery->CheckAndDownloadMap(song, true, true));
    EXPECT_FALSE(again.IsRunning()) << "the second check ends at once";
    EXPECT_EQ(delivery->CurrentBundle(), bundle);

    const auto map = delivery->GetMap(*song);
    delivery->UnloadAllCurrentAssets();
    EXPECT_TRUE(bundle->isUnloaded());
    EXPECT_EQ(delivery->CurrentBundle(), nullptr);
    EXPECT_TRUE(delivery->LoadedBundles().empty());
    EXPECT_EQ(delivery->GetMap(*song), nullptr);
    EXPECT_EQ(MapName(map), "net") << "a template taken before stays usable";
    EXPECT_TRUE(delivery->IsLoaded(*song)) << "its file is there";

    ASSERT_TRUE(Check(song));
    EXPECT_EQ(Hits("/net.bundle"), 1);
    ASSERT_TRUE(delivery->CurrentBundle());
    EXPECT_NE(delivery->CurrentBundle(), bundle);
    EXPECT_EQ(MapName(delivery->GetMap(*song)), "net");
    EXPECT_EQ(engine::PlayerPrefs::GetString("SongAssetKey_net", ""), "07/04/2025 09:05") << "not downloaded again";
}

// Whatever goes wrong, the song's map is not loaded, nothing stays under "bundles/", no
// download time is stored, and the current bundle of another song is dropped (auto-unload).
TEST_F(MapDeliveryTest, ABadDownloadLeavesNoFileAndNoMap) {
    const std::string whole = MapBundle({"bad"});
    answers["/empty.bundle"] = "";
    answers["/cut.bundle"] = whole.substr(0, whole.size() / 2);
    answers["/page.bundle"] = "<html>captive portal</html>";
    answers["/nomap.bundle"] = MapBundle({"other", "bad-hard"});
    answers["/other.bundle"] = MapBundle({"other"});
    http.Start();
    testsupport::RefusingPort closed;
    struct Case {
        std::string id, url;
        int requests;
    };
    const std::vector<Case> cases = {
        {"bad", http.Url("/missing.bundle"), 1},
        {"bad", http.Url("/empty.bundle"), 1},
        {"bad", http.Url("/cut.bundle"), 1},
        {"bad", http.Url("/page.bundle"), 1},
        {"bad", http.Url("/nomap.bundle"), 1},
        {"bad", closed.Url("/x.bundle"), 0},
        {"../bad", http.Url("/nomap.bundle"), 0},
        {"a/b", http.Url("/nomap.bundle"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id + " " + c.url);
        const auto other = RemoteSong("other", {{Difficulty::normal, http.Url("/other.bundle")}});
        ASSERT_TRUE(Check(other));
        ASSERT_TRUE(delivery->CurrentBundle());
        const int before = AllHits();

        const auto song = RemoteSong(c.id, {{Difficulty::normal, c.url}});
        ASSERT_TRUE(Check(song));
        EXPECT_EQ(AllHits() - before, c.requests);
        EXPECT_FALSE(delivery->IsLoaded(*song));
        EXPECT_FALSE(delivery->IsDownloaded(*song));
        EXPECT_EQ(delivery->GetMap(*song), nullptr);
        EXPECT_EQ(delivery->CurrentBundle(), nullptr) << "the other song's bundle was dropped";
        EXPECT_EQ(BundleFiles(), std::vector<std::string>{"other"});
        EXPECT_EQ(engine::PlayerPrefs::GetString("SongAssetKey_" + c.id, ""), "");

        const Outcome out = Download(song);
        EXPECT_EQ(out.success, 0);
        EXPECT_EQ(out.failure, 1);
        EXPECT_EQ(BundleFiles(), std::vector<std::string>{"other"});
        fs::remove_all(Bundles());
    }
}

// A file under "bundles/" that does not open (cut off by a crash, or written by an older
// version) is deleted and fetched again at once; a good download replaces it.
TEST_F(MapDeliveryTest, ABrokenLocalFileIsFetchedAgain) {
    answers["/net.bundle"] = MapBundle({"net"});
    http.Start();
    const auto song = RemoteSong("net", {{Difficulty::normal, http.Url("/net.bundle")}});
    fs::create_directories(Bundles());
    const std::string whole = MapBundle({"net"});
    std::ofstream(Bundles() + "/net", std::ios::binary) << whole.substr(0, whole.size() - 30);
    EXPECT_TRUE(delivery->IsDownloaded(*song)) << "a file counts until it is tried";

    ASSERT_TRUE(Check(song));
    EXPECT_EQ(Hits("/net.bundle"), 1);
    EXPECT_TRUE(delivery->IsLoaded(*song));
    EXPECT_EQ(MapName(delivery->GetMap(*song)), "net");
    EXPECT_EQ(testsupport::ReadFile(Bundles() + "/net"), whole);

    // Broken again, and the server now fails too: the file goes and the song is not loaded.
    delivery->UnloadAllCurrentAssets();
    std::ofstream(Bundles() + "/net", std::ios::binary | std::ios::trunc) << "junk";
    {
        std::lock_guard<std::mutex> lock(mutex);
        answers.clear();
        hits.clear();
    }
    const auto gone = RemoteSong("net", {{Difficulty::normal, http.Url("/gone.bundle")}});
    ASSERT_TRUE(Check(gone));
    EXPECT_EQ(Hits("/gone.bundle"), 1);
    EXPECT_FALSE(delivery->IsLoaded(*gone));
    EXPECT_FALSE(fs::exists(Bundles() + "/net"));
}

TEST_F(MapDeliveryTest, DownloadMapOnlyPutsTheFileOnDisk) {
    answers["/net.bundle"] = MapBundle({"net", "guest"});
    http.Start();
    const auto song = RemoteSong("net", {{Difficulty::normal, http.Url("/net.bundle")}});
    Outcome out = Download(song);
    EXPECT_EQ(out.success, 1);
    EXPECT_EQ(out.failure, 0);
    EXPECT_FALSE(out.progress.empty());
    for (float p : out.progress) EXPECT_TRUE(p >= 0 && p <= 1) << p;
    EXPECT_TRUE(delivery->IsDownloaded(*song));
    EXPECT_EQ(delivery->CurrentBundle(), nullptr) << "not opened";
    EXPECT_NE(engine::PlayerPrefs::GetString("SongAssetKey_net", ""), "");

    out = Download(song);
    EXPECT_EQ(out.success, 1) << "the file on disk serves";
    EXPECT_EQ(Hits("/net.bundle"), 1);

    // Neither in the build nor downloadable, and no map in the current bundle: a failure.
    const auto nowhere = RemoteSong("nowhere", {});
    out = Download(nowhere);
    EXPECT_EQ(out.success, 0);
    EXPECT_EQ(out.failure, 1);
    ASSERT_TRUE(Check(nowhere));
    EXPECT_FALSE(delivery->IsLoaded(*nowhere));
    EXPECT_FALSE(delivery->IsDownloaded(*nowhere));

    // Its map in the current bundle: at hand, and the song becomes the current one.
    ASSERT_TRUE(Check(song));
    const auto guest = RemoteSong("guest", {});
    EXPECT_FALSE(guest->NeedToDownloadAsset());
    EXPECT_FALSE(delivery->IsLoaded(*guest));
    out = Download(guest);
    EXPECT_EQ(out.success, 1);
    ASSERT_TRUE(Check(guest));
    EXPECT_EQ(delivery->CurrentSong(), guest);
    EXPECT_TRUE(delivery->IsLoaded(*guest));
}

// A download that fails while the map is at hand ends without a callback.
TEST_F(MapDeliveryTest, AFailedDownloadWithTheMapAtHandCallsNeither) {
    answers["/net.bundle"] = MapBundle({"net"});
    http.Start();
    const auto song = RemoteSong("net", {{Difficulty::normal, http.Url("/net.bundle")}});
    ASSERT_TRUE(Check(song));
    fs::remove_all(Bundles());
    const auto moved = RemoteSong("net", {{Difficulty::normal, http.Url("/moved.bundle")}});
    const Outcome out = Download(moved);
    EXPECT_EQ(out.success + out.failure, 0);
    EXPECT_EQ(Hits("/moved.bundle"), 1);
    EXPECT_TRUE(delivery->CurrentBundle()) << "kept";
}

}  // namespace
