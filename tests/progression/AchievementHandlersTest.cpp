// The achievement handler between the activity queue and the achievements (what it evaluates,
// shows and grants, and when), and the challenge handler following a challenge play.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "frame/analytics/AnalyticsSink.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameModeInfo.h"
#include "frame/core/GameSettings.h"
#include "frame/scenes/SceneController.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "frame/stores/PlayerProgressStore.h"
#include "gameplay/activity/GameActivityCenter.h"
#include "progression/AchievementFilter.h"
#include "progression/AchievementHandlers.h"
#include "progression/AchievementScenes.h"
#include "progression/AchievementScreens.h"
#include "progression/RewardReceivedPopup.h"
#include "progression/RewardScenes.h"
#include "progression/RewardSystem.h"
#include "songs/LevelController.h"
#include "support/EngineFixture.h"
#include "RecordingSink.h"

using engine::GameObject;
using engine::PlayerPrefs;

namespace {

// A filter that fails while matching, to see how an error travels from an achievement to the
// queue.
class ThrowingFilter : public BaseAchievementFilter {
public:
    bool IsMatch(const std::shared_ptr<IActivityContext>&) override { throw std::runtime_error("filter fell over"); }
    AchievementProgress Progress() override { return AchievementProgress::Zero(); }
    std::string Description() override { return {}; }
};

// Keeps its achievement from ever being completed.
class NeverFilter : public BaseAchievementFilter {
public:
    bool IsMatch(const std::shared_ptr<IActivityContext>&) override { return false; }
    AchievementProgress Progress() override { return AchievementProgress::Zero(); }
    std::string Description() override { return {}; }
};

// Matches everything. As the target of a counting filter it makes the counter go up once for each
// activity evaluated.
class AlwaysFilter : public BaseAchievementFilter {
public:
    bool IsMatch(const std::shared_ptr<IActivityContext>&) override { return true; }
    AchievementProgress Progress() override { return AchievementProgress::Zero(); }
    std::string Description() override { return {}; }
};

// A coin reward. The id doesn't have to be unique: two rewards with the same id are both paid out.
std::shared_ptr<RewardData> Coins(const std::string& id, int num) {
    auto r = std::make_shared<RewardData>();
    r->id = id;
    r->rewardType = RewardType::GET_COIN;
    r->num = num;
    r->description = std::to_string(num) + " coins";
    return r;
}

// An achievement in code. Without filters nothing holds it back, so the first evaluated activity
// completes it.
std::shared_ptr<GeneralAchievement> Goal(const std::string& id, std::vector<std::shared_ptr<RewardData>> rewards,
                                         std::vector<FilterPtr> filters = {}) {
    auto a = std::make_shared<GeneralAchievement>();
    a->id = id;
    a->title = "Title " + id;
    a->content = "Content " + id;
    a->rewards = std::move(rewards);
    a->filters = std::move(filters);
    return a;
}

// A won play with a record of its own. Each call makes a new record, so two calls stand for two
// plays, not for one play reported twice.
std::shared_ptr<IGameActivity> Finished() {
    auto record = std::make_shared<PlayResult>();
    record->songId = "s1";
    record->isWin = true;
    return std::make_shared<FinishedSongActivity>(record);
}

// Reads the stored flag directly rather than asking the handler, so it shows what was really
// saved. A missing key reads as not collected.
bool Collected(const std::string& id) {
    return PlayerPrefs::GetInt(std::string("AchievementStorage_Collected_") + id, 0) == 1;
}

// A handler for finished plays that only counts.
class Counter : public ActivityHandler {
public:
    int handled = 0;
    // The supported activities are declared for the type, and the queue goes by that declaration
    // when it hands activities out.
    Counter() { SupportedActivitiesAttribute::Declare<Counter, FinishedSongActivity>(); }
    void Handle(const std::shared_ptr<IGameActivity>&) override { ++handled; }
};

// SetUp provides only the level controller, whose play settings decide whether a play counts. The
// handler, its panel and the reward system come from Place, so each test chooses its own
// achievements.
class AchievementHandlerTest : public testsupport::EngineTest {
protected:
    AchievementEventHandler* handler = nullptr;
    AchievementNotificationController* panel = nullptr;
    RewardSystem* rewards = nullptr;
    LevelController* level = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        // Settings are global, so they are reset both before and after each test; one test
        // switches the rewards off.
        GameSettings::ResetToDefaults();
        GameObject* go = GameObject::Create("LevelController");
        go->SetActive(false);
        level = go->AddComponent<LevelController>();
        // The static instance is set by hand and cleared in TearDown before the engine is taken
        // down, so it doesn't keep pointing at a component that is gone.
        LevelController::ins = level;
    }
    void TearDown() override {
        LevelController::ins = nullptr;
        GameSettings::ResetToDefaults();
        EngineTest::TearDown();
    }
    // The scene's handler with its panel, over the given achievements; a reward system when asked.
    void Place(std::vector<std::shared_ptr<BaseAchievement>> achievements, bool withRewardSystem = true) {
        // Without the reward system the member stays null, which PopupOpen treats as no popup.
        if (withRewardSystem) rewards = CreateRewardSystem();
        handler = CreateAchievementHandler();
        auto collection = std::make_shared<AchievementCollection>();
        collection->allAchievements = std::move(achievements);
        handler->achievementCollection = collection;
        panel = handler->achievementNotificationController.get();
        // One frame lets the handler start and register with the activity queue before anything is
        // pushed.
        Frames(1);
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> titles;
        // Inactive children are included in the search and then filtered by their own flag, so
        // entries are found even while the panel itself is switched off. Destroyed entries that
        // haven't been removed yet are skipped.
        for (auto* item : panel->GetComponentsInChildren<AchievementNotificationItemController>(true))
            if (!item->isDestroyed() && item->gameObject()->activeSelf()) titles.push_back(item->txtTitle->text);
        return titles;
    }
    bool PopupOpen() const { return rewards && rewards->rewardReceivedPopup->IsOpen(); }
};

TEST_F(AchievementHandlerTest, TwoCompletedAchievementsAreShownAndGrantedAtOnceTheirPopupsFourSecondsLater) {
    PlayerProgressStore::SetCoins(10);
    // The second goal holds the same reward twice, to show that equal rewards aren't merged. The
    // third can't complete and its 500 coins would stand out in the total.
    Place({Goal("a", {Coins("a1", 30)}), Goal("b", {Coins("b1", 20), Coins("b1", 20)}),
           Goal("never", {Coins("n1", 500)}, {std::make_shared<NeverFilter>()})});
    // Pushing only queues the activity. It is evaluated in the next frame.
    GameActivityCenter::Instance()->PushActivity(Finished());
    Frames(1);
    EXPECT_EQ(AchievementEventHandler::collectedIds, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(Collected("a"));
    EXPECT_TRUE(Collected("b"));
    EXPECT_FALSE(Collected("never"));
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Title a", "Title b"}));
    EXPECT_EQ(PlayerProgressStore::GetCoins(), 10 + 30 + 20 + 20) << "granted at evaluation, duplicates kept";
    // Still short of the four seconds. The further second below brings the total to 4.5 and passes
    // the mark.
    RunFor(3.5);
    EXPECT_FALSE(PopupOpen()) << "the popups wait";
    RunFor(1.0);
    ASSERT_TRUE(PopupOpen());
    EXPECT_EQ(rewards->rewardReceivedPopup->numText->text, "x30");
    // The popups come one at a time and hiding one opens the next: x30, then x20 twice, and the
    // third Hide leaves nothing open.
    rewards->rewardReceivedPopup->Hide();
    EXPECT_EQ(rewards->rewardReceivedPopup->numText->text, "x20");
    rewards->rewardReceivedPopup->Hide();
    EXPECT_EQ(rewards->rewardReceivedPopup->numText->text, "x20");
    rewards->rewardReceivedPopup->Hide();
    EXPECT_FALSE(PopupOpen());
    EXPECT_EQ(PlayerProgressStore::GetCoins(), 80) << "the popups grant nothing more";
}

TEST_F(AchievementHandlerTest, LeavingTheSceneBeforeThePopupsKeepsTheRewards) {
    PlayerProgressStore::SetCoins(0);
    Place({Goal("a", {Coins("a1", 40)})});
    GameActivityCenter::Instance()->PushActivity(Finished());
    Frames(1);
    // By now the coins are granted but the popups are still waiting, which is the moment the scene
    // is left.
    RunFor(2.0);
    engine::Object::Destroy(handler->gameObject());
    // The destruction takes effect with the frame, and only then is the handler gone from the
    // queue.
    Frames(1);
    EXPECT_TRUE(GameActivityCenter::Instance()->handlers().empty()) << "unregistered when destroyed";
    // Five seconds in all, past the point at which the popups would have opened.
    RunFor(3.0);
    EXPECT_EQ(PlayerProgressStore::GetCoins(), 40);
    EXPECT_FALSE(PopupOpen());
}

TEST_F(AchievementHandlerTest, WithoutARewardSystemTheRewardsAreStillGranted) {
    PlayerProgressStore::SetCoins(0);
    Place({Goal("a", {Coins("a1", 15)})}, false);
    GameActivityCenter::Instance()->PushActivity(Finished());
    Frames(1);
    // Runs past the four seconds as well, so the step that would open the popups is reached
    // without a reward system.
    RunFor(5.0);
    EXPECT_EQ(PlayerProgressStore::GetCoins(), 15);
}

TEST_F(AchievementHandlerTest, WithRewardsSwitchedOffTheAchievementIsRecordedAndShownAndGrantsNothing) {
    // Only the granting depends on this setting; the achievement is still recorded and shown.
    GameSettings::IS_REWARD_ACHIEVEMENT_ENABLED = 0;
    PlayerProgressStore::SetCoins(0);
    Place({Goal("a", {Coins("a1", 40)})});
    GameActivityCenter::Instance()->PushActivity(Finished());
    Frames(1);
    RunFor(5.0);
    EXPECT_TRUE(Collected("a"));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Title a"}));
    EXPECT_EQ(PlayerProgressStore::GetCoins(), 0);
    EXPECT_FALSE(PopupOpen());
}

TEST_F(AchievementHandlerTest, BotPlaysAndCustomTimeRangesCountForNothing) {
    struct Case {
        const char* name;
        bool bot;
        int start, end;
        bool counts;
    };
    const Case cases[] = {
        {"a plain play", false, 0, 0, true},
        {"a bot play", true, 0, 0, false},
        {"a custom start", false, 5, 0, false},
        {"a custom end", false, 0, 7, false},
    };
    // One handler serves all the cases. The loop only swaps its collection for one with a new
    // goal.
    Place({});
    for (const Case& c : cases) {
        // Collected ids are stored and would carry over, so each case needs an id of its own.
        const std::string id = std::string("goal ") + c.name;
        auto collection = std::make_shared<AchievementCollection>();
        collection->allAchievements = {Goal(id, {Coins("r", 25)})};
        handler->achievementCollection = collection;
        PlayerProgressStore::SetCoins(0);
        level->isBotPlay = c.bot;
        level->startTimeCustom = c.start;
        level->endTimeCustom = c.end;
        // The counter is static and keeps counting across the cases, so only the difference made
        // by this push is compared.
        const int evaluated = AchievementEventHandler::evaluatedActivities;
        GameActivityCenter::Instance()->PushActivity(Finished());
        Frames(1);
        EXPECT_EQ(Collected(id), c.counts) << c.name;
        EXPECT_EQ(AchievementEventHandler::evaluatedActivities - evaluated, c.counts ? 1 : 0) << c.name;
        // The reward of 25 is paid for the plain play alone. The coins were put back to 0 at the
        // start of the case.
        EXPECT_EQ(PlayerProgressStore::GetCoins(), c.counts ? 25 : 0) << c.name;
    }
}

TEST_F(AchievementHandlerTest, OnePlayReportedByTheGameAndTheResultSceneCountsOnce) {
    auto counter = std::make_shared<NoneVolatineCountableFilter>();
    // The goal asks for more than five, so two plays can't complete it and the counter can be read
    // as it grows.
    counter->count = 5;
    counter->compareModes = CompareMode::MORE_THAN;
    counter->targets = {std::make_shared<AlwaysFilter>()};
    auto counted = Goal("counted", {}, {counter});
    Place({counted});
    auto record = std::make_shared<PlayResult>();
    record->isWin = true;
    // Two separate activities wrap the same record. The record tells that they are one play, so
    // the second push changes nothing.
    GameActivityCenter::Instance()->PushActivity(std::make_shared<FinishedSongActivity>(record));
    Frames(1);
    GameActivityCenter::Instance()->PushActivity(std::make_shared<FinishedSongActivity>(record));
    Frames(1);
    EXPECT_EQ(AchievementEventHandler::evaluatedActivities, 1);
    EXPECT_EQ(counter->GetCount(), 1);
    // Carries a new record, and so counts as another play: both counters go from 1 to 2.
    GameActivityCenter::Instance()->PushActivity(Finished());
    Frames(1);
    EXPECT_EQ(AchievementEventHandler::evaluatedActivities, 2) << "another play counts";
    EXPECT_EQ(counter->GetCount(), 2);
}

TEST_F(AchievementHandlerTest, AFilterErrorReachesTheQueueLogAndTheOtherHandlersStillGetTheActivity) {
    // Switched on so that the queue's report of the error reaches the captured log, and off again
    // once the frames are done.
    GameLog::SetEnabled(true);
    engine::LogCapture log;
    Place({Goal("broken", {}, {std::make_shared<ThrowingFilter>()})});
    Counter other;
    // Registered after the achievement handler, whose filter throws. It must still receive the
    // activity.
    GameActivityCenter::Instance()->Register(&other);
    GameActivityCenter::Instance()->PushActivity(Finished());
    Frames(2);
    GameLog::SetEnabled(false);
    EXPECT_EQ(other.handled, 1);
    // The failed activity is dropped, not kept for another try.
    EXPECT_TRUE(GameActivityCenter::Instance()->activities().empty());
    EXPECT_TRUE(log.Contains("filter fell over"));
    EXPECT_FALSE(Collected("broken"));
    // The counter lives on the stack, so it has to leave the queue before the test returns.
    GameActivityCenter::Instance()->Unregister(&other);
}

TEST_F(AchievementHandlerTest, ItTakesFinishedLostAndActionActivitiesOnly) {
    Place({});
    auto record = std::make_shared<PlayResult>();
    // Asks only whether the type is accepted, without handling anything, which is why empty
    // records and a null challenge will do.
    EXPECT_TRUE(GameActivityCenter::Supports(*handler, FinishedSongActivity(record)));
    EXPECT_TRUE(GameActivityCenter::Supports(*handler, LostGameActivity(record)));
    EXPECT_TRUE(GameActivityCenter::Supports(*handler, ActionEventActivity(std::make_shared<ActionEvent>())));
    EXPECT_FALSE(GameActivityCenter::Supports(*handler, ChallengeProgressActivity(record)));
    EXPECT_FALSE(GameActivityCenter::Supports(*handler, ChallengeBrokenActivity(nullptr, record)));
}

TEST_F(AchievementHandlerTest, TheGameAndResultScenesGetAHandlerWithItsPanelAndOtherScenesNone) {
    using engine::SceneManager;
    // Has to come before the scenes are loaded, as it is what places the handler in them.
    RegisterAchievementScenes();
    const std::vector<std::pair<std::string, bool>> scenes = {
        {"Elsewhere", false},
        {SceneController::SCENE_GAME(), true},
        {GameModeInfo::Of(GameMode::TarnwickFreePlay).gameScene, true},
        {GameModeInfo::Of(GameMode::FreePlay).challengeScene, true},
        {SceneController::SCENE_GAME_RESULT(), true},
        {SceneController::SCENE_MODE_SELECT(), false},
    };
    for (const auto& [name, placed] : scenes) {
        // The scenes are registered with empty builders, so a handler found in one can only come
        // from the registration above.
        SceneManager::RegisterScene(name, [](const engine::Scene&) {});
        SceneManager::LoadScene(name);
        Frames(2);
        // The search includes inactive objects, so in the scenes that should have none, a
        // switched-off handler would be noticed too.
        auto* found = engine::FindObjectOfType<AchievementEventHandler>(true);
        EXPECT_EQ(found != nullptr, placed) << name;
        if (!found) continue;
        EXPECT_TRUE(found->achievementNotificationController) << name;
        // Several of these scenes follow one another, so a count of one also shows that the
        // previous scene's handler left the queue.
        EXPECT_EQ(GameActivityCenter::Instance()->handlers().size(), 1u) << name << ": registered once";
    }
}

// ------------------------------------------------------------------ the notification panel

TEST_F(AchievementHandlerTest, AnEmptyShowKeepsThePanelAsItWasAndEntriesShrinkAfterSixSeconds) {
    // No achievements are needed, since the panel is driven directly here and not through the
    // queue.
    Place({});
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    panel->Show({});
    EXPECT_FALSE(panel->gameObject()->activeSelf()) << "a closed panel stays closed";
    panel->Show({Goal("x", {}), Goal("y", {})});
    ASSERT_TRUE(panel->gameObject()->activeSelf());
    panel->Show({});
    EXPECT_TRUE(panel->gameObject()->activeSelf()) << "an open panel stays open";
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Title x", "Title y"}));
    // Holds the two entries across the waits below. They are used only up to the next non-empty
    // Show, which replaces them.
    auto entries = panel->GetComponentsInChildren<AchievementNotificationItemController>(false);
    ASSERT_EQ(entries.size(), 2u);
    // The entries keep full size up to six seconds. The checks fall at 5.8 s (still 1), 6.25 s
    // (part way down) and 6.75 s (0).
    RunFor(5.8);
    for (auto* e : entries) EXPECT_FLOAT_EQ(e->transform()->localScale().x, 1.0f);
    RunFor(0.45);
    for (auto* e : entries) {
        EXPECT_LT(e->transform()->localScale().x, 1.0f);
        EXPECT_GT(e->transform()->localScale().x, 0.0f);
    }
    RunFor(0.5);
    for (auto* e : entries) EXPECT_FLOAT_EQ(e->transform()->localScale().x, 0.0f);
    panel->Show({Goal("z", {})});
    // The old entries are replaced by the new one, and a frame passes before the titles are read.
    Frames(1);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Title z"})) << "a new show replaces the entries";
    panel->Hide();
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}

// ------------------------------------------------------------------ challenges

// A challenge whose answers are told, counting the questions.
class ToldChallenge : public IChallengeCondition {
public:
    // The test sets both answers; they are independent of the play passed in.
    bool broken = false;
    bool match = false;
    // Mutable because the question is asked through a const method.
    mutable int askedBroken = 0;
    bool IsBroken(const PlayResult&) const override {
        ++askedBroken;
        return broken;
    }
    bool IsMatch(const std::shared_ptr<IGameActivity>&) const override { return match; }
};

// Makes one challenge, ch3 with achievement ach7, the one being played, and records the analytics
// events. Most tests call the handler directly and run no further frame, so what it pushes stays
// in the queue and can be counted.
class ChallengeHandlerTest : public testsupport::EngineTest {
protected:
    RecordingSink sink;
    ChallengeEventHandler* handler = nullptr;
    std::shared_ptr<ToldChallenge> challenge = std::make_shared<ToldChallenge>();

    void SetUp() override {
        EngineTest::SetUp();
        AnalyticsSink::Install(&sink);
        auto achievement = std::make_shared<ChallengeAchievement>();
        achievement->id = "ach7";
        // These two ids reappear in the event names and in the storage key that the tests expect.
        PlayingChallenge::current = std::make_shared<PlayingChallenge>(PlayingChallenge{"ch3", challenge, achievement});
        handler = GameObject::Create("Challenge")->AddComponent<ChallengeEventHandler>();
        Frames(1);
    }
    // Counts the broken reports still waiting in the queue. A frame would hand them out, so it
    // must be called before the next one.
    int Broken() const {
        int n = 0;
        for (const auto& a : GameActivityCenter::Instance()->activities())
            if (dynamic_cast<const ChallengeBrokenActivity*>(a.get())) ++n;
        return n;
    }
    static std::shared_ptr<IGameActivity> Progress() {
        return std::make_shared<ChallengeProgressActivity>(std::make_shared<PlayResult>());
    }
};

TEST_F(ChallengeHandlerTest, EachProgressFindingTheChallengeBrokenPushesOneBrokenActivityAndOnePlayingEvent) {
    const std::string playing = "IChallengeEvent:OnBrokeChallenge:ch3:ach7:playing";
    // The challenge is asked but not broken, so there is neither a report nor an event.
    handler->Handle(Progress());
    EXPECT_EQ(Broken(), 0) << "not broken yet";
    EXPECT_EQ(sink.Count(playing), 0);
    challenge->broken = true;
    handler->Handle(Progress());
    handler->Handle(Progress());
    // Asked on each of the three progress reports. Two of them found it broken, and each of these
    // reports again: the handler doesn't hold back after the first.
    EXPECT_EQ(challenge->askedBroken, 3);
    EXPECT_EQ(Broken(), 2);
    EXPECT_EQ(sink.Count(playing), 2);
    // The last one pushed. It must carry the very challenge being played, not a copy.
    const auto* pushed = dynamic_cast<const ChallengeBrokenActivity*>(GameActivityCenter::Instance()->activities().back().get());
    ASSERT_TRUE(pushed);
    EXPECT_EQ(pushed->Challenge().get(), challenge.get());
}

TEST_F(ChallengeHandlerTest, AFinishedPlayMarksThePassOrReportsTheChallengeBrokenAtTheEnd) {
    // Made from the challenge id and the achievement id, so a pass belongs to that pair.
    const std::string key = "ChallengeStorage_GetOver_ch3_ach7";
    const std::string endGame = "IChallengeEvent:OnBrokeChallenge:ch3:ach7:endGame";
    // The challenge isn't matched yet, so the finished play stores no pass and reports the break
    // with the ending endGame, where a break during play ends in playing.
    handler->Handle(Finished());
    EXPECT_EQ(PlayerPrefs::GetInt(key, 0), 0);
    EXPECT_EQ(sink.Count(endGame), 1);
    // Now the same kind of play passes: the flag is stored and the event count stays at 1.
    challenge->match = true;
    handler->Handle(Finished());
    EXPECT_EQ(PlayerPrefs::GetInt(key, 0), 1);
    EXPECT_EQ(sink.Count(endGame), 1) << "a pass reports nothing broken";
}

TEST_F(ChallengeHandlerTest, ThroughTheQueueItTakesProgressAndFinishedPlaysAndIgnoresTheRest) {
    challenge->broken = true;
    GameActivityCenter::Instance()->PushActivity(Progress());
    Frames(1);
    EXPECT_EQ(challenge->askedBroken, 1);
    EXPECT_FALSE(GameActivityCenter::Supports(*handler, LostGameActivity(std::make_shared<PlayResult>())));
    // Handed over directly, past the queue's own filter, to show that the handler ignores a lost
    // play and a null activity by itself.
    handler->Handle(std::make_shared<LostGameActivity>(std::make_shared<PlayResult>()));
    handler->Handle(nullptr);
    // The whole list is compared. The challenge still counts as broken, so a reaction to the lost
    // play would have added a second entry.
    EXPECT_EQ(sink.designs, (std::vector<std::string>{"IChallengeEvent:OnBrokeChallenge:ch3:ach7:playing"}));
}

TEST_F(ChallengeHandlerTest, WithoutAPlayingChallengeNothingHappens) {
    // Cleared only after SetUp, so the handler is already running when the challenge disappears.
    PlayingChallenge::current = nullptr;
    // Broken on purpose: only the missing challenge can then explain that nothing is reported.
    challenge->broken = true;
    handler->Handle(Progress());
    handler->Handle(Finished());
    EXPECT_EQ(Broken(), 0);
    EXPECT_TRUE(sink.designs.empty());
}

}  // namespace
