#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/Time.h"
#include "frame/audio/AudioManager2.h"
#include "songs/GameIntroController.h"
#include "frame/core/GameMode.h"
#include "frame/core/GameSettings.h"
#include "menus/HomeController.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/scenes/SceneController.h"
#include "frame/scenes/SceneLoading.h"
#include "services/AppOpenAdsManager.h"
#include "services/GeoCountry.h"
#include "songs/LevelController.h"
#include "songs/Song.h"
#include "songs/SongDataLoaderController.h"
#include "engine/platform/AdsSdk.h"
#include "support/DesignEvents.h"
#include "support/EngineFixture.h"
#include "support/GeoIpStandIn.h"

using engine::GameObject;
using engine::SceneManager;

namespace {

using engine::ads::AdKind;
using engine::ads::AdScript;
using engine::ads::AdsSdk;

using testsupport::DesignEvents;

// The home scene with its controller (and, when asked, a catalogue loader, which never settles
// here: no remote configuration exists to free it), the mode-select and game scenes counting
// their loads, and the level state with the packaged catalogue.
class HomeBootTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameSettings::ResetToDefaults();
        SceneController::ResetSceneNamesForTests();
        PlayerProgressStore::isFirstHomeBoot = true;
        PlayerProgressStore::isPlayingTutorial = false;
        LevelController::ins = nullptr;
        withLoader = false;
        withIntro = false;
        home = nullptr;
        loads.clear();
        SceneManager::RegisterScene("Home", [](const engine::Scene&) {
            if (withLoader) GameObject::Create("SongDataLoader")->AddComponent<SongDataLoaderController>();
            if (withIntro) {
                // An intro without a video player counts as preloaded at once.
                auto* intro = GameObject::Create("GameIntro")->AddComponent<GameIntroController>();
                intro->gameIntroDataConfig = GameIntroDataConfig::FromJsonText(
                    R"({"listGameIntroData": [{"url": "https://video.example/intro"}]})", "home test");
            }
            home = GameObject::Create("HomeController")->AddComponent<HomeController>();
        });
        for (const std::string& name : {SceneController::SCENE_MODE_SELECT(), SceneController::SCENE_GAME()})
            SceneManager::RegisterScene(name, [name](const engine::Scene&) {
                loads.push_back(name);
                GameObject::Create(name);
            });
        GameObject::Create("LevelController")->AddComponent<LevelController>();
    }
    void TearDown() override {
        EngineTest::TearDown();
        LevelController::ins = nullptr;
        PlayerProgressStore::isFirstHomeBoot = true;
        PlayerProgressStore::isPlayingTutorial = false;
        GameSettings::ResetToDefaults();
        SceneController::ResetSceneNamesForTests();
    }

    // Opens the home scene and runs frames until its boot has hidden the overlay (at most
    // `limit` seconds); returns the real seconds the boot took.
    float Boot(float limit = 2.0f) {
        // A held load stands first in the scene manager's line: the player leaves through it.
        if (home && home->pendingSceneLoad && !home->pendingSceneLoad->isDone()) {
            home->EnterGame();
            Frames(2);
        }
        SceneManager::LoadScene("Home");
        Frames(1);
        EXPECT_TRUE(home);
        const double start = engine::Time::realtimeSinceStartupAsDouble();
        while (!home->isBootFinished && engine::Time::realtimeSinceStartupAsDouble() - start < limit) Frames(1);
        return static_cast<float>(engine::Time::realtimeSinceStartupAsDouble() - start);
    }
    // What activating the held load opens.
    std::string EnterAndSeeWhatOpens() {
        home->EnterGame();
        RunFor(1.0);
        return loads.empty() ? "<nothing>" : loads.back();
    }

    static inline bool withLoader = false;
    static inline bool withIntro = false;
    static inline engine::Ref<HomeController> home;
    static inline std::vector<std::string> loads;
};

TEST_F(HomeBootTest, TheFirstRunHoldsTheGameSceneAndTakesTheTutorialSongWhenItIsConfigured) {
    struct Case {
        std::string tutorialId;
        bool tutorial;
    };
    for (const Case& c : {Case{"", false}, Case{"tutorial", true}, Case{"no-such-song", false}}) {
        SCOPED_TRACE(c.tutorialId);
        engine::PlayerPrefs::DeleteAll();
        PlayerProgressStore::isFirstHomeBoot = true;
        PlayerProgressStore::isPlayingTutorial = false;
        GameSettings::TUTORIAL_SONG_ID = c.tutorialId;
        LevelController* level = LevelController::ins;
        level->SetGameMode(GameMode::StoryMode);
        level->currentSongId = 2;

        Boot();
        EXPECT_EQ(PlayerProgressStore::GetGamePlayCount(), 1);
        EXPECT_TRUE(home->isAdWaitOver);
        EXPECT_EQ(home->timeLoading, engine::Time::fixedDeltaTime());  // one step: no ad wait
        EXPECT_EQ(home->sceneToLoad, SceneController::SCENE_GAME());
        ASSERT_TRUE(home->pendingSceneLoad);
        EXPECT_FALSE(home->pendingSceneLoad->isDone());
        EXPECT_EQ(PlayerProgressStore::isPlayingTutorial, c.tutorial);
        if (c.tutorial) {
            EXPECT_EQ(level->gameMode, GameMode::FreePlay);
            ASSERT_TRUE(level->GetCurrentSong());
            EXPECT_EQ(level->GetCurrentSong()->id, "tutorial");
        } else {
            EXPECT_EQ(level->gameMode, GameMode::StoryMode);
            EXPECT_EQ(level->currentSongId, 2);
        }
        EXPECT_EQ(EnterAndSeeWhatOpens(), SceneController::SCENE_GAME());
    }
}

TEST_F(HomeBootTest, LaterRunsHoldModeSelectAndASecondVisitCountsNothing) {
    PlayerProgressStore::SetGamePlayCount(1);
    Boot();
    EXPECT_EQ(PlayerProgressStore::GetGamePlayCount(), 2);
    EXPECT_EQ(home->sceneToLoad, SceneController::SCENE_MODE_SELECT());
    EXPECT_EQ(EnterAndSeeWhatOpens(), SceneController::SCENE_MODE_SELECT());

    // Back home in the same run, from the fifth run on: still no ad wait and no count.
    PlayerProgressStore::SetGamePlayCount(7);
    AdsSdk::Script(AdKind::AppOpen).load = AdScript::Load::Succeed;
    Boot();
    EXPECT_EQ(PlayerProgressStore::GetGamePlayCount(), 7);
    EXPECT_TRUE(home->isAdWaitOver);
    EXPECT_EQ(home->timeLoading, engine::Time::fixedDeltaTime());
    EXPECT_EQ(AppOpenAdsManager::Instance()->loadRequests(), 0);
}

TEST_F(HomeBootTest, FromTheFifthRunTheBootWaitsForTheAppOpenAdUpToOneSecond) {
    struct Case {
        float adLoadsAfter;
        float bootEndsBefore;
        int shown;
    };
    for (const Case& c : {Case{0.5f, 0.7f, 1}, Case{2.0f, 1.2f, 0}}) {
        SCOPED_TRACE(c.adLoadsAfter);
        engine::PlayerPrefs::DeleteAll();
        PlayerProgressStore::isFirstHomeBoot = true;
        PlayerProgressStore::SetGamePlayCount(4);
        AppOpenAdsManager* ads = AppOpenAdsManager::Instance();
        // The ad arrives that many seconds (frames of 1/60 s) after it is asked for.
        AdsSdk::Script(AdKind::AppOpen).load = AdScript::Load::Succeed;
        AdsSdk::Script(AdKind::AppOpen).loadFrames = static_cast<int>(c.adLoadsAfter * 60);
        const int shownBefore = ads->shownCount();

        const float took = Boot();
        EXPECT_TRUE(home->isBootFinished);
        EXPECT_GE(took, std::min(c.adLoadsAfter, 1.0f));
        EXPECT_LT(took, c.bootEndsBefore);
        RunFor(2.0);  // the slow ad arrives after the boot and is not shown
        EXPECT_TRUE(home->isAdWaitOver);
        EXPECT_EQ(ads->shownCount() - shownBefore, c.shown);
    }
}

TEST_F(HomeBootTest, TheOverlayTellsTheStagesAndACatalogueThatNeverSettlesIsLeftAfterTenSeconds) {
    withLoader = true;
    SceneManager::LoadScene("Home");
    Frames(2);
    SceneLoading* overlay = SceneLoading::Current();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->loadingText->text, "Loading Config");
    EXPECT_TRUE(overlay->bg->activeSelf());
    RunFor(1.0);
    EXPECT_EQ(overlay->loadingText->text, "Loading Song Data");
    RunFor(8.5);
    EXPECT_FALSE(home->isBootFinished);
    RunFor(0.6);
    EXPECT_TRUE(home->isBootFinished);
    RunFor(0.5);
    EXPECT_FALSE(overlay->bg->activeSelf());
}

TEST_F(HomeBootTest, TheFirstVisitPreloadsTheIntroAndTheBootPlaysItOnceItIsReady) {
    withIntro = true;
    Boot();
    Frames(2);
    GameIntroController* intro = GameIntroController::ins.get();
    ASSERT_NE(intro, nullptr);
    EXPECT_TRUE(intro->HasGameIntroAvailable());
    // Played: an intro counts as seen from its start.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("gameintro-https://video.example/intro", 0), 1);

    // A later visit of the run preloads nothing, so nothing plays.
    Boot();
    Frames(2);
    ASSERT_NE(GameIntroController::ins.get(), nullptr);
    EXPECT_FALSE(GameIntroController::ins->HasGameIntroAvailable());
    EXPECT_FALSE(GameIntroController::ins->isPlaying);
}

TEST_F(HomeBootTest, TheVersionEventGoesOutOncePerInstalledVersion) {
    Boot();
    const std::vector<std::string> once{"Application:Version:4.6.0"};
    EXPECT_EQ(DesignEvents(dataDir()), once);
    // A restart of the same version.
    PlayerProgressStore::isFirstHomeBoot = true;
    Boot();
    EXPECT_EQ(DesignEvents(dataDir()), once);
}

TEST_F(HomeBootTest, EnterGameActivatesTheHeldLoadWithASoundOrLeavesForModeSelect) {
    PlayerProgressStore::SetGamePlayCount(3);
    Boot();
    home->EnterGame();
    EXPECT_TRUE(home->isEnterPressed);
    int playing = 0;  // "clickText", as a one-shot
    for (engine::AudioSource* source : AudioManager2::Instance()->audioSourcesSFX)
        if (source->isPlaying()) ++playing;
    EXPECT_EQ(playing, 1);
    RunFor(1.0);
    EXPECT_EQ(loads, std::vector<std::string>{SceneController::SCENE_MODE_SELECT()});

    // No held load yet: the usual transition to mode select, and the boot holds no second one.
    home = GameObject::Create("LateHome")->AddComponent<HomeController>();
    ASSERT_FALSE(home->pendingSceneLoad);  // its boot starts with the next frame
    home->EnterGame();
    EXPECT_TRUE(home->isChangingScene);
    RunFor(1.0);
    EXPECT_EQ(loads.size(), 2u);
    EXPECT_EQ(SceneManager::GetActiveScene().name, SceneController::SCENE_MODE_SELECT());
}

TEST_F(HomeBootTest, AnUnknownNextSceneNeitherHoldsTheBootNorLocksTheScreen) {
    GameSettings::MODE_SELECT_VERSION = 7;  // "ModeSelect9", which this build does not have
    SceneController::ResetSceneNamesForTests();
    PlayerProgressStore::SetGamePlayCount(1);
    Boot();
    EXPECT_TRUE(home->isBootFinished);
    EXPECT_EQ(home->sceneToLoad, "ModeSelect9");
    EXPECT_FALSE(home->pendingSceneLoad);
    home->EnterGame();
    EXPECT_FALSE(home->isChangingScene);
    RunFor(1.0);
    EXPECT_FALSE(SceneLoading::Current()->bg->activeSelf());
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Home");
}

TEST_F(HomeBootTest, TheCountryLookupStoresOnlyASuccessfulAnswer) {
    struct Case {
        std::string answer;
        std::string stored;
    };
    for (const Case& c : {Case{R"({"status":"success","countryCode":"VN"})", "VN"},
                          Case{R"({"status":"fail","countryCode":"VN"})", ""}}) {
        testsupport::GeoIpStandIn geo(c.answer);
        GameSettings::IS_CALL_API_REQUEST = 1;
        engine::PlayerPrefs::DeleteAll();

        Boot();
        EXPECT_TRUE(testsupport::StepFramesUntil([&] { return geo.lookups() > 0; }));
        // The answer reaches the main thread a little later; a failed lookup stores nothing.
        testsupport::StepFramesUntil([] { return !PlayerProgressStore::GetCountryCode().empty(); }, 0.5);
        EXPECT_EQ(PlayerProgressStore::GetCountryCode(), c.stored) << c.answer;
    }
}

}  // namespace
