#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/AssetBundleWriter.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UI.h"
#include "frame/scenes/AlphaLoading.h"
#include "frame/ui/CommonPopup.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/scenes/SceneController.h"
#include "frame/scenes/SceneLoading.h"
#include "services/AdsManager.h"
#include "services/AnalyticsService.h"
#include "songs/AssetDeliveryDownload.h"
#include "songs/LevelController.h"
#include "songs/Song.h"
#include "songs/SongData.h"
#include "support/AdsStandIn.h"
#include "support/DesignEvents.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"
#include "support/SongSceneTest.h"

using engine::GameObject;
using engine::SceneManager;

namespace {

using testsupport::DesignEvents;

// The song starts and interstitials of a screen: a menu scene with a controller, a level state
// whose songs include one in the build and one that is neither in the build nor downloadable
// (so its stage can never be loaded), and a game scene that counts its loads.
class SongStartTest : public testsupport::SongSceneTest {
protected:
    void SetUp() override {
        SongSceneTest::SetUp();
        SceneController::ResetSceneNamesForTests();
        // The counter is static and would otherwise carry loads over from the previous test.
        gameLoads = 0;
        SceneManager::RegisterScene("SongMenu", [](const engine::Scene&) {
            controller = GameObject::Create("controller")->AddComponent<SceneController>();
        });
        // Loading the game scene is observed through this counter, which also reveals a double
        // load that the active scene's name would hide.
        SceneManager::RegisterScene(SceneController::SCENE_GAME(), [](const engine::Scene&) {
            ++gameLoads;
            GameObject::Create("game");
        });
        SceneManager::RegisterScene(SceneController::SCENE_HOME(),
                                    [](const engine::Scene&) { GameObject::Create("home"); });

        auto catalogue = std::make_shared<SongData>();
        // "first" stands ahead of the song the tests ask for, so starting the catalogue's first
        // song by mistake would be noticed.
        for (const char* id : {"first", "inBuild", "remote"}) {
            auto song = std::make_shared<Song>();
            song->id = id;
            song->songName = id;
            // Only "remote" is outside the build, and it gets no link, so neither source can
            // supply its stage.
            song->isIncludeInBuild = std::string(id) != "remote";
            catalogue->listSong.push_back(song);
        }
        GameObject* go = GameObject::Create("LevelController");
        // The object stays inactive while the component is added and given its catalogue, so
        // anything the component does on activation finds songData filled in.
        go->SetActive(false);
        level = go->AddComponent<LevelController>();
        level->songData = catalogue;
        go->SetActive(true);
        // controller is set by this scene's loader, so the scene has to be loaded before a test
        // can start a coroutine on it.
        SceneManager::LoadScene("SongMenu");
        Frames(1);
    }
    // An id that is not in the catalogue gives null, which a test would then pass on as the song.
    std::shared_ptr<Song> SongById(const std::string& id) const {
        for (const auto& song : level->songData->listSong)
            if (song->id == id) return song;
        return nullptr;
    }
    // The overlay may not have been created yet, so a missing one counts as hidden.
    static bool OverlayShown() {
        SceneLoading* overlay = SceneLoading::Current();
        return overlay && overlay->bg->activeSelf();
    }

    // These two are static because the scene loaders capture nothing and still have to write to
    // them. Reloading "SongMenu" replaces controller with a new one.
    static inline SceneController* controller = nullptr;
    static inline int gameLoads = 0;
    LevelController* level = nullptr;
};

TEST_F(SongStartTest, AnInBuildSongDownloadsNothingAndStartsThatSong) {
    controller->StartCoroutine(controller->PrepareSongAndLoad(SongById("inBuild"), GameMode::FreePlay,
                                                              Difficulty::hard, false));
    RunFor(1.0);
    // The download component does not even exist afterwards, which shows that the song never took
    // the download path.
    EXPECT_TRUE(engine::FindObjectsOfType<AssetDeliveryDownload>().empty());
    EXPECT_EQ(level->gameDifficultMode, Difficulty::hard);
    EXPECT_EQ(gameLoads, 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, SceneController::SCENE_GAME());
    ASSERT_TRUE(level->GetCurrentSong());
    EXPECT_EQ(level->GetCurrentSong()->id, "inBuild");
}

TEST_F(SongStartTest, AStageThatStaysUnloadedShowsTheFailurePopupAndReportsIt) {
    // countryLine is what the popup text gains for the country: nothing for an empty code, and a
    // line "cId: VN" after the song id for "VN".
    struct Case {
        std::string country;
        std::string countryLine;
    };
    for (const Case& c : {Case{"", ""}, Case{"VN", "\ncId: VN"}}) {
        // Loading the menu again gives this round a new controller, and the popup is created after
        // it.
        SceneManager::LoadScene("SongMenu");
        Frames(1);
        CommonPopup* popup = CreatePopup();
        PlayerProgressStore::SetCountryCode(c.country);
        for (bool viaPrepare : {true, false}) {
            // Both are put back before each pass: the popup is hidden so that IsOpen() below can
            // only come from this pass, and the flag is cleared so that the last attempt does not
            // count as a change still under way.
            controller->isChangingScene = false;
            popup->Hide();
            // The same failure is reached in two ways, through the preparing coroutine and by
            // entering the game-scene step directly with its change flag on and no callback. Both
            // must end in the same popup and event.
            if (viaPrepare)
                controller->StartCoroutine(
                    controller->PrepareSongAndLoad(SongById("remote"), GameMode::FreePlay, Difficulty::normal, false));
            else
                controller->StartCoroutine(controller->LoadGameSceneForSong(
                    SongById("remote"), GameMode::FreePlay, Difficulty::normal, false, true, nullptr));
            RunFor(1.0);
            EXPECT_FALSE(OverlayShown()) << c.country;
            ASSERT_TRUE(popup->IsOpen()) << c.country;
            EXPECT_EQ(popup->messageText->text,
                      "<color=#f54900>gId: Fourlane\nsId: remote" + c.countryLine +
                          "</color>\n\nDownload song fail, Please turn on internet connection.\n\nContact us in our "
                          "chat group to request songs and features!")
                << c.country;
            EXPECT_EQ(gameLoads, 0);
            // The event log grows over the passes, so only its last entry belongs to this one.
            EXPECT_EQ(DesignEvents(dataDir()).back(), "DownloadSongFail:remote");
        }
    }
    // Two countries times two ways make four failures, and exactly four events means that each was
    // reported once.
    EXPECT_EQ(DesignEvents(dataDir()).size(), 4u);
}

// A song outside the build with a download link: its stage bundle comes from the server behind
// the overlay, which shows the download's progress, and the game scene loads; a link that
// fails shows the popup and leaves no file.
TEST_F(SongStartTest, ADownloadableStageIsFetchedBehindTheOverlayBeforeTheGameLoads) {
    // The bundle's JSON carries a name that is read back at the end, to prove that the stage in
    // use is the one that was served.
    engine::AssetBundleWriter writer("net");
    writer.AddJson("net", {{"name", "net"}});
    const std::string bundle = writer.ToBytes();
    testsupport::LocalHttpServer http;
    // The handler refers to bundle without copying it. bundle is declared before the server and so
    // is destroyed after it.
    http.server().Get("/net.bundle", [&bundle](const httplib::Request&, httplib::Response& res) {
        res.set_content(bundle, "application/octet-stream");
    });
    http.Start();
    auto song = std::make_shared<Song>();
    song->id = "net";
    song->songName = "Net Song";
    song->isIncludeInBuild = false;
    // A new song already has rows for the difficulties, so the link is filled in on the existing
    // normal row.
    for (SongUrl& row : song->songUrlCollection->songUrls)
        if (row.difficultMode == Difficulty::normal) row.assetUrl = http.Url("/net.bundle");
    auto broken = std::make_shared<Song>(*song);
    broken->id = "broken";
    // Copying a song shares its link collection, so the copy needs its own before its link is
    // changed; otherwise both songs would point at the missing bundle.
    broken->songUrlCollection = std::make_shared<SongUrlCollection>();
    for (SongUrl& row : broken->songUrlCollection->songUrls)
        if (row.difficultMode == Difficulty::normal) row.assetUrl = http.Url("/missing.bundle");
    level->songData->listSong.push_back(song);
    level->songData->listSong.push_back(broken);
    CommonPopup* popup = CreatePopup();

    controller->StartCoroutine(controller->PrepareSongAndLoad(broken, GameMode::FreePlay, Difficulty::normal, false));
    // The transfer runs in real time, so the test steps frames until the result shows instead of
    // running for a fixed span.
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return popup->IsOpen(); }));
    EXPECT_EQ(gameLoads, 0);
    EXPECT_EQ(DesignEvents(dataDir()).back(), "DownloadSongFail:broken");
    EXPECT_FALSE(std::filesystem::exists(dataDir() + "/bundles/broken"));

    popup->Hide();
    // The failed start is cleared away first, so that the second one begins like a fresh request.
    controller->isChangingScene = false;
    controller->StartCoroutine(controller->PrepareSongAndLoad(song, GameMode::FreePlay, Difficulty::normal, false));
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return gameLoads == 1; }));
    // A normal-difficulty bundle is stored under the plain song id.
    EXPECT_TRUE(std::filesystem::exists(dataDir() + "/bundles/net"));
    const std::string shown = SceneLoading::Current()->loadingText->text;
    // rfind with position 0 tests for a prefix, since the text after it depends on the progress
    // reached.
    EXPECT_EQ(shown.rfind("Downloading map Net Song...", 0), 0u) << shown;
    AssetDeliveryDownload* delivery = AssetDeliveryDownload::Instance();
    EXPECT_TRUE(delivery->IsLoaded(*song));
    ASSERT_TRUE(delivery->GetMap(*song));
    EXPECT_EQ(delivery->GetMap(*song)->root.value("name", ""), "net");
}

// The fifth argument decides whether the scene changes. Without it the song still becomes the
// current one and the callback still runs, so a caller can use this step just to set up a song.
TEST_F(SongStartTest, WithoutTheChangeFlagTheSongIsSetUpAndNothingLoads) {
    int callbacks = 0;
    controller->StartCoroutine(controller->LoadGameSceneForSong(SongById("inBuild"), GameMode::FreePlay,
                                                                Difficulty::easy, false, false, [&] { ++callbacks; }));
    RunFor(1.0);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(gameLoads, 0);
    // Not even a load held back for later may exist, or the game scene could still appear
    // afterwards.
    EXPECT_EQ(controller->pendingSceneLoad, nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "SongMenu");
    ASSERT_TRUE(level->GetCurrentSong());
    EXPECT_EQ(level->GetCurrentSong()->id, "inBuild");

    // With the flag the game scene loads at once, without an interstitial.
    controller->isChangingScene = false;
    controller->StartCoroutine(controller->LoadGameSceneForSong(SongById("inBuild"), GameMode::FreePlay,
                                                                Difficulty::easy, false, true, [&] { ++callbacks; }));
    RunFor(1.0);
    // The counter runs across both calls, so 2 means one callback for each.
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(gameLoads, 1);
}

TEST_F(SongStartTest, AShownInterstitialLetsTheSceneActivateOnceWhenItCloses) {
    auto* ads = GameObject::Create("Ads")->AddComponent<AdsManager>();
    testsupport::ReadyAds(ads, {engine::ads::AdKind::Interstitial});
    PlayerProgressStore::SetGamePlayCount(2);
    controller->StartCoroutine(
        controller->PrepareSongAndLoad(SongById("inBuild"), GameMode::FreePlay, Difficulty::normal, false));
    RunFor(2.0);
    // After two seconds the ad is still open and the load is pending but not done, so it is the
    // closing of the ad that releases the scene, not time.
    ASSERT_TRUE(ads->isShowingFullVideoAds);
    EXPECT_EQ(gameLoads, 0);
    ASSERT_TRUE(controller->pendingSceneLoad);
    EXPECT_FALSE(controller->pendingSceneLoad->isDone());
    EXPECT_EQ(DesignEvents(dataDir()), std::vector<std::string>{"Ads:ShowAds:NotMain"});

    testsupport::CloseShownAd();
    testsupport::CloseShownAd();  // a duplicate close changes nothing
    RunFor(1.0);
    // One load after two close signals shows that the second did not activate or load the scene
    // again.
    EXPECT_EQ(gameLoads, 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, SceneController::SCENE_GAME());
}

TEST_F(SongStartTest, AnUnknownSceneCallsTheChangeOffSoALaterOneWorks) {
    // The overlay is raised by hand so that there is something for the failed change to take down.
    SceneLoading::Instance()->StartLoading();
    controller->LoadScene("NoSuchScene");
    // The flag is already down when LoadScene returns, before any frame has run; left up, it would
    // count as a change in progress and could hold back the later call.
    EXPECT_FALSE(controller->isChangingScene);
    RunFor(1.0);
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(SceneManager::GetActiveScene().name, "SongMenu");

    controller->LoadScene(SceneController::SCENE_GAME());
    RunFor(1.0);
    EXPECT_EQ(gameLoads, 1);
}

// These tests need neither scenes nor songs, so they use the plain engine fixture.
class InterstitialStandInTest : public testsupport::EngineTest {};

TEST_F(InterstitialStandInTest, NoReadyAdAnswersAtOnceAndEndsTheFade) {
    auto* ads = GameObject::Create("Ads")->AddComponent<AdsManager>();
    testsupport::AdvanceAdClock(1000);  // past the start-up gaps
    // The fade is started by the test, which lets it check that the refused ad ends a fade that is
    // already running.
    AlphaLoading::Instance()->StartLoading(0.5f);
    std::vector<bool> results;
    int closes = 0;
    ads->ShowAdsAndLoading(true, [&](bool shown) { results.push_back(shown); }, [&] { ++closes; });
    // No frame has run since the call, so the answer came from within it. The fade is marked as
    // ending at the same time but takes a moment to disappear.
    EXPECT_EQ(results, std::vector<bool>{false});
    ASSERT_TRUE(AlphaLoading::Current());
    EXPECT_TRUE(AlphaLoading::Current()->isEnding());
    RunFor(1.0);
    EXPECT_EQ(AlphaLoading::Current(), nullptr);
    // With no ad on screen, a close signal must not reach the close callback.
    testsupport::CloseShownAd();
    Frames(3);
    EXPECT_EQ(closes, 0);
    // The missing ad is asked for; the stand-in has none to give.
    EXPECT_EQ(DesignEvents(dataDir()),
              (std::vector<std::string>{"Ads:FailedShow:Interstitial", "Ads:OnAdFailedToLoad:Interstitial"}));
}

TEST_F(InterstitialStandInTest, AReadyAdIsShownOnceAndClosesOnce) {
    auto* ads = GameObject::Create("Ads")->AddComponent<AdsManager>();
    testsupport::ReadyAds(ads, {engine::ads::AdKind::Interstitial});
    std::vector<bool> results;
    int closes = 0;
    ads->ShowAdsAndLoading(true, [&](bool shown) { results.push_back(shown); }, [&] { ++closes; });
    EXPECT_EQ(results, std::vector<bool>{true});
    ASSERT_TRUE(AlphaLoading::Current());
    // The test started no fade itself, so this one comes from the call, and it stays up while the
    // ad is open.
    EXPECT_FALSE(AlphaLoading::Current()->isEnding());
    EXPECT_FALSE(ads->IsInterstitialReady());  // used up
    EXPECT_TRUE(DesignEvents(dataDir()).empty());  // a main placement sends nothing

    // The second request comes while the first ad is still open: it is answered with false, and
    // its close callback may be null.
    ads->ShowAdsAndLoading(true, [&](bool shown) { results.push_back(shown); }, nullptr);
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    testsupport::CloseShownAd();
    testsupport::CloseShownAd();
    Frames(4);
    // Two close signals still give one callback, so code that continues after the ad runs once.
    EXPECT_EQ(closes, 1);
}

}  // namespace
