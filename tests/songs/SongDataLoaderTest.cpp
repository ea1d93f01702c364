/*
 * Tests how a song catalogue gets from a web address into the level state, by way of a cached file
 * and the preferences that record when and from where it was fetched. The helpers pack catalogues
 * into asset bundles; one fixture works without requests, and a second one derived from it serves
 * good, slow and broken bundles from a local server and counts the requests. A visit creates a
 * loader and steps frames until its flag settles. Ending the visit destroys the loader but keeps
 * files and preferences, so a second visit in the same test plays the part of the next start. The
 * loader settles nothing until a RemoteConfig has loaded, so the tests that expect a result create
 * one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/AssetBundleWriter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/platform/PlayerPrefs.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/stores/StoreClock.h"
#include "frame/stores/StoreRegistry.h"
#include "services/RemoteConfig.h"
#include "services/RemoteConfigService.h"
#include "songs/LevelController.h"
#include "songs/SongData.h"
#include "songs/SongDataLoaderController.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"

using engine::GameObject;
using engine::PlayerPrefs;
using nlohmann::json;

namespace {

// Each id doubles as the song's name. An empty list still gives a well-formed catalogue, which the
// "/no-songs" route relies on.
json Catalogue(const std::vector<std::string>& ids) {
    // Made an array explicitly: a default json value is null, and with no ids it would be written
    // as null instead of an empty list.
    json songs = json::array();
    for (const auto& id : ids) songs.push_back({{"id", id}, {"songName", id}, {"songType", 0}});
    return {{"listSong", songs}, {"listHotSongsID", json::array()}};
}

// A bundle archive of text and JSON assets, in this order.
std::string Bundle(const std::vector<std::pair<std::string, json>>& assets) {
    engine::AssetBundleWriter writer("songdata");
    // A JSON string becomes a plain text asset and any other value a JSON asset, so the readme and
    // the catalogue can go through the same list.
    for (const auto& [name, content] : assets)
        content.is_string() ? writer.AddText(name, content.get<std::string>()) : writer.AddJson(name, content);
    return writer.ToBytes();
}

// The readme comes before the catalogue, so a loader that simply took the first asset would fail.
std::string CatalogueBundle(const std::vector<std::string>& ids) {
    return Bundle({{"readme.txt", "catalogue"}, {"Assets/SongData/SongData.asset", Catalogue(ids)}});
}

// A null catalogue and one without songs both give an empty list; tests that must tell them apart
// check the pointer itself.
std::vector<std::string> Ids(const std::shared_ptr<SongData>& data) {
    std::vector<std::string> out;
    if (data)
        for (const auto& s : data->listSong) out.push_back(s->id);
    return out;
}

bool FileExists(const std::string& path) {
    // With an error code the query does not throw, and a missing file or folder simply counts as
    // no file.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// --- without web requests ---

class SongDataLoaderTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Settings, configuration service and clock sources are global state. They are reset
        // before each test and again in TearDown, so that neither an earlier nor a later test sees
        // changed values.
        GameSettings::ResetToDefaults();
        RemoteConfigService::Reset();
        StoreClock::ResetSources();
    }
    void TearDown() override {
        StoreClock::ResetSources();
        RemoteConfigService::Reset();
        GameSettings::ResetToDefaults();
        EngineTest::TearDown();
    }

    RemoteConfig* CreateRemoteConfig() { return GameObject::Create("RemoteConfig")->AddComponent<RemoteConfig>(); }
    SongDataLoaderController* CreateLoader() {
        return GameObject::Create("SongDataLoader")->AddComponent<SongDataLoaderController>();
    }
    // The end of a home-scene visit: the loader goes with its scene.
    void EndVisit(SongDataLoaderController* loader) {
        engine::Object::Destroy(loader->gameObject());
        // The frame is stepped after the destroy request so that the old loader is out of the way
        // before a test creates the next one.
        Frames(1);
    }
};

TEST_F(SongDataLoaderTest, WithRequestsOffBothSettleOnceRemoteConfigHasLoadedAndTouchNoFile) {
    // The case depends on the default settings having requests switched off, so that is checked
    // first.
    ASSERT_LT(GameSettings::IS_CALL_API_REQUEST, 1);
    // The service is available but not yet ready, which leaves the configuration waiting and the
    // loader with it.
    RemoteConfigService::SetAvailable(true);
    RemoteConfig* config = CreateRemoteConfig();
    SongDataLoaderController* loader = CreateLoader();
    ASSERT_TRUE(loader->defaultSongData);
    ASSERT_TRUE(loader->defaultSongDataAds);

    // Ten frames without a change show that the loader waits for the configuration and not for a
    // number of frames.
    Frames(10);
    EXPECT_FALSE(config->isLoad);
    EXPECT_FALSE(loader->isDownloadedSongData);
    EXPECT_FALSE(loader->isDownloadedSongDataAds);

    RemoteConfigService::SetReady(true);
    int frames = 0;
    // At most ten frames, so a configuration that never loads fails the assertion below instead of
    // hanging. The loader is checked before each step, while the configuration is still not
    // loaded.
    while (!config->isLoad && frames < 10) {
        EXPECT_FALSE(loader->isDownloadedSongData);
        Frames(1);
        ++frames;
    }
    ASSERT_TRUE(config->isLoad);
    if (!loader->isDownloadedSongData) Frames(1);  // the loader may step before the configuration in that frame
    EXPECT_TRUE(loader->isDownloadedSongData);
    EXPECT_TRUE(loader->isDownloadedSongDataAds);
    // The downloaded flags mean that the matter is settled, not that a file arrived: here both are
    // set although no download was ever started.
    EXPECT_FALSE(loader->isStartDownloadSongData);
    EXPECT_FALSE(loader->isStartDownloadSongDataAds);
    EXPECT_FALSE(std::filesystem::exists(dataDir() + "/Cached"));
    EXPECT_FALSE(PlayerPrefs::HasKey("CachedSongDataKey"));
    EXPECT_FALSE(PlayerPrefs::HasKey("SongDataUrlDownloaded"));
}

TEST_F(SongDataLoaderTest, WithoutRemoteConfigurationNothingSettles) {
    // Requests are allowed this time, so the absent RemoteConfig object is what holds the loader
    // back.
    GameSettings::IS_CALL_API_REQUEST = 1;
    SongDataLoaderController* loader = CreateLoader();
    Frames(30);
    EXPECT_FALSE(loader->isDownloadedSongData);
    EXPECT_FALSE(loader->isDownloadedSongDataAds);
}

// --- against a local server ---

class SongDataDownloadTest : public SongDataLoaderTest {
protected:
    void SetUp() override {
        SongDataLoaderTest::SetUp();
        // The handlers capture the bundles by value, because they answer on server threads after
        // SetUp has returned and its local variables are gone.
        const std::string good = CatalogueBundle({"served"});
        Route("/songdata", [good](const httplib::Request&, httplib::Response& res) {
            res.set_content(good, "application/octet-stream");
        });
        const std::string second = CatalogueBundle({"served2", "served3"});
        Route("/songdata-v2", [second](const httplib::Request&, httplib::Response& res) {
            res.set_content(second, "application/octet-stream");
        });
        const std::string ads = CatalogueBundle({"adsong"});
        Route("/ads", [ads](const httplib::Request&, httplib::Response& res) {
            res.set_content(ads, "application/octet-stream");
        });
        Route("/slow", [good](const httplib::Request&, httplib::Response& res) {
            // The delay keeps the main download open across many frames, which gives an ad-song
            // download that starts too early the time to be noticed.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            res.set_content(good, "application/octet-stream");
        });
        Route("/error", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("<html><body>Internal Server Error</body></html>", "text/html");
        });
        Route("/truncated", [good](const httplib::Request&, httplib::Response& res) {
            // The announced length matches the half that is sent, so the transfer itself succeeds
            // and only the content of the bundle is broken.
            res.set_content(good.substr(0, good.size() / 2), "application/octet-stream");
        });
        Route("/cut-off", [good](const httplib::Request&, httplib::Response& res) {
            // Announces the whole bundle, sends half of it and drops the connection.
            res.set_content_provider(good.size(), "application/octet-stream",
                                     [good](size_t offset, size_t, httplib::DataSink& sink) {
                                         // The first call starts at offset 0 and sends half. The
                                         // second starts past 0, and returning false there ends
                                         // the transfer short of the announced size.
                                         if (offset > 0) return false;
                                         sink.write(good.data(), good.size() / 2);
                                         return true;
                                     });
        });
        // A well-formed bundle that holds only the readme, so the failure comes when the catalogue
        // is looked for.
        const std::string noCatalogue = Bundle({{"readme.txt", "no catalogue here"}});
        Route("/no-catalogue", [noCatalogue](const httplib::Request&, httplib::Response& res) {
            res.set_content(noCatalogue, "application/octet-stream");
        });
        const std::string noSongs = CatalogueBundle({});
        Route("/no-songs", [noSongs](const httplib::Request&, httplib::Response& res) {
            res.set_content(noSongs, "application/octet-stream");
        });
        // Started once all routes are in place, as its threads read the route table. The addresses
        // below are asked for only after this.
        server_.Start();

        GameSettings::IS_CALL_API_REQUEST = 1;
        // The main catalogue is on and the ad songs are off. A test that needs something else
        // changes the settings before it creates its loader.
        GameSettings::ENABLE_LOAD_SONG_DATA = 1;
        GameSettings::ENABLE_LOAD_SONG_DATA_ADS = 0;
        GameSettings::SONG_DATA_URL = server_.Url("/songdata");
        config_ = CreateRemoteConfig();  // no service: it loads in its first frame
        level_ = GameObject::Create("LevelController")->AddComponent<LevelController>();
    }

    void Route(const std::string& path, httplib::Server::Handler handler) {
        server_.server().Get(path, [this, path, handler](const httplib::Request& req, httplib::Response& res) {
            {
                // Requests are counted on server threads and read on the test's thread. The lock
                // ends before the handler runs, so the slow route does not block Hits while it
                // sleeps.
                std::lock_guard<std::mutex> lock(mutex_);
                ++hits_[path];
            }
            handler(req, res);
        });
    }
    // A path that was never requested gives 0, since the map creates the missing entry.
    int Hits(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        return hits_[path];
    }

    // One home-scene visit until the main catalogue settles.
    SongDataLoaderController* VisitUntilSettled() {
        SongDataLoaderController* loader = CreateLoader();
        // EXPECT and not ASSERT, because GoogleTest's ASSERT macros can return only from void
        // functions. The loader stays alive, so the caller ends the visit before starting another.
        EXPECT_TRUE(testsupport::StepFramesUntil([&] { return loader->isDownloadedSongData; }));
        return loader;
    }

    static std::string CachePath() { return SongData::AbsoluteCachedSongDataAssetPath(); }
    // Guards hits_. Both are declared before server_ and are therefore destroyed after it, so they
    // outlive the server whose handlers use them.
    std::mutex mutex_;
    std::map<std::string, int> hits_;
    testsupport::LocalHttpServer server_;
    RemoteConfig* config_ = nullptr;
    LevelController* level_ = nullptr;
};

TEST_F(SongDataDownloadTest, AFirstRunDownloadsStampsAndLoadsTheCatalogue) {
    // Without a stored cache time there is nothing to reuse, which is what makes this a first run.
    ASSERT_FALSE(PlayerPrefs::HasKey("CachedSongDataKey"));

    SongDataLoaderController* loader = VisitUntilSettled();
    EXPECT_TRUE(loader->isStartDownloadSongData);
    EXPECT_EQ(Hits("/songdata"), 1);
    EXPECT_TRUE(FileExists(CachePath()));
    EXPECT_FALSE(PlayerPrefs::GetString("CachedSongDataKey").empty());
    // The address is kept so that the next start can tell whether the cached file came from the
    // one now configured.
    EXPECT_EQ(PlayerPrefs::GetString("SongDataUrlDownloaded"), server_.Url("/songdata"));
    EXPECT_EQ(Ids(loader->loadedSongData), std::vector<std::string>{"served"});
    // Compares pointers: the level state holds the very catalogue that was loaded, not an equal
    // one.
    EXPECT_EQ(level_->SongData(), loader->loadedSongData);
    EXPECT_FALSE(StoreRegistry::Instance->GetProfileStore()->IsSongDataCacheExpired());
}

TEST_F(SongDataDownloadTest, ASecondRunWithinTheCacheTimeLoadsTheCachedFileWithoutARequest) {
    EndVisit(VisitUntilSettled());
    const std::string stamp = PlayerPrefs::GetString("CachedSongDataKey");
    // 47 hours still lie within the cache time, while the refresh case with 49 hours lies beyond
    // it.
    const GameDateTime later = StoreClock::LocalNow() + std::chrono::hours(47);
    // The time is worked out first and captured as a value. Calling LocalNow inside the source
    // would make the clock ask itself.
    StoreClock::SetLocalNowSource([later] { return later; });

    SongDataLoaderController* loader = VisitUntilSettled();
    // Still the one request of the first visit, so the songs checked next came from the file.
    EXPECT_EQ(Hits("/songdata"), 1);
    EXPECT_EQ(Ids(loader->loadedSongData), std::vector<std::string>{"served"});
    // Reading the cached file does not renew its stamp, so its age keeps counting from the
    // download however often the game is started.
    EXPECT_EQ(PlayerPrefs::GetString("CachedSongDataKey"), stamp);
}

// Describes a second start that must not use the cached file: the address it is given, the hours
// passed since the first, the path expected to be fetched and the song ids that should result.
struct RefreshCase {
    const char* name;
    const char* secondPath;  // the address of the second start
    int hoursLater;
    const char* fetchedPath;
    std::vector<std::string> ids;
};

void PrintTo(const RefreshCase& c, std::ostream* os) { *os << c.name; }

class CatalogueRefresh : public SongDataDownloadTest, public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(CatalogueRefresh, DeletesTheCachedFileAndFetchesAgain) {
    EndVisit(VisitUntilSettled());
    const GameDateTime later = StoreClock::LocalNow() + std::chrono::hours(GetParam().hoursLater);
    StoreClock::SetLocalNowSource([later] { return later; });
    GameSettings::SONG_DATA_URL = server_.Url(GetParam().secondPath);
    // Counted relative to this point, because the first visit has already used "/songdata": the
    // expired case goes from 1 to 2, the changed address from 0 to 1.
    const int before = Hits(GetParam().fetchedPath);

    SongDataLoaderController* loader = VisitUntilSettled();
    EXPECT_EQ(Hits(GetParam().fetchedPath), before + 1);
    EXPECT_EQ(Ids(loader->loadedSongData), GetParam().ids);
    EXPECT_EQ(PlayerPrefs::GetString("SongDataUrlDownloaded"), server_.Url(GetParam().secondPath));
    // The clock is still set ahead, so in the 49-hour case the stamp of the first visit would
    // count as expired; only a new one passes.
    EXPECT_FALSE(StoreRegistry::Instance->GetProfileStore()->IsSongDataCacheExpired());
}

// Each case has a single reason to refresh. One hour is well within the cache time, so only the
// new address counts; after 49 hours the address is the same and only the age does.
INSTANTIATE_TEST_SUITE_P(
    All, CatalogueRefresh,
    ::testing::Values(RefreshCase{"ChangedAddress", "/songdata-v2", 1, "/songdata-v2", {"served2", "served3"}},
                      RefreshCase{"ExpiredCache", "/songdata", 49, "/songdata", {"served"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SongDataDownloadTest, TheAdSongCatalogueStartsOnlyAfterTheMainOneSettled) {
    GameSettings::SONG_DATA_URL = server_.Url("/slow");
    GameSettings::ENABLE_LOAD_SONG_DATA_ADS = 1;
    GameSettings::SONG_DATA_ADS_URL = server_.Url("/ads");

    SongDataLoaderController* loader = CreateLoader();
    bool startedEarly = false;
    // The flags are sampled after the frames as they pass, because at the end both downloads have
    // started and their order could no longer be seen.
    ASSERT_TRUE(testsupport::StepFramesUntil([&] {
        if (!loader->isDownloadedSongData && loader->isStartDownloadSongDataAds) startedEarly = true;
        return loader->isDownloadedSongDataAds;
    }));
    EXPECT_TRUE(loader->isStartDownloadSongData);
    EXPECT_FALSE(startedEarly);
    EXPECT_EQ(Hits("/ads"), 1);
    ASSERT_EQ(Ids(loader->loadedSongDataAds), std::vector<std::string>{"adsong"});
    // The level state takes it as its ad-song catalogue, whose songs are ad songs.
    EXPECT_EQ(level_->SongDataAds(), loader->loadedSongDataAds);
    EXPECT_EQ(loader->loadedSongDataAds->listSong[0]->songType, SongType::ADS);
    // The ad-song catalogue has its own cache time, address and file, kept apart from those of the
    // main one.
    EXPECT_FALSE(PlayerPrefs::GetString("CachedSongDataAdsKey").empty());
    EXPECT_EQ(PlayerPrefs::GetString("SongDataAdsUrlDownloaded"), server_.Url("/ads"));
    EXPECT_TRUE(FileExists(SongData::AbsoluteCachedSongDataAdsAssetPath()));
}

TEST_F(SongDataDownloadTest, WithTheMainCatalogueOffTheAdSongDownloadStartsInTheSameFrame) {
    GameSettings::ENABLE_LOAD_SONG_DATA = 0;
    GameSettings::ENABLE_LOAD_SONG_DATA_ADS = 1;
    GameSettings::SONG_DATA_ADS_URL = server_.Url("/ads");
    SongDataLoaderController* loader = CreateLoader();
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return loader->isDownloadedSongData; }));
    // Checked without stepping another frame: the main catalogue settles without a download, and
    // the ad-song download must already have started by then.
    EXPECT_FALSE(loader->isStartDownloadSongData);
    EXPECT_TRUE(loader->isStartDownloadSongDataAds);
    EXPECT_TRUE(testsupport::StepFramesUntil([&] { return loader->isDownloadedSongDataAds; }));
    // The main address is still configured, so it is the switch alone that prevents the request.
    EXPECT_EQ(Hits("/songdata"), 0);
}

class BadDownload : public SongDataDownloadTest, public ::testing::WithParamInterface<const char*> {};

// Whatever comes back, the built-in catalogue stays, the flag settles, no unusable file is
// kept and the next start asks again.
TEST_P(BadDownload, KeepsTheBuiltInCatalogueAndFetchesAgainNextStart) {
    const std::string path = GetParam();
    GameSettings::SONG_DATA_URL = server_.Url(path);
    // Taken before the loader exists, so that the later comparison shows the level state still
    // holds the same object.
    const auto builtIn = level_->SongData();
    ASSERT_TRUE(builtIn);

    SongDataLoaderController* loader = VisitUntilSettled();
    EXPECT_EQ(Hits(path), 1);
    EXPECT_FALSE(loader->loadedSongData);
    EXPECT_EQ(level_->SongData(), builtIn);
    // A file left behind here could be taken for a good cached copy at the next start.
    EXPECT_FALSE(FileExists(CachePath()));
    EndVisit(loader);

    VisitUntilSettled();
    // The second request shows that a failed download does not count as a fresh cache.
    EXPECT_EQ(Hits(path), 2);
}

// The routes fail at different stages: the HTTP status, the content of the bundle, the transfer,
// the search for the catalogue and finally its empty song list.
INSTANTIATE_TEST_SUITE_P(All, BadDownload,
                         ::testing::Values("/error", "/truncated", "/cut-off", "/no-catalogue", "/no-songs"),
                         [](const auto& info) {
                             // Skips the leading slash and drops hyphens, which GoogleTest does
                             // not allow in names: "/cut-off" becomes "cutoff".
                             std::string name;
                             for (const char* c = info.param + 1; *c; ++c)
                                 if (*c != '-') name += *c;
                             return name;
                         });

TEST_F(SongDataDownloadTest, AnUnusableCachedFileIsDroppedAndFetchedNextStart) {
    // A fresh cache time and the same address: the file at the cache path is used as it is.
    std::filesystem::create_directories(std::filesystem::path(CachePath()).parent_path());
    // The temporary stream is closed at the end of the statement, so the whole text is on disk
    // before the loader reads it.
    std::ofstream(CachePath()) << "<html>captive portal</html>";
    // The cache time and the address are both needed: if either did not match, the loader would
    // fetch at once and never open the prepared file.
    StoreRegistry::Instance->GetProfileStore()->SetSongDataCacheTime(StoreClock::LocalNow());
    PlayerProgressStore::SetDownloadedSongDataUrl(server_.Url("/songdata"));

    SongDataLoaderController* loader = VisitUntilSettled();
    // The bad file is found out without a request, and the loader does not download a replacement
    // within the same visit.
    EXPECT_EQ(Hits("/songdata"), 0);
    EXPECT_FALSE(loader->loadedSongData);
    EXPECT_FALSE(FileExists(CachePath()));
    // The remembered address goes along with the file, so the preferences no longer claim a
    // download that is not there.
    EXPECT_EQ(PlayerProgressStore::GetDownloadedSongDataUrl(), "");
    EndVisit(loader);

    loader = VisitUntilSettled();
    // The first request of the test, made by the second visit.
    EXPECT_EQ(Hits("/songdata"), 1);
    EXPECT_EQ(Ids(loader->loadedSongData), std::vector<std::string>{"served"});
}

}  // namespace
