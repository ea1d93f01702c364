// The event screen: its rows from the event data and the key-value store, claiming a cleared
// week's rewards, playing the current week, restarting past the last week, and leaving.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "frame/scenes/SceneController.h"
#include "progression/EventController.h"
#include "songs/LevelController.h"
#include "songs/Song.h"
#include "songs/SongData.h"
#include "support/EngineFixture.h"
#include "RecordingSink.h"

using engine::GameObject;
using engine::PlayerPrefs;
using engine::SceneManager;

namespace {

// Runs the event screen on a small made-up event and checks its rows, stored flags, analytics
// events and scene changes. GiveEvent puts songs, week settings and rewards on the shared
// LevelController; Open then stores the unlocked week and loads the scene, where the
// EventController builds its rows from that data. GiveEvent therefore has to come before Open, and
// a test that leaves it out gets the missing-data path. The LevelController survives scene loads,
// so it carries the event into the screen and still shows the chosen week and difficulty
// afterwards.
EventReward Reward(int week, EventRewardType type, const std::string& id) {
    EventReward r;
    r.weekIndex = week;
    r.rewardType = type;
    r.rewardId = id;
    r.rewardName = id;
    return r;
}

class EventScreenTest : public testsupport::EngineTest {
protected:
    RecordingSink sink;
    LevelController* level = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        AnalyticsSink::Install(&sink);
        GameSettings::ResetToDefaults();
        // This scene name and the event id are both "ev", but they are separate: one is for
        // LoadScene, the other is part of the stored keys.
        SceneManager::RegisterScene("ev", [](const engine::Scene&) { BuildEventScene(); });
        // An empty scene is enough, as the tests only read the active scene's name.
        SceneManager::RegisterScene(SceneController::SCENE_MODE_SELECT(), [](const engine::Scene&) {});
        GameObject* go = GameObject::Create("LevelController");
        // Made inactive before the component is added, so its start-up callbacks do not run on
        // this bare object; the static instance is set by hand below.
        go->SetActive(false);
        level = go->AddComponent<LevelController>();
        // Without this, loading a scene would destroy the controller that the screen and the tests
        // still use.
        engine::Object::DontDestroyOnLoad(go);
        LevelController::ins = level;
    }
    void TearDown() override {
        // The static outlives the fixture, so it is cleared before the base teardown and cannot
        // point at this test's object later.
        LevelController::ins = nullptr;
        GameSettings::ResetToDefaults();
        EngineTest::TearDown();
    }
    // Four weeks of two songs each; rewards after weeks 0 and 2.
    void GiveEvent(bool withWeekTwoSetting = true) {
        auto data = std::make_shared<SongData>();
        for (int week = 0; week < 4; ++week)
            for (int k = 0; k < 2; ++k) {
                auto song = std::make_shared<Song>();
                // Ids name week and place: the second song of week 3 is "w3s1".
                song->id = "w" + std::to_string(week) + "s" + std::to_string(k);
                song->songName = "Song " + song->id;
                song->week = week;
                data->listSong.push_back(song);
            }
        auto event = std::make_shared<EventData>();
        event->eventId = "ev";
        event->eventName = "Spring fest";
        const Difficulty levels[] = {Difficulty::easy, Difficulty::normal, Difficulty::hard, Difficulty::hell};
        for (int week = 0; week < 4; ++week) {
            // Drops only the setting; week 2's songs and rewards stay. Week 3 then sits at index 2
            // of the list, so a setting has to be found by its week and not by its position.
            if (week == 2 && !withWeekTwoSetting) continue;
            event->listWeekSetting.push_back({week, "week " + std::to_string(week) + " run", levels[week]});
        }
        // Week 2 has two rewards that share one row; weeks 1 and 3 have none and get no reward
        // row.
        event->listEventReward = {Reward(0, EventRewardType::MyCharacter, "hero0"),
                                  Reward(2, EventRewardType::Partner, "pal2"),
                                  Reward(2, EventRewardType::ArrowTheme, "arrow2")};
        data->eventData = event;
        level->eventSongData = data;
    }
    // The event screen with the event's unlocked week stored (under the event's own key).
    EventController* Open(int week) {
        // The unlocked week is stored under a key that depends on the mode and event id, so both
        // are set just for this call.
        level->gameMode = GameMode::EventMode;
        level->eventId = "ev";
        LevelController::SetCurrentWeekUnlock(week);
        // Put back to a non-event state, so a test can see that the screen itself enters event
        // mode.
        level->gameMode = GameMode::FreePlay;
        level->eventId.clear();
        SceneManager::LoadScene("ev");
        Frames(2);
        return engine::FindObjectOfType<EventController>();
    }
    void LetSceneChange() { RunFor(2.0); }
    std::string Active() const { return SceneManager::GetActiveScene().name; }
};

TEST_F(EventScreenTest, WithoutEventDataItLogsAndGoesBackToModeSelect) {
    GameLog::SetEnabled(true);
    engine::LogCapture log;
    // No GiveEvent before this, so the controller has no event data; the returned screen is not
    // needed.
    Open(0);
    LetSceneChange();
    GameLog::SetEnabled(false);
    EXPECT_TRUE(log.Contains(EventController::kNullDataError));
    EXPECT_EQ(Active(), "ModeSelect4");
}

TEST_F(EventScreenTest, RowsShowEachWeekAndItsRewardsAsTheCurrentWeekAndTheStoreSay) {
    GiveEvent();
    // The received flag's key is the event id, "_reward_" and the week.
    PlayerPrefs::SetInt("ev_reward_0", 1);
    EventController* screen = Open(3);
    ASSERT_TRUE(screen);
    EXPECT_EQ(level->gameMode, GameMode::EventMode);
    EXPECT_EQ(level->eventId, "ev");
    EXPECT_EQ(screen->txtName->text, "SPRING FEST");
    std::vector<std::string> kinds;
    for (const auto& row : screen->Rows()) kinds.push_back(row->type == WeekEventItem::Type::week ? "week" : "reward");
    // Row indexes used below: 0 is week 0, 1 its reward, 2 week 1, 3 week 2, 4 week 2's reward, 5
    // week 3.
    ASSERT_EQ(kinds, (std::vector<std::string>{"week", "reward", "week", "week", "reward", "week"}));
    const auto& rows = screen->Rows();
    EXPECT_EQ(rows[0]->txtName->text, "WEEK 0 RUN");
    EXPECT_EQ(rows[4 - 1]->txtHardMode->text, "HARD");
    EXPECT_EQ(rows[5]->txtHardMode->text, "HELL");
    EXPECT_EQ(rows[5]->listTxtTrackName[0]->text, "Song w3s0");
    EXPECT_EQ(rows[5]->listTxtTrackName[1]->text, "Song w3s1");
    EXPECT_FALSE(rows[5]->listTxtTrackName[2]->gameObject()->activeSelf()) << "only as many tracks as songs";
    // The current week glows, the earlier ones are done.
    EXPECT_TRUE(rows[5]->gGlow->activeSelf());
    EXPECT_FALSE(rows[5]->gFinished->activeSelf());
    EXPECT_FALSE(rows[2]->gGlow->activeSelf());
    EXPECT_TRUE(rows[2]->gFinished->activeSelf());
    // Week 0's reward is received; week 2's is cleared and waits to be claimed.
    EXPECT_FALSE(rows[1]->Claimable());
    EXPECT_TRUE(rows[1]->gFinished->activeSelf());
    EXPECT_FALSE(rows[1]->gGlow->activeSelf());
    EXPECT_TRUE(rows[4]->Claimable());
    EXPECT_TRUE(rows[4]->gGlow->activeSelf());
    EXPECT_TRUE(rows[4]->claimButton->interactable);
    std::vector<std::string> labels;
    // Passing false leaves inactive children out, so only labels on show are compared.
    for (auto* text : rows[4]->tRewardHolder->gameObject()->GetComponentsInChildren<engine::Text>(false))
        labels.push_back(text->text);
    EXPECT_EQ(labels, (std::vector<std::string>{"PARTNER", "ARROW"}));
    // Week 3 of a last week 3 gives 3 / 3 = 1, the end of the list.
    EXPECT_FLOAT_EQ(screen->ScrollTarget(), 1.0f);
}

TEST_F(EventScreenTest, ARewardRowOfAWeekNotClearedHasNoButtonAndNoGlow) {
    GiveEvent();
    // With week 1 current, week 2 is still ahead, so its reward cannot be claimed yet.
    EventController* screen = Open(1);
    ASSERT_TRUE(screen);
    const auto& rows = screen->Rows();
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_FALSE(rows[4]->Claimable());
    EXPECT_FALSE(rows[4]->gGlow->activeSelf());
    EXPECT_FALSE(rows[4]->claimButton->interactable);
    // Clicks anyway: a button that is not interactable must leave the stored flag at 0.
    rows[4]->claimButton->Click();
    Frames(1);
    EXPECT_EQ(PlayerPrefs::GetInt("ev_reward_2", 0), 0);
    EXPECT_TRUE(rows[2]->gGlow->activeSelf()) << "week 1 is current";
}

TEST_F(EventScreenTest, NextClaimsTheClearedWeeksRewardsReloadsThenPlaysTheNextWeek) {
    GiveEvent();
    EventController* screen = Open(3);
    ASSERT_TRUE(screen);
    screen->OnClickNext();
    EXPECT_EQ(PlayerPrefs::GetInt("ev_reward_2", 0), 1);
    // One claim gives both rewards of the week; each unlock key is a prefix for the kind followed
    // by the reward id.
    EXPECT_EQ(PlayerPrefs::GetInt("PT-UnlockCharacterpal2", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("NOTE-UnlockCharacterarrow2", 0), 1);
    EXPECT_TRUE(screen->gRewardReceive->gameObject()->activeSelf());
    EXPECT_FALSE(screen->gRewardReceive->gNext->activeSelf());
    EXPECT_EQ(sink.Count("Event:ev:receive_reward_week_2"), 1);
    screen->OnClickNext();
    EXPECT_EQ(sink.Count("Event:ev:receive_reward_week_2"), 1) << "claimed once";
    EXPECT_EQ(sink.Count("Event:ev:play_week_3"), 0) << "no play while the popup shows";
    // 2.5 s is still inside the popup's 3 s, so the same screen must be there; the next 3 s bring
    // the total to 5.5 s, enough for the reload.
    RunFor(2.5);
    ASSERT_EQ(engine::FindObjectOfType<EventController>(), screen) << "the popup shows for 3 s";
    RunFor(3.0);
    EventController* reloaded = engine::FindObjectOfType<EventController>();
    ASSERT_TRUE(reloaded);
    // Use only the reloaded screen from here on; the first one belonged to the replaced scene.
    EXPECT_NE(reloaded, screen);
    EXPECT_FALSE(reloaded->Rows()[4]->Claimable());
    EXPECT_TRUE(reloaded->Rows()[4]->gFinished->activeSelf());
    // Week 2's reward is now received, so the same button goes on to play week 3.
    reloaded->OnClickNext();
    EXPECT_EQ(sink.Count("Event:ev:play_week_3"), 1);
    EXPECT_EQ(level->gameDifficultMode, Difficulty::hell);
    EXPECT_EQ(level->currentWeek, 3);
}

TEST_F(EventScreenTest, PastTheLastWeekNextRestartsTheEventAtWeekZero) {
    GiveEvent();
    // Both rewards are marked received, so Next has nothing to claim and goes straight to playing.
    PlayerPrefs::SetInt("ev_reward_0", 1);
    PlayerPrefs::SetInt("ev_reward_2", 1);
    // The last week is 3, so 4 means the whole event is cleared.
    EventController* screen = Open(4);
    ASSERT_TRUE(screen);
    screen->OnClickNext();
    EXPECT_EQ(level->currentWeek, 0);
    // The restart must reach the store too, or the next visit would open at week 4 again.
    EXPECT_EQ(LevelController::GetCurrentWeekUnlock(), 0);
    EXPECT_EQ(level->gameDifficultMode, Difficulty::easy);
    EXPECT_EQ(sink.Count("Event:ev:play_week_0"), 1);
}

TEST_F(EventScreenTest, AMissingWeekSettingSkipsItsRowAndQuitLeavesTheEventForModeSelect) {
    GiveEvent(false);
    GameLog::SetEnabled(true);
    engine::LogCapture log;
    EventController* screen = Open(2);
    GameLog::SetEnabled(false);
    ASSERT_TRUE(screen);
    // The rows left are week 0, its reward, week 1, week 2's reward and week 3.
    EXPECT_EQ(screen->Rows().size(), 5u) << "week 2's row is left out, its rewards stay";
    EXPECT_TRUE(log.Contains("no setting for week 2"));
    // Week 1 has no reward to claim, so this click reaches the play step, which stops for lack of
    // a setting.
    screen->OnClickNext();
    EXPECT_EQ(sink.Count("Event:ev:play_week_2"), 0) << "no week setting: no play";
    screen->OnClickQuit();
    EXPECT_TRUE(level->eventId.empty());
    EXPECT_NE(level->gameMode, GameMode::EventMode);
    LetSceneChange();
    EXPECT_EQ(Active(), "ModeSelect4");
}

TEST_F(EventScreenTest, TheScrollTargetIsTheWeekOverTheLastWeekAndZeroWithoutALaterWeek) {
    struct Case {
        int week, max;
        float position;
    };
    // 1 of 4 gives 0.25, and 6 of 4 would give 1.5 but is held at 1. A last week of 0 or -1 gives
    // 0 and is never used as a divisor.
    const Case cases[] = {{0, 0, 0.0f}, {1, 0, 0.0f}, {2, -1, 0.0f}, {1, 4, 0.25f}, {4, 4, 1.0f}, {6, 4, 1.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(EventController::ScrollPosition(c.week, c.max), c.position) << c.week << " of " << c.max;
}

TEST_F(EventScreenTest, EachRewardKindHasItsLabel) {
    EXPECT_EQ(WeekEventItem::RewardLabel(EventRewardType::MyCharacter), "HERO");
    EXPECT_EQ(WeekEventItem::RewardLabel(EventRewardType::Partner), "PARTNER");
    EXPECT_EQ(WeekEventItem::RewardLabel(EventRewardType::OpponentCharacter), "OPPONENT");
    EXPECT_EQ(WeekEventItem::RewardLabel(EventRewardType::ArrowTheme), "ARROW");
    // A value other than the four kinds above falls back to the hero label.
    EXPECT_EQ(WeekEventItem::RewardLabel(static_cast<EventRewardType>(9)), "HERO");
}

}  // namespace
