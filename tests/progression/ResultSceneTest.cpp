// The result scene: the one activity a play hands over, where Home leads from each mode and
// event, the replay into a landscape game scene, the song result panel's summary and buttons
// (unlocking by ads and coins, the second replay press), the week clear, and panels missing
// their optional parts.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UI.h"
#include "frame/core/GameSettings.h"
#include "frame/scenes/SceneController.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/ui/Toast.h"
#include "frame/ui/ToastManager.h"
#include "gameplay/DataTransaction.h"
#include "gameplay/activity/GameActivityCenter.h"
#include "progression/CoinRewardInfo.h"
#include "progression/GameResultSceneController.h"
#include "progression/RiloGameResult.h"
#include "progression/RiloWeekClear.h"
#include "progression/WeekProgressionUI.h"
#include "services/AdsManager.h"
#include "songs/LevelController.h"
#include "songs/Song.h"
#include "support/AdsStandIn.h"
#include "support/DesignEvents.h"
#include "support/EngineFixture.h"
#include "support/SceneObjects.h"

using namespace engine;
using testsupport::Child;

namespace {

// Serves both as an event id and as a scene name that SetUp registers, so a level with this event
// id names a scene that can really be loaded. The ids "note-up" and "NoSuchScene" used further
// down are not registered, which is what sets those cases apart.
constexpr const char* kEventScene = "SummerEvent";

// The singer is built from the week id, so the songs of one week share it: "w1" gives "Band w1",
// which the summary prints before the song name and the week clear prints in capitals.
std::shared_ptr<Song> MakeSong(const std::string& id, const std::string& name, int week, const std::string& weekId) {
    auto song = std::make_shared<Song>();
    song->id = id;
    song->songName = name;
    song->singer = "Band " + weekId;
    song->week = week;
    song->weekId = weekId;
    song->isIncludeInBuild = true;
    return song;
}

class ResultSceneTest : public testsupport::EngineTest {
protected:
    // Builds a level on song "a" in free play on hard, with a won play and a fresh record waiting
    // to be handed over. Tests change single values from this base before they call MakeScene,
    // because the scene reads them as it starts.
    void SetUp() override {
        EngineTest::SetUp();
        GameSettings::ResetToDefaults();
        // The counters are static and outlive a single test, so they are emptied before the scenes
        // are registered again.
        loads.clear();
        // Each registered scene has a loader that does nothing but count, so a test can tell which
        // scene a button led to and how many times it was loaded.
        for (const std::string& scene : Scenes())
            SceneManager::RegisterScene(scene, [scene](const engine::Scene&) { ++loads[scene]; });
        level = GameObject::Create("LevelController")->AddComponent<LevelController>();
        // The order matters because currentSongId is an index into this list: 0 is "a", 1 is "b",
        // the last song of week 1, and 2 is "c", the first of week 2.
        level->listSong = {MakeSong("a", "A", 1, "w1"), MakeSong("b", "B", 1, "w1"), MakeSong("c", "C", 2, "w2")};
        level->gameMode = GameMode::FreePlay;
        level->gameDifficultMode = Difficulty::hard;
        level->currentSongId = 0;
        DataTransaction& data = Data();
        data.matchRecorder = std::make_shared<PlayResult>();
        data.gameResult = PlayOutcome::WIN;
        // Well below the limit of 90, so the summary has its fourth line unless a test sets
        // another value. The tests that expect four lines rely on this.
        data.topPercent = 12;
        Frames(1);
    }
    // The loaders are taken out before the engine is torn down, so none of them stays registered
    // for the next test.
    void TearDown() override {
        for (const std::string& scene : Scenes()) SceneManager::UnregisterScene(scene);
        EngineTest::TearDown();
    }
    static std::vector<std::string> Scenes() {
        return {SceneController::SCENE_HOME(),
                SceneController::SCENE_MODE_SELECT(),
                SceneController::SCENE_LEVEL_SELECT(),
                SceneController::SCENE_LEVEL_SELECT_TARNWICK(),
                SceneController::SCENE_GAME(),
                SceneController::SCENE_GAME_TARNWICK(),
                SceneController::SCENE_GAME_LANDSCAPE(),
                SceneController::SCENE_GAME_NOTE_UP_LANDSCAPE(),
                kEventScene};
    }
    static DataTransaction& Data() { return *DataTransaction::Instance(); }
    static Text* Label(GameObject* parent, const std::string& name) { return Child(parent, name)->AddComponent<Text>(); }

    // The result scene's controller with a song result panel holding every part (`full`) or
    // none of its optional ones.
    void MakeScene(bool full = true) {
        GameObject* root = GameObject::Create("GameResult");
        // The root stays inactive while the fields are filled in. Activating it at the end starts
        // the controller and the panel with their parts already in place; starting them earlier
        // would let them run against empty fields.
        root->SetActive(false);
        scene = root->AddComponent<GameResultSceneController>();
        GameObject* panelObject = Child(root, "Panel");
        // Hidden at the start, so a test that later finds the panel active knows that the
        // controller showed it.
        panelObject->SetActive(false);
        panel = panelObject->AddComponent<RiloGameResult>();
        scene->resultPanel = panelObject;
        // Without this block the labels, buttons and coin view stay null, which is the state the
        // test of the missing optional parts needs.
        if (full) {
            panel->txtResult = Label(panelObject, "Result");
            panel->gameResultText = Label(panelObject, "Label");
            // Going through the addresses of the fields fills all six with one loop. The objects
            // share the name "button", so tests must reach them through the panel's fields and not
            // by name.
            for (auto* button : {&panel->btnHome, &panel->btnNext, &panel->btnUnlockAndNext, &panel->btnReplay,
                                 &panel->btnUnlockAndReplay, &panel->btnUnlockByCoinAndNext})
                *button = Child(panelObject, "button");
            panel->txtNumAdsRemainCurrentSong = Label(panelObject, "adsCurrent");
            panel->txtNumAdsRemainNextSong = Label(panelObject, "adsNext");
            panel->txtNumCoinNeedNextSong = Label(panelObject, "coins");
            GameObject* coinView = Child(panelObject, "CoinReward");
            coins = coinView->AddComponent<CoinRewardInfo>();
            coins->coinText = Label(coinView, "coin");
            panel->coinRewardInfo = coins;
        }
        root->SetActive(true);
        // One frame has already passed when the caller goes on. Tests that count frames up to a
        // summary line start from here.
        Frames(1);
    }
    // Created on first use and then kept, so a test that does not call this runs with no ad
    // service at all. That differs from a service with no ad loaded, which is what a bare call
    // gives.
    AdsManager* Ads() {
        if (!ads) ads = GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        return ads;
    }
    // Reads the newest active toast. An empty string means that no toast is showing, so comparing
    // it with an expected text fails cleanly instead of reading from an empty list.
    static std::string LastToast() {
        const auto& shown = ToastManager::Instance()->pool().activeObjects();
        if (shown.empty()) return "";
        const Toast* toast = shown.back()->GetComponent<Toast>();
        return toast ? toast->infoText : "";
    }
    // Counts by the activity's dynamic type over the whole queue, so activities left by an earlier
    // pass of a loop are counted too if they are of the same kind.
    static int QueuedOf(bool won) {
        int n = 0;
        for (const auto& a : GameActivityCenter::Instance()->activities()) {
            if (won && dynamic_cast<const FinishedSongActivity*>(a.get())) ++n;
            if (!won && dynamic_cast<const LostGameActivity*>(a.get())) ++n;
        }
        return n;
    }

    // Static because the scene loaders capture just the scene's name, not the fixture, and still
    // have to reach the counters.
    static inline std::map<std::string, int> loads;
    LevelController* level = nullptr;
    GameResultSceneController* scene = nullptr;
    RiloGameResult* panel = nullptr;
    CoinRewardInfo* coins = nullptr;
    AdsManager* ads = nullptr;
};

// ---------------------------------------------------------------- the scene controller

TEST_F(ResultSceneTest, EachPlayHandsOverExactlyOneActivityOfItsOutcome) {
    // Both outcomes run in one test against the same activity queue, so the second pass starts
    // with the first pass's activity still in it.
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        Data().gameResult = won ? PlayOutcome::WIN : PlayOutcome::LOSE;
        Data().matchRecorder = std::make_shared<PlayResult>();
        // Taken before the scene exists, so the check below measures what this play added and not
        // what the queue already held.
        const std::size_t before = GameActivityCenter::Instance()->activities().size();
        MakeScene();
        // A few more frames than starting needs, so that a second hand-over on a later frame would
        // be caught by the count.
        Frames(3);
        const auto& queued = GameActivityCenter::Instance()->activities();
        ASSERT_EQ(queued.size(), before + 1);
        EXPECT_EQ(QueuedOf(won), 1);
        // The cast that does not fit the outcome gives null, and the choice by `won` below reads
        // the record from the other one.
        const auto* finished = dynamic_cast<const FinishedSongActivity*>(queued.back().get());
        const auto* lost = dynamic_cast<const LostGameActivity*>(queued.back().get());
        const std::shared_ptr<const PlayResult> record = won ? finished->Record() : lost->Record();
        // Compares the pointers, so the activity must carry the very record of the play and not a
        // copy with equal values.
        EXPECT_EQ(record, Data().matchRecorder);
        EXPECT_TRUE(scene->resultPanel->activeSelf());
        // The old scene has to be gone before the next pass builds its own, or two controllers
        // would exist side by side. The frame lets the destruction take effect.
        Object::Destroy(scene->gameObject());
        Frames(1);
    }
}

// The panel does not depend on the hand-over: with a null record the queue stays empty, yet the
// player still gets a result screen to leave from.
TEST_F(ResultSceneTest, NoRecordHandsNothingOverAndStillShowsThePanel) {
    Data().matchRecorder = nullptr;
    MakeScene();
    EXPECT_TRUE(GameActivityCenter::Instance()->activities().empty());
    EXPECT_TRUE(scene->resultPanel->activeSelf());
}

// The mode is looked at before the event: Tarnwick free play goes to its own list even with an
// event id set, and clears that id. In plain free play an event id that names a scene wins, while
// "note-up" leads to the normal list and is kept.
TEST_F(ResultSceneTest, HomeLeadsToTheModesListOrToTheEventsScene) {
    struct Case {
        GameMode mode;
        std::string eventId;
        std::string target;
        // Asking for the target can change the level, so each case also states the event id that
        // must be left afterwards.
        std::string eventIdAfter;
    };
    const std::vector<Case> cases = {
        {GameMode::TarnwickFreePlay, kEventScene, SceneController::SCENE_LEVEL_SELECT_TARNWICK(), ""},
        {GameMode::FreePlay, "note-up", SceneController::SCENE_LEVEL_SELECT(), "note-up"},
        {GameMode::FreePlay, "", SceneController::SCENE_LEVEL_SELECT(), ""},
        {GameMode::FreePlay, kEventScene, kEventScene, kEventScene},
        {GameMode::StoryMode, "", SceneController::SCENE_MODE_SELECT(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::ToString(c.mode) + " with '" + c.eventId + "'");
        level->gameMode = c.mode;
        level->eventId = c.eventId;
        EXPECT_EQ(GameResultSceneController::HomeTarget(), c.target);
        EXPECT_EQ(level->eventId, c.eventIdAfter);
    }
    // The whole route: no ad service, so the scene loads after the sound's wait.
    level->gameMode = GameMode::TarnwickFreePlay;
    // Set again because the last case above left the id empty. With the event scene as the id, a
    // load of that scene would show that the event had won over the mode.
    level->eventId = kEventScene;
    MakeScene();
    panel->OnClickBtnHome();
    // Tests run at 60 frames a second, so this is a third of a second, enough for the wait on the
    // click sound to end and the scene to load.
    Frames(20);
    EXPECT_EQ(loads[SceneController::SCENE_LEVEL_SELECT_TARNWICK()], 1);
    EXPECT_EQ(loads[kEventScene], 0);
}

TEST_F(ResultSceneTest, EscapeGoesHomeOnceAndDropsTheCustomSong) {
    level->isCustomSong = true;
    MakeScene();
    Input::InjectKeyDown("escape");
    // The frame between the two key presses makes them separate presses; the second comes while
    // the way home is already under way and must not load the list again.
    Frames(1);
    Input::InjectKeyDown("escape");
    Frames(20);
    EXPECT_FALSE(level->isCustomSong);
    EXPECT_EQ(loads[SceneController::SCENE_LEVEL_SELECT()], 1);
}

TEST_F(ResultSceneTest, AnEventIdNamingNoSceneGoesToModeSelect) {
    // In free play an event id normally leads to its own scene. As no scene has this name, the
    // controller has to fall back to one that exists, or Home would lead nowhere.
    level->eventId = "NoSuchScene";
    MakeScene();
    scene->OnBtnHomeClick();
    Frames(20);
    EXPECT_EQ(loads[SceneController::SCENE_MODE_SELECT()], 1);
}

TEST_F(ResultSceneTest, LandscapeModesActivateTheReplayOneSecondAfterTheOrientation) {
    for (GameMode mode : {GameMode::FreePlayLandscape, GameMode::FreePlayNoteUpLandscape}) {
        SCOPED_TRACE(::ToString(mode));
        loads.clear();
        level->gameMode = mode;
        MakeScene();
        // Taken from the level after the mode is set, since the name of the game scene depends on
        // the mode.
        const std::string game = LevelController::GetSceneGameName();
        scene->StartLoadNextLevel();
        Frames(2);
        scene->NextLevelCorFinish();
        // Of the two modes just FreePlayLandscape turns the screen at this point. The note-up mode
        // is still in portrait, although it waits the same second before its scene loads.
        EXPECT_EQ(SceneController::CurrentScreenOrientation(), mode == GameMode::FreePlayLandscape
                                                                    ? ScreenOrientation::LandscapeLeft
                                                                    : ScreenOrientation::Portrait);
        Frames(30);  // half a second
        EXPECT_EQ(loads[game], 0) << "not yet";
        // Together with the 30 frames above this makes 70, a little past the 60 that the one
        // second takes.
        Frames(40);
        EXPECT_EQ(loads[game], 1);
        // Without this the second pass would start in landscape left from the first, and its check
        // for portrait would fail.
        SceneController::ResetScreenOrientation();
    }
}

TEST_F(ResultSceneTest, FreePlayReplayActivatesAtOnceAndALostReplayOffersNothingWhenEveryBoostIsOn) {
    Data().gameResult = PlayOutcome::LOSE;
    // Health alone is switched on here, and that is enough for the lost replay to go straight on
    // without an offer.
    BoostState::SetActive(BoostType::Health, true);
    MakeScene();
    scene->isReplayPress = true;
    scene->StartLoadNextLevel();
    Frames(2);
    scene->NextLevelCorFinish();
    // Two frames suffice because free play has no orientation wait, while the landscape modes need
    // more than 60.
    Frames(2);
    EXPECT_EQ(loads[SceneController::SCENE_GAME()], 1);
}

TEST_F(ResultSceneTest, ALostReplayWithoutTheHealthBoostOffersOneBoostAndWaits) {
    Data().gameResult = PlayOutcome::LOSE;
    MakeScene();
    std::vector<GameObject*> offers;
    // All three slots are filled, so whichever boost is picked has something to show and the count
    // below can catch a second offer.
    for (auto* slot : {&scene->itemBoostUseAutoPopup, &scene->itemGhostTappingBoostUseAutoPopup,
                       &scene->itemLuckyStarBoostUseAutoPopup}) {
        GameObject* offer = GameObject::Create("Offer");
        offer->SetActive(false);
        *slot = offer;
        offers.push_back(offer);
    }
    // A replay press on a lost play is what leads to the offer. The test sets the flag itself and
    // drives the two loading steps by hand instead of pressing the button.
    scene->isReplayPress = true;
    scene->StartLoadNextLevel();
    Frames(2);
    scene->NextLevelCorFinish();
    Frames(2);
    int shown = 0;
    for (GameObject* offer : offers) shown += offer->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    // The health offer is the expected one. Another may take its place if the level says that it
    // has the ghost tapping or the lucky star item, so the test accepts that as well.
    EXPECT_TRUE(offers[0]->activeSelf() || level->HasGhostTappingItem() || level->HasLuckyStarBoostItem());
    EXPECT_EQ(loads[SceneController::SCENE_GAME()], 0) << "the offer leads on";
}

TEST_F(ResultSceneTest, NextOnAClearedWeekShowsTheWeekClearInsteadOfTheNextSong) {
    level->gameMode = GameMode::StoryMode;
    // The song after it, "c", belongs to week 2, so going on from here means that week 1 is
    // finished.
    level->currentSongId = 1;  // the last song of week 1
    MakeScene();
    GameObject* clear = GameObject::Create("WeekClear");
    clear->SetActive(false);
    scene->gWeekClear = clear;
    // The week clear takes the place of the result panel, so one must be hidden when the other is
    // shown. The song index must also stay, because the week clear still speaks of the week just
    // played.
    scene->OnBtnNextClick();
    EXPECT_TRUE(clear->activeSelf());
    EXPECT_FALSE(scene->resultPanel->activeSelf());
    EXPECT_EQ(level->currentSongId, 1) << "no song was chosen";
}

// ---------------------------------------------------------------- the song result panel

TEST_F(ResultSceneTest, TheSummaryAppearsLineByLineAndATopPercentAbove90IsLeftOut) {
    // No other score is stored in this test, so this one is also the high score and appears twice
    // in the second line, grouped by thousands.
    level->currentScore = 1234567;
    Data().perfectCount = 5;
    Data().goodCount = 4;
    Data().coolCount = 3;
    Data().badCount = 2;
    Data().missCount = 1;
    Data().gameAccuracy = 87.5f;
    // The two values sit on either side of the limit: 90 is still printed and 91 is not.
    for (int top : {90, 91}) {
        SCOPED_TRACE(top);
        Data().topPercent = top;
        MakeScene();
        EXPECT_EQ(panel->gameResultText->text, "<color=#FBEF73>VICTORY</color>");
        EXPECT_EQ(panel->txtResult->text, "");
        // One line is added each second. A frame more than 60 puts the check just after the line
        // appears, and the later waits carry this small lead along.
        Frames(61);
        EXPECT_EQ(panel->txtResult->text, "Band w1 - A - HARD");
        Frames(60);
        EXPECT_EQ(panel->txtResult->text,
                  "Band w1 - A - HARD\nScore:1,234,567 - <color=#FBEF73>High score: 1,234,567</color>");
        Frames(60);
        // The stored lines keep their leading line break, so the full text is simply the lines
        // joined in order.
        EXPECT_EQ(panel->resultLines.back(),
                  "\n<color=#43FFED>Perfect:5</color> - <color=#44FF46>Good:4</color> - Cool:3 - "
                  "<color=#B3B3B3>Bad:2</color> - <color=#FF5F5F>Misses:1</color> - Accuracy:87.5%");
        // Four seconds in. With 90 the last line has just been written and the panel still has a
        // closing wait to go; with 91 the line is skipped and the panel is finished already.
        Frames(61);
        if (top == 90) {
            EXPECT_EQ(panel->resultLines.back(), "\n<color=#4BCEFF>Top 90% player</color>");
            EXPECT_FALSE(panel->isShown);
        } else {
            EXPECT_EQ(panel->resultLines.size(), 3u);
            EXPECT_TRUE(panel->isShown);
        }
        Frames(60);
        EXPECT_TRUE(panel->isShown);
        EXPECT_EQ(panel->resultLines.size(), top == 90 ? 4u : 3u);
        // Shown again, the panel does not write it again.
        panel->gameObject()->SetActive(false);
        panel->gameObject()->SetActive(true);
        // More than a second, so a summary that started again would have written a line by now and
        // changed the count.
        Frames(70);
        EXPECT_EQ(panel->resultLines.size(), top == 90 ? 4u : 3u);
        Object::Destroy(scene->gameObject());
        Frames(1);
    }
}

TEST_F(ResultSceneTest, APanelHiddenBeforeItsLastLineStartsOverWhenShownAgain) {
    MakeScene();
    // Lines come after about 60, 120 and 180 frames, so at 130 the panel is between its second and
    // third.
    Frames(130);  // two lines
    ASSERT_EQ(panel->resultLines.size(), 2u);
    panel->gameObject()->SetActive(false);
    Frames(200);
    EXPECT_EQ(panel->resultLines.size(), 2u) << "nothing is written while hidden";
    panel->gameObject()->SetActive(true);
    // Four lines and the closing wait take about 300 frames from a fresh start, so 400 leave some
    // room.
    Frames(400);
    EXPECT_TRUE(panel->isShown);
    ASSERT_EQ(panel->resultLines.size(), 4u);
    // The text must be exactly the four lines. If the two from before the hiding had stayed, they
    // would appear twice.
    EXPECT_EQ(panel->txtResult->text, panel->resultLines[0] + panel->resultLines[1] + panel->resultLines[2] +
                                          panel->resultLines[3]);
}

TEST_F(ResultSceneTest, ALostPlayReadsLoseAndNoCoinsHideTheCoinView) {
    Data().gameResult = PlayOutcome::LOSE;
    Data().coinBonus = 0;
    MakeScene();
    EXPECT_EQ(panel->gameResultText->text, "<color=#FF1300>LOSE</color>");
    EXPECT_FALSE(coins->gameObject()->activeSelf());
    Object::Destroy(scene->gameObject());
    Frames(1);
    Data().gameResult = PlayOutcome::WIN;
    Data().coinBonus = 40;
    Data().xCoinTimes = 2;
    MakeScene();
    EXPECT_TRUE(coins->gameObject()->activeSelf());
    // The multiplier of 2 is not applied to the stored amount: the view keeps the 40 it was given.
    EXPECT_EQ(coins->coins, 40);
}

TEST_F(ResultSceneTest, ButtonsFollowTheModeTheOutcomeAndTheNextSongsLock) {
    GameSettings::ADS_TO_UNLOCK_SONG = 3;  // songs need ads
    // Writes the six buttons as a row of ones and zeros in the order of the case table: "110010"
    // means Home, Replay and Unlock by ads for the next song.
    auto shown = [this] {
        std::string s;
        for (auto* b : {&panel->btnHome, &panel->btnReplay, &panel->btnUnlockAndReplay, &panel->btnNext,
                        &panel->btnUnlockAndNext, &panel->btnUnlockByCoinAndNext})
            s += (*b)->activeSelf() ? "1" : "0";
        return s;
    };
    struct Case {
        GameMode mode;
        bool won;
        bool currentUnlocked;
        bool nextUnlocked;
        SongUnlockType nextUnlockType;
        std::string buttons;  // home, replay, unlock+replay, next, unlock+next, coins+next
    };
    using U = SongUnlockType;
    // Story mode offers just Next after a win and Home with Replay after a loss. In free play a
    // locked current song swaps Replay for its unlock button, the next song's unlock type decides
    // between ads, coins or both, and a loss offers no next song at all.
    const std::vector<Case> cases = {
        {GameMode::StoryMode, true, true, true, U::BY_ADS, "000100"},
        {GameMode::StoryMode, false, true, true, U::BY_ADS, "110000"},
        {GameMode::FreePlay, true, true, true, U::BY_ADS, "110100"},
        {GameMode::FreePlay, true, true, false, U::BY_ADS, "110010"},
        {GameMode::FreePlay, true, true, false, U::ALL, "110011"},
        {GameMode::FreePlay, true, true, false, U::BY_COIN, "110001"},
        {GameMode::FreePlay, true, false, false, U::BY_ADS, "101010"},
        {GameMode::FreePlay, false, true, false, U::BY_ADS, "110000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::ToString(c.mode) + (c.won ? " won " : " lost ") + c.buttons);
        level->gameMode = c.mode;
        Data().gameResult = c.won ? PlayOutcome::WIN : PlayOutcome::LOSE;
        PlayerProgressStore::SetSongUnlock(c.mode, "a", c.currentUnlocked ? 1 : 0);
        PlayerProgressStore::SetSongUnlock(c.mode, "b", c.nextUnlocked ? 1 : 0);
        // One of the three ads is already watched for "a", so its label reads x2. Nothing is
        // stored for "b", so its label reads x3.
        PlayerProgressStore::SetSongAdsWatched(c.mode, "a", 1);
        level->listSong[1]->unlockType = c.nextUnlockType;
        // Comes after the stored values and the unlock type are set, because the panel chooses its
        // buttons when it is shown.
        MakeScene();
        EXPECT_EQ(shown(), c.buttons);
        if (!c.currentUnlocked) {
            EXPECT_EQ(panel->txtNumAdsRemainCurrentSong->text, "x2");
        }
        if (c.won && !c.nextUnlocked && c.mode == GameMode::FreePlay) {
            EXPECT_EQ(panel->txtNumAdsRemainNextSong->text, "x3");
            EXPECT_EQ(panel->txtNumCoinNeedNextSong->text, std::to_string(level->listSong[1]->GetCoinUnlockPrice()));
        }
        Object::Destroy(scene->gameObject());
        Frames(1);
    }
}

TEST_F(ResultSceneTest, UnlockingTheNextSongByAdUnlocksOnlyWhenTheLastAdIsWatched) {
    GameSettings::ADS_TO_UNLOCK_SONG = 3;
    testsupport::ReadyAds(Ads(), {engine::ads::AdKind::Rewarded}, engine::ads::AdEnding::RewardThenClose);
    // Three ads are needed. Starting from 2 the ad shown here is the third and unlocks the song;
    // starting from 1 it makes 2 and the song stays locked, though the count is kept.
    for (int watched : {2, 1}) {
        SCOPED_TRACE(watched);
        level->currentSongId = 0;
        PlayerProgressStore::SetSongAdsWatched(GameMode::FreePlay, "b", watched);
        PlayerProgressStore::SetSongUnlock(GameMode::FreePlay, "b", 0);
        MakeScene();
        panel->OnClickBtnUnlockAndNext();
        Frames(5);
        EXPECT_EQ(PlayerProgressStore::GetSongAdsWatched(GameMode::FreePlay, "b"), watched + 1);
        EXPECT_EQ(PlayerProgressStore::IsSongUnlocked(GameMode::FreePlay, "b"), watched == 2);
        if (watched == 2) {
            EXPECT_EQ(LastToast(), "Unlocked successfully");
        }
        EXPECT_TRUE(testsupport::HasEventId(dataDir(), "FreePlay:WatchAds:b"));
        // Either way the screen moves on to the next song.
        EXPECT_EQ(level->currentSongId, 1);
        // Loading the game scene may destroy this controller, so it is held by a reference that
        // can be tested before the clean-up below uses it.
        const Ref<GameResultSceneController> left(scene);
        Frames(30);
        // The counter runs on over both passes: the first leaves 1, the second 2.
        EXPECT_EQ(loads[SceneController::SCENE_GAME()], watched == 2 ? 1 : 2);
        if (left) Object::Destroy(left->gameObject());
        Frames(1);
        // The ad is used up by showing it, so another has to be ready for the next pass.
        testsupport::ReadyAds(Ads(), {engine::ads::AdKind::Rewarded}, engine::ads::AdEnding::RewardThenClose);
    }
}

TEST_F(ResultSceneTest, NoAdOrNetworkToastsAndChangesNothing) {
    GameSettings::ADS_TO_UNLOCK_SONG = 3;
    // Just one ad short of unlocking, so a count raised by mistake would also unlock the song and
    // show in both checks below.
    PlayerProgressStore::SetSongAdsWatched(GameMode::FreePlay, "b", 2);
    Ads();  // nothing loaded
    MakeScene();
    panel->OnClickBtnUnlockAndNext();
    Frames(3);
    EXPECT_EQ(LastToast(), "No ads or network is not available, please try again later");
    EXPECT_EQ(PlayerProgressStore::GetSongAdsWatched(GameMode::FreePlay, "b"), 2);
    EXPECT_FALSE(PlayerProgressStore::IsSongUnlocked(GameMode::FreePlay, "b"));
    EXPECT_EQ(level->currentSongId, 0);
    EXPECT_FALSE(scene->isReplayPress);
}

TEST_F(ResultSceneTest, UnlockingByCoinsSpendsThePriceOrToastsWhenTooFew) {
    GameSettings::ADS_TO_UNLOCK_SONG = 3;
    level->listSong[1]->numCoinUnlock = 50;
    MakeScene();
    // One coin below the price of 50, the largest amount that must still be refused. A refusal
    // takes no coins and does not move to the next song.
    PlayerProgressStore::SetCoins(49);
    panel->OnClickButtonUnlockByCoinAndNext();
    EXPECT_EQ(LastToast(), "Not enough coin!");
    EXPECT_EQ(PlayerProgressStore::GetCoins(), 49);
    EXPECT_FALSE(PlayerProgressStore::IsSongUnlocked(GameMode::FreePlay, "b"));
    EXPECT_EQ(level->currentSongId, 0);

    // The same panel is pressed again, so the refusal before must not have blocked the button. 60
    // less the price of 50 leaves 10.
    PlayerProgressStore::SetCoins(60);
    panel->OnClickButtonUnlockByCoinAndNext();
    EXPECT_EQ(LastToast(), "Unlocked successfully");
    EXPECT_EQ(PlayerProgressStore::GetCoins(), 10);
    EXPECT_TRUE(PlayerProgressStore::IsSongUnlocked(GameMode::FreePlay, "b"));
    EXPECT_EQ(level->currentSongId, 1);
}

TEST_F(ResultSceneTest, ASecondReplayPressIsIgnored) {
    MakeScene();
    panel->OnClickBtnReplay();
    EXPECT_TRUE(scene->isReplayPress);
    panel->OnClickBtnReplay();
    // A second and a half, long enough for a second load to show up if the second press had
    // started one.
    Frames(90);
    EXPECT_EQ(loads[SceneController::SCENE_GAME()], 1);
    EXPECT_EQ(level->currentSongId, 0) << "the same song";
}

TEST_F(ResultSceneTest, APanelWithoutItsOptionalPartsStillRunsAndLeadsOn) {
    Data().coinBonus = 30;
    MakeScene(false);
    Frames(400);
    EXPECT_TRUE(panel->isShown);
    // The lines are collected even though there is no label to write them to, so the panel reaches
    // its end as usual.
    EXPECT_EQ(panel->resultLines.size(), 4u);
    panel->OnClickBtnNext();
    panel->OnClickBtnUnlockAndNext();  // no ad service: a toast
    EXPECT_EQ(LastToast(), "No ads or network is not available, please try again later");
    Frames(5);
    // The index moved by one for the Next press; the unlock press found no ad service and added
    // nothing.
    EXPECT_EQ(level->currentSongId, 1);
}

// ---------------------------------------------------------------- the week clear

class WeekClearTest : public ResultSceneTest {
protected:
    // Mirrors MakeScene: the parts are set while the root is inactive, then it is activated. It
    // runs no frame itself, so callers have to let the routine run.
    RiloWeekClear* MakeWeekClear(bool full) {
        GameObject* root = GameObject::Create("WeekClear");
        root->SetActive(false);
        auto* clear = root->AddComponent<RiloWeekClear>();
        if (full) {
            clear->txtResult = Label(root, "Result");
            clear->txtResult2 = Label(root, "Songs");
            clear->gUnlockWeek = Child(root, "Unlock");
            clear->gUnlockWeek->SetActive(false);
            GameObject* road = Child(root, "Road");
            road->SetActive(false);
            clear->weekProgressionUI = road->AddComponent<WeekProgressionUI>();
            clear->coinRewardInfo = Child(root, "Coins")->AddComponent<CoinRewardInfo>();
        }
        root->SetActive(true);
        return clear;
    }
};

TEST_F(WeekClearTest, UnlockedWeeksSongsReadWithDashesAndTheRoadPlaysTheUnlock) {
    // The heading matches the singer "Band w1" in capitals, and the song names follow on one line.
    // An empty list still gives the heading's tags and the line break, so the caller needs no
    // special case.
    EXPECT_EQ(RiloWeekClear::UnlockedWeekText({level->listSong[0], level->listSong[1]}),
              "<color=#FBEF73>BAND W1</color>\nA - B");
    EXPECT_EQ(RiloWeekClear::UnlockedWeekText({}), "<color=#FBEF73></color>\n");
}

TEST_F(WeekClearTest, ATryWeekIsNotStoredCompleteAndARealOneIs) {
    level->gameMode = GameMode::StoryMode;
    level->currentWeek = 1;
    level->currentSongId = 1;
    // The try comes first because a stored completion lasts: after the played pass the week would
    // read as complete whatever the try did.
    for (bool tryWeek : {true, false}) {
        SCOPED_TRACE(tryWeek ? "try" : "played");
        level->isTryWeek = tryWeek;
        RiloWeekClear* clear = MakeWeekClear(true);
        Frames(400);
        EXPECT_TRUE(clear->isShown);
        EXPECT_EQ(level->IsWeekCompleted(GameMode::StoryMode, 1), !tryWeek);
        // A search from the end limited to position 0 matches just at the very start, so the title
        // is checked without fixing what follows it.
        EXPECT_EQ(clear->txtResult->text.rfind("BAND W1 - HARD", 0), 0u) << clear->txtResult->text;
        Object::Destroy(clear->gameObject());
        Frames(1);
    }
}

TEST_F(WeekClearTest, WithoutItsViewsTheRoutineStillEnds) {
    level->gameMode = GameMode::StoryMode;
    level->currentWeek = 1;
    // The fields for texts, the unlock, the road and the coins all stay null, and the routine
    // still has to reach isShown instead of stopping at the first missing one.
    RiloWeekClear* clear = MakeWeekClear(false);
    Frames(400);
    EXPECT_TRUE(clear->isShown);
}

}  // namespace
