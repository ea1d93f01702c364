// The game-over screen's revival panels: which button ReplayGame shows (mode, launches, song time,
// an earlier offer), its 3-second countdown ending in the rewarded interstitial whose success
// revives and whose failure or skip ends the play; RewardFullAutoShow's countdown, its events and
// its skip when no ad is ready.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/AdsSdk.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UI.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/PlayerProgressStore.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/screens/ReplayGame.h"
#include "gameplay/screens/RewardFullAutoShow.h"
#include "services/AdsManager.h"
#include "songs/LevelController.h"
#include "support/AdsStandIn.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::ads::AdEnding;
using engine::ads::AdKind;
using engine::ads::AdsSdk;

namespace {

// A play that only records how the panel ends it.
class RecordingGame : public GameController {
public:
    // Calls are kept in order, so comparing the whole list proves both which ending came and that
    // no second one followed it.
    std::vector<std::string> calls;
    void gameOver() override { calls.push_back("gameOver"); }
    // The flag goes into the recorded text, which lets a test tell a free revival,
    // "Revival(true)", from one earned by an ad, "Revival(false)".
    void Revival(bool half) override { calls.push_back(half ? "Revival(true)" : "Revival(false)"); }
};

class RevivalPanelsTest : public testsupport::EngineTest {
protected:
    LevelController* level = nullptr;
    RecordingGame* game = nullptr;
    AdsManager* ads = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        // Settings are reset here and again in TearDown, so neither an earlier test's changes nor
        // this one's carry over.
        GameSettings::ResetToDefaults();
        auto* levelObject = GameObject::Create("level");
        levelObject->SetActive(false);
        level = levelObject->AddComponent<LevelController>();
        LevelController::ins = level;
        level->gameMode = GameMode::FreePlay;
        auto* gameObject = GameObject::Create("game");
        gameObject->SetActive(false);  // no loading routine: the test plays the running play
        game = gameObject->AddComponent<RecordingGame>();
        GameController::THIS = game;
        ads = GameObject::Create("Ads")->AddComponent<AdsManager>();
    }
    void TearDown() override {
        // These static pointers outlive a test, so they are cleared before the engine's own
        // teardown and the next test can't start with a pointer to this one's objects.
        GameController::THIS = nullptr;
        LevelController::ins = nullptr;
        EngineTest::TearDown();
        GameSettings::ResetToDefaults();
    }
    // A ReplayGame panel, inactive until Open.
    ReplayGame* MakeReplayPanel(bool withCountdown = true) {
        auto* panel = GameObject::Create("replay");
        // The panel stays inactive while its buttons and label are attached: a test's
        // SetActive(true) is what starts it, and by then the fields must be filled.
        panel->SetActive(false);
        auto* replay = panel->AddComponent<ReplayGame>();
        replay->btnRevival = GameObject::Create("btnRevival");
        replay->btnFreeRevival = GameObject::Create("btnFreeRevival");
        replay->btnRevival->transform()->SetParent(panel->transform());
        replay->btnFreeRevival->transform()->SetParent(panel->transform());
        // Without the countdown txtCountDown is left unassigned; that is enough for the button
        // test, which runs no frames.
        if (withCountdown) {
            auto* label = GameObject::Create("count");
            label->transform()->SetParent(panel->transform());
            label->AddComponent<engine::Text>();
            replay->txtCountDown = label->AddComponent<TimeCountDown>();
        }
        return replay;
    }
};

TEST_F(RevivalPanelsTest, TheButtonShownFollowsModeLaunchesAndSongTime) {
    struct Case {
        const char* name;
        GameMode mode;
        int launches;
        bool offeredBefore;
        float songTime;
        bool free;
    };
    // The rows fix the song-time limit from both sides: 5.0 s still gives the free button and 6.0
    // s does not. Food mode never gives it in these rows, even on the fifth launch at 1.0 s, while
    // the third launch gives it even at 60 s.
    const Case cases[] = {
        {"food mode, early launch", GameMode::Food, 1, false, 1.0f, false},
        {"food mode, fifth launch, early in the song", GameMode::Food, 5, false, 1.0f, false},
        {"third launch: free whatever the time", GameMode::FreePlay, 3, false, 60.0f, true},
        {"fifth launch at 4.0 s", GameMode::FreePlay, 5, false, 4.0f, true},
        {"fifth launch at 6.0 s", GameMode::FreePlay, 5, false, 6.0f, false},
        {"offered before this run, at 6.0 s", GameMode::FreePlay, 1, true, 6.0f, false},
        {"offered before this run, at 5.0 s", GameMode::FreePlay, 1, true, 5.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        level->gameMode = c.mode;
        // All inputs are written on every pass, before the panel opens: the choice is checked
        // right after activation, and the launch count and the shown flag would otherwise carry
        // over from the previous row.
        PlayerProgressStore::SetGamePlayCount(c.launches);
        PlayerProgressStore::replayScreenShown = c.offeredBefore;
        game->currentTimeMusic = c.songTime;
        ReplayGame* replay = MakeReplayPanel(false);
        replay->gameObject()->SetActive(true);
        EXPECT_EQ(replay->btnFreeRevival->activeSelf(), c.free);
        EXPECT_EQ(replay->btnRevival->activeSelf(), !c.free);
        engine::Object::DestroyImmediate(replay->gameObject());
    }
}

TEST_F(RevivalPanelsTest, TheCountdownEndsInTheRewardedInterstitial) {
    struct Case {
        const char* name;
        bool adReady;
        // Used only when adReady is true; the "no ad" row never hands its Stay to the SDK.
        AdEnding ending;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"reward", true, AdEnding::RewardThenClose, {"Revival(false)"}},
        {"closed before the reward", true, AdEnding::Close, {"gameOver"}},
        {"no ad", false, AdEnding::Stay, {"gameOver"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->calls.clear();
        // A fresh SDK and manager: the ad the last case asked for is not there.
        AdsSdk::Reset();
        // The SDK is reset first and the old manager destroyed next, so the new manager starts on
        // the clean SDK. The member is reassigned because ReadyAds below needs the live manager.
        engine::Object::DestroyImmediate(ads->gameObject());
        ads = GameObject::Create("Ads")->AddComponent<AdsManager>();
        if (c.adReady) testsupport::ReadyAds(ads, {AdKind::RewardedInterstitial}, c.ending);
        ReplayGame* replay = MakeReplayPanel();
        replay->gameObject()->SetActive(true);
        // At 2.5 s the 3-second countdown can't have ended, so the panel must still show and
        // nothing may have reached the play. By 5.0 s it must be over.
        RunFor(2.5);
        EXPECT_TRUE(replay->gameObject()->activeSelf()) << "still counting";
        EXPECT_TRUE(game->calls.empty());
        // The label counts 3, 2, 1, 0 and ends once the time is below zero.
        RunFor(2.5);
        EXPECT_FALSE(replay->gameObject()->activeSelf()) << "the countdown's end hides the panel";
        // Half a second more lets the ad run to its ending and the result reach the play.
        RunFor(0.5);
        EXPECT_EQ(game->calls, c.calls);
        // One more second catches a late second call: with RewardThenClose the close comes after
        // the reward and must not add "gameOver" behind "Revival(false)".
        RunFor(1.0);
        EXPECT_EQ(game->calls, c.calls) << "one ending only";
        engine::Object::DestroyImmediate(replay->gameObject());
    }
}

TEST_F(RevivalPanelsTest, FreeRevivalAndSkipEndThePanelAtOnce) {
    ReplayGame* replay = MakeReplayPanel();
    replay->gameObject()->SetActive(true);
    game->currentTimeMusic = 3;
    replay->FreeRevival();
    EXPECT_FALSE(replay->gameObject()->activeSelf());
    EXPECT_EQ(game->calls, std::vector<std::string>{"Revival(true)"});

    game->calls.clear();
    // The same panel is opened again after FreeRevival hid it, so this also checks that a panel
    // can be used twice.
    replay->gameObject()->SetActive(true);
    replay->Skip();
    EXPECT_FALSE(replay->gameObject()->activeSelf());
    // Four seconds outlast the countdown. No ad is ready in this test, so a countdown still
    // running would end the play again and put a second "gameOver" in the list.
    RunFor(4.0);
    EXPECT_EQ(game->calls, std::vector<std::string>{"gameOver"}) << "a skipped panel's countdown shows no ad";
}

TEST_F(RevivalPanelsTest, RewardFullAutoShowSkipsAtOnceWithoutAnAdAndRunsOnItsReward) {
    // Returns the panel still inactive, so each caller can add its listeners first; a skip can
    // fire inside SetActive(true) and would be missed by a listener added later.
    auto make = [] {
        auto* panel = GameObject::Create("auto");
        panel->SetActive(false);
        auto* show = panel->AddComponent<RewardFullAutoShow>();
        auto* label = GameObject::Create("count");
        label->transform()->SetParent(panel->transform());
        label->AddComponent<engine::Text>();
        show->txtCountDown = label->AddComponent<TimeCountDown>();
        return show;
    };
    std::vector<std::string> events;
    RewardFullAutoShow* none = make();
    none->onAutoRun.AddListener([&] { events.push_back("autoRun"); });
    none->onSkip.AddListener([&] { events.push_back("skip"); });
    none->gameObject()->SetActive(true);
    // No frame runs between activation and this check: without an ad the skip has to happen within
    // the SetActive call itself. The 4 s run afterwards shows that no countdown was left to fire a
    // second event.
    EXPECT_EQ(events, std::vector<std::string>{"skip"});
    EXPECT_FALSE(none->gameObject()->activeSelf());
    RunFor(4.0);
    EXPECT_EQ(events, std::vector<std::string>{"skip"});

    struct Case {
        AdEnding ending;
        const char* expected;
    };
    for (const Case& c : {Case{AdEnding::RewardThenClose, "autoRun"}, Case{AdEnding::Close, "skip"}}) {
        SCOPED_TRACE(c.expected);
        events.clear();
        // The same manager serves both passes, so the ad is made ready again each time with that
        // pass's own ending.
        testsupport::ReadyAds(ads, {AdKind::RewardedInterstitial}, c.ending);
        RewardFullAutoShow* shown = make();
        shown->onAutoRun.AddListener([&] { events.push_back("autoRun"); });
        shown->onSkip.AddListener([&] { events.push_back("skip"); });
        shown->gameObject()->SetActive(true);
        RunFor(2.5);
        EXPECT_TRUE(events.empty());
        // With the 2.5 s above this makes 5.5 s, enough for the countdown and the ad. The list
        // must then hold a single event: a reward followed by a close gives "autoRun" alone,
        // without a "skip" after it.
        RunFor(3.0);
        EXPECT_EQ(events, std::vector<std::string>{c.expected});
        EXPECT_FALSE(shown->gameObject()->activeSelf());
    }
}

}  // namespace
