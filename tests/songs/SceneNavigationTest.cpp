/*
 * Drives a SceneController through scene loads, sub-screens and a failed song download, and checks
 * the outcome through the scene manager, the stored preferences and the objects on stage. Loading
 * NavMenu builds a controller, its trigger and a hidden panel, and publishes them through static
 * pointers. A reload of NavMenu replaces those pointers, so they have to be read afresh after it.
 * A scene-loaded listener counts arrivals in NavNext, and frames must be stepped before a load
 * takes effect. The orientation test at the end runs without the fixture.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "frame/audio/AudioManager2.h"
#include "frame/ui/CommonPopup.h"
#include "frame/core/DoTrigger.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/scenes/SceneController.h"
#include "services/AdsManager.h"
#include "songs/Song.h"
#include "support/CountingTrigger.h"
#include "support/EngineFixture.h"

using engine::SceneManager;

namespace {

using testsupport::CountingTrigger;

// Records what the ad manager answered, then behaves as the base screen.
class RecordingController : public SceneController {
public:
    // Static, so the count can still be read once NavNext has replaced the scene the controller
    // lived in.
    static inline int adResults = 0;
    void OnSceneAdResult(bool shown) override {
        ++adResults;
        // The base handling has to run as well, or the test would watch a different navigation
        // from the real one.
        SceneController::OnSceneAdResult(shown);
    }
};

class SceneNavigationTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The builder captures nothing: it runs again on every load of NavMenu and hands its
        // objects out through the static members.
        SceneManager::RegisterScene("NavMenu", [](const engine::Scene&) {
            engine::GameObject* root = engine::GameObject::Create("controller");
            trigger = root->AddComponent<CountingTrigger>();
            controller = root->AddComponent<RecordingController>();
            controller->listTrigger.push_back(trigger);
            panel = engine::GameObject::Create("Settings");
            // Starts hidden, so an active panel later on can only come from the controller opening
            // it.
            panel->SetActive(false);
            controller->subScenes.push_back(panel);
        });
        SceneManager::RegisterScene("NavNext", [](const engine::Scene&) { engine::GameObject::Create("next"); });
        // Captures this, which ties the listener to the lifetime of the fixture object.
        listener = SceneManager::AddSceneLoadedListener([this](const engine::Scene& s, engine::LoadSceneMode) {
            if (s.name == "NavNext") ++nextLoads;
        });
        SceneManager::LoadScene("NavMenu");
        Frames(1);
    }
    void TearDown() override {
        // Must happen while the fixture still exists, because the listener writes to nextLoads.
        SceneManager::RemoveSceneLoadedListener(listener);
        EngineTest::TearDown();
    }

    static int PlayingEffects() {
        int playing = 0;
        for (auto* source : AudioManager2::Instance()->audioSourcesSFX)
            if (source->isPlaying()) ++playing;
        return playing;
    }

    static inline RecordingController* controller = nullptr;
    static inline CountingTrigger* trigger = nullptr;
    static inline engine::GameObject* panel = nullptr;
    int nextLoads = 0;
    int listener = 0;
};

TEST_F(SceneNavigationTest, SecondLoadWithinOneTransitionIsDropped) {
    controller->LoadScene("NavNext");
    // Kept for comparison: the second call must leave this very operation pending, not put a new
    // one in its place.
    const auto firstLoad = controller->pendingSceneLoad;
    ASSERT_NE(firstLoad, nullptr);
    EXPECT_EQ(trigger->fired, 1);
    EXPECT_EQ(PlayingEffects(), 1);

    // No frame is stepped between the two calls, so the first load is still under way here.
    controller->LoadScene("NavNext");
    EXPECT_EQ(trigger->fired, 1);
    EXPECT_EQ(PlayingEffects(), 1);
    EXPECT_EQ(controller->pendingSceneLoad, firstLoad);

    RunFor(1.0);
    EXPECT_EQ(nextLoads, 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "NavNext");
}

TEST_F(SceneNavigationTest, PlayCountDecidesWhetherAnAdIsAskedForBeforeActivation) {
    struct Case {
        int playCount;
        int adRequests;
    };
    // With the minimum set to 2, a count of 1 stays below it and asks for no ad, while 2 already
    // reaches it and asks for one.
    for (const Case& c : {Case{1, 0}, Case{2, 1}}) {
        // The previous case ended in NavNext, so each case needs a new menu and a controller with
        // no load pending.
        SceneManager::LoadScene("NavMenu");
        Frames(1);
        engine::GameObject::Create("ads")->AddComponent<AdsManager>();
        GameSettings::SCENE_ADS_MIN_PLAY_COUNT = 2;
        PlayerProgressStore::SetGamePlayCount(c.playCount);
        nextLoads = 0;
        RecordingController::adResults = 0;

        controller->LoadScene("NavNext");
        // Taken before the frames run, so the finished operation can be examined without going
        // through a controller whose scene has been left.
        const auto load = controller->pendingSceneLoad;
        ASSERT_NE(load, nullptr);
        // Activation is held back in both cases, also when no ad will be asked for.
        EXPECT_FALSE(load->allowSceneActivation());
        RunFor(1.0);
        EXPECT_EQ(RecordingController::adResults, c.adRequests) << c.playCount;
        EXPECT_TRUE(load->isDone()) << c.playCount;
        EXPECT_EQ(nextLoads, 1) << c.playCount;
        EXPECT_EQ(SceneManager::GetActiveScene().name, "NavNext") << c.playCount;
    }
}

TEST_F(SceneNavigationTest, EmptySubScreenWithNothingStoredOpensNothing) {
    controller->OpenSubScreen("");
    EXPECT_EQ(controller->currentSubScene, "");
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(SceneNavigationTest, UnknownSubScreenIsStillRememberedAndReopened) {
    // No panel has this name, yet it is kept in the controller and stored under the scene name
    // followed by "subScene".
    controller->OpenSubScreen("NoSuchPanel");
    EXPECT_EQ(controller->currentSubScene, "NoSuchPanel");
    EXPECT_EQ(engine::PlayerPrefs::GetString("NavMenusubScene"), "NoSuchPanel");
    EXPECT_FALSE(panel->activeSelf());

    // Writing the preference directly imitates an earlier visit that left Settings open. After the
    // reload, controller and panel point to the new objects.
    engine::PlayerPrefs::SetString("NavMenusubScene", "Settings");
    SceneManager::LoadScene("NavMenu");
    Frames(2);
    EXPECT_EQ(controller->currentSubScene, "Settings");
    EXPECT_TRUE(panel->activeSelf());

    controller->OnCloseSubScreen();
    // The default differs from the expected value, so the check fails if closing removes the key
    // instead of overwriting it.
    EXPECT_EQ(engine::PlayerPrefs::GetString("NavMenusubScene", "unset"), "");
}

TEST_F(SceneNavigationTest, FailedDownloadWithoutAPopupGoesHome) {
    SceneManager::RegisterScene(SceneController::SCENE_HOME(),
                                [](const engine::Scene&) { engine::GameObject::Create("home"); });
    // The way home is taken when there is no popup to show the failure, so this has to hold first.
    ASSERT_FALSE(CommonPopup::ins);
    Song song;
    song.id = "song42";
    SceneController::DownloadSongFailPopup(song);
    Frames(2);
    EXPECT_EQ(SceneManager::GetActiveScene().name, SceneController::SCENE_HOME());
}

TEST(SceneOrientationTest, OnlyTheLandscapeGameSceneTurnsTheScreen) {
    struct Case {
        std::string scene;
        ScreenOrientation expected;
    };
    // The first two names end in "Landscape" and still expect portrait: the whole scene name
    // decides, not its ending. Home comes after the landscape scene, so the loop also checks that
    // the screen is turned back.
    for (const Case& c : {Case{"GameDownToUpLandscape", ScreenOrientation::Portrait},
                          Case{"LevelSelectLandscape", ScreenOrientation::Portrait},
                          Case{SceneController::SCENE_GAME_LANDSCAPE(), ScreenOrientation::LandscapeLeft},
                          Case{SceneController::SCENE_HOME(), ScreenOrientation::Portrait}}) {
        SceneController::SetScreenOrientation(c.scene);
        EXPECT_EQ(SceneController::CurrentScreenOrientation(), c.expected) << c.scene;
    }
}

}  // namespace
