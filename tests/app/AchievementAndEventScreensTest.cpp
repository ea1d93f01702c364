// The achievement list and the event screen as a player reaches them from mode select: the
// achievements button and its list (collected first, a bar on a counted goal, a tap leading to
// free play or story), the back key, the event button, the event's next and quit; then both
// screens as the window draws them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/GameScenesFixture.h"
#include "app/GameWindowShotFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UI.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/IAchievementStore.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/stores/StoreRegistry.h"
#include "frame/ui/ExitGamePopup.h"
#include "menus/ModeSelectController.h"
#include "progression/AchievementScreens.h"
#include "progression/EventController.h"
#include "support/DesignEvents.h"
#include "support/WindowShot.h"

using engine::SceneManager;

namespace {

// Ids of two achievements the tests tell apart: one seeded as collected, the other as partly
// counted.
constexpr const char* kAnySong = "finish_any_song";
constexpr const char* kCounted = "play_ten_hard";

// Collects the any-song goal and counts three hard songs before the screen opens.
void SeedProgress() {
    // Writes the collected flag straight into the preferences, so no song has to be played. The
    // key is the prefix followed by the achievement's id.
    engine::PlayerPrefs::SetInt(std::string("AchievementStorage_Collected_") + kAnySong, 1);
    for (int i = 0; i < 3; ++i) StoreRegistry::Instance->GetAchievementStore()->IncrementCounter(kCounted);
}

// The entries on show, in the order of their transforms, which is what the collected-first checks
// rely on. Destroyed and inactive children are skipped; an absent list gives an empty result.
std::vector<AchievementItemController*> Entries() {
    std::vector<AchievementItemController*> out;
    engine::GameObject* list = engine::GameObject::Find("AchievementList");
    if (!list) return out;
    for (int i = 0; i < list->transform()->childCount(); ++i)
        if (auto* item = list->transform()->GetChild(i)->gameObject()->GetComponent<AchievementItemController>())
            if (!item->isDestroyed() && item->gameObject()->activeSelf()) out.push_back(item);
    return out;
}

// Null when no visible entry carries the id, so callers assert on the result before using it.
AchievementItemController* EntryOf(const std::string& id) {
    for (AchievementItemController* item : Entries())
        if (item->achievement && item->achievement->Id() == id) return item;
    return nullptr;
}

class AchievementScreensSceneTest : public scenetest::GameScenesTest {
protected:
    void TearDown() override {
        // The base teardown goes first, so settings it may still touch are reset as well and do
        // not reach the next test.
        GameScenesTest::TearDown();
        GameSettings::ResetToDefaults();
    }
    // Goes from the home screen to mode select and closes the login bonus before any button there
    // is pressed. Null tells the caller that the boot failed or another scene is active.
    ModeSelectController* Enter() {
        // Set before the boot, so the home screen starts with one play on record.
        PlayerProgressStore::SetGamePlayCount(1);
        if (!StartAtHome()) return nullptr;
        Click("TapToPlay");
        RunFor(1.0);
        if (SceneManager::GetActiveScene().name != "ModeSelect4") return nullptr;
        CloseLoginBonus();
        return ModeSelectController::ins.get();
    }
    AchievementCenterController* OpenList() {
        Click("AchievementsButton");
        // Gives the click two frames to take effect before the list is looked up.
        Frames(2);
        return engine::FindObjectOfType<AchievementCenterController>(true);
    }
    std::string Active() const { return SceneManager::GetActiveScene().name; }
};

TEST_F(AchievementScreensSceneTest, TheButtonOpensTheListCollectedFirstWithABarOnACountedGoalAndEscapeClosesIt) {
    SeedProgress();
    ASSERT_TRUE(Enter());
    AchievementCenterController* center = OpenList();
    ASSERT_TRUE(center);
    EXPECT_TRUE(center->IsOpen());
    const auto entries = Entries();
    // Three entries at least, so that the order is tested on more than the two seeded ones.
    ASSERT_GE(entries.size(), 3u);
    EXPECT_EQ(entries.front()->achievement->Id(), kAnySong);
    EXPECT_FALSE(entries.front()->locked->activeSelf());
    EXPECT_FALSE(entries.front()->progressContainer->activeSelf());
    // Only one goal was seeded as collected, so after the first entry no collected one may follow.
    for (std::size_t i = 1; i < entries.size(); ++i) EXPECT_FALSE(entries[i]->achievement->Collected()) << i;
    AchievementItemController* counted = EntryOf(kCounted);
    ASSERT_TRUE(counted);
    EXPECT_TRUE(counted->locked->activeSelf());
    ASSERT_TRUE(counted->progressContainer->activeSelf());
    // Three counted songs against a goal of 9; the bar's fill is the same ratio, a third.
    EXPECT_EQ(counted->txtProgressDetail->text, "3 / 9");
    EXPECT_FLOAT_EQ(counted->progress->fillAmount, 3.0f / 9.0f);
    const auto events = testsupport::DesignEvents(dataDir());
    EXPECT_NE(std::find(events.begin(), events.end(), "INavigationMenu:click:Achievement"), events.end());

    // The exit popup listens to the same key. One press must close the list and leave both the
    // scene and the popup as they were.
    engine::Input::InjectKeyDown(ExitGamePopup::BackKey);
    Frames(1);
    EXPECT_FALSE(center->IsOpen());
    EXPECT_EQ(Active(), "ModeSelect4");
    auto* exit = engine::FindObjectOfType<ExitGamePopup>();
    ASSERT_NE(exit, nullptr);
    EXPECT_FALSE(exit->gShow->activeSelf()) << "the key closed the list, not asked to quit";
}

// Follows two entries in turn: one whose destination is a song, and one that leads to a story
// week.
TEST_F(AchievementScreensSceneTest, AnUncollectedEntryLeadsToFreePlaySearchingItsSongOrToItsStoryWeek) {
    ModeSelectController* screen = Enter();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(OpenList());
    AchievementItemController* clean = EntryOf("first_clean_song");
    ASSERT_TRUE(clean);
    // The song is taken from the achievement's own destination, so the test does not depend on
    // which song the goal names.
    const AchievementDestination to = AchievementDestination::Of(*clean->achievement);
    ASSERT_FALSE(to.songId.empty());
    const std::string songName = LevelController::ins->GetSong(to.songId)->songName;
    clean->gameObject()->GetComponent<engine::Button>()->Click();
    Frames(2);
    // The search holds the song's display name, not its id.
    EXPECT_EQ(screen->lastSearch, songName);
    EXPECT_FALSE(engine::FindObjectOfType<AchievementCenterController>(true)->IsOpen()) << "the sub-screen covers the list";
    engine::GameObject* freePlay = screen->freePlayController.get();
    ASSERT_TRUE(freePlay);
    EXPECT_TRUE(freePlay->activeInHierarchy());

    // Free play has to be left first, so that the list can be opened again from mode select.
    screen->CloseSubScreen();
    Frames(1);
    ASSERT_TRUE(OpenList());
    AchievementItemController* week = EntryOf("week_one_story");
    ASSERT_TRUE(week);
    week->gameObject()->GetComponent<engine::Button>()->Click();
    Frames(2);
    EXPECT_EQ(screen->currentSubScene, ModeSelectController::SUBSCENE_STORY_MODE);
    // Opening the story alone is not enough: the level state must also point at the week the goal
    // belongs to.
    EXPECT_EQ(LevelController::ins->currentWeek, 1);
}

// Visits the event twice: the first visit ends with quit, the second goes on into its song.
TEST_F(AchievementScreensSceneTest, TheEventButtonOpensTheEventNextPlaysItsWeekAndQuitReturns) {
    ASSERT_TRUE(Enter());
    Click("EventButton");
    RunFor(2.0);
    ASSERT_EQ(Active(), "event1");
    EventController* event = engine::FindObjectOfType<EventController>();
    ASSERT_TRUE(event);
    // Guards the access to the first row below.
    ASSERT_FALSE(event->Rows().empty());
    EXPECT_EQ(event->Rows()[0]->txtName->text, "OPENING WEEK");
    Click("QuitButton");
    RunFor(2.0);
    EXPECT_EQ(Active(), "ModeSelect4");
    // Leaving must clear the event id, or the level state would still name an event while the
    // player is back in mode select.
    EXPECT_TRUE(LevelController::ins->eventId.empty());

    Click("EventButton");
    RunFor(2.0);
    ASSERT_EQ(Active(), "event1");
    Click("NextButton");
    RunFor(3.0);
    // The event's game scene is the usual game scene's name with the mode appended.
    EXPECT_EQ(Active(), SceneController::SCENE_GAME() + "EventMode");
    EXPECT_EQ(LevelController::ins->gameMode, GameMode::EventMode);
    EXPECT_EQ(LevelController::ins->gameDifficultMode, Difficulty::hard);
    const auto events = testsupport::DesignEvents(dataDir());
    // The week number in the logged event counts from 0, so the first week is play_week_0.
    EXPECT_NE(std::find(events.begin(), events.end(), "Event:event1:play_week_0"), events.end());
}

// ------------------------------------------------------------------ as the window draws them

using AchievementScreensShotTest = scenetest::GameWindowShotTest;

// Checks the drawn pixels, not just the object states: colours are counted inside the screen
// rectangles of the entries and compared with shares of their areas.
TEST_F(AchievementScreensShotTest, TheListDrawsOverModeSelectTheCollectedEntryClearAndTheCountedOneWithItsBar) {
    SeedProgress();
    ASSERT_TRUE(EnterModeSelect());
    Press("AchievementsButton");
    Frames(3);
    AchievementItemController* collected = EntryOf(kAnySong);
    AchievementItemController* counted = EntryOf(kCounted);
    ASSERT_TRUE(collected && counted);
    // The collected entry must be first, or the comparison of heights below would mean nothing.
    ASSERT_EQ(Entries().front(), collected);
    // The size is a placeholder; the shot supplies the real picture.
    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(testsupport::ShootWindow(dataDir() + "/achievements.png", 6, picture));
    const engine::Rect first = RectOf(collected->gameObject());
    const engine::Rect second = RectOf(counted->gameObject());
    // Screen rectangles have y growing upward, so the larger y is the higher entry.
    EXPECT_GT(first.y, second.y) << "the collected entry is above";
    const engine::Color32 entry{51, 56, 77, 255};
    // The bar's green, also under the dimming of an uncollected entry.
    auto fill = [](engine::Color32 p) { return p.g > p.r + 50 && p.g > p.b + 40; };
    // A third of the area is enough, since text and icon cover part of the entry; each channel may
    // differ by 8.
    EXPECT_GT(Count(picture, first, entry, 8), Area(first) / 3) << "no dimming over a collected entry";
    EXPECT_EQ(Count(picture, first, fill), 0) << "no bar on a collected entry";
    const engine::Rect bar = RectOf(counted->progressContainer.get());
    const int green = Count(picture, bar, fill);
    // The seeded progress fills 3 / 9, about 33 percent. The bounds of 20 and 50 percent leave
    // room for edges and text, yet an empty or a full bar fails.
    EXPECT_GT(green, Area(bar) / 5) << "a third of the bar is filled";
    EXPECT_LT(green, Area(bar) / 2);
    // The same colour and tolerance as for the collected entry: dimming shifts the background out
    // of the range.
    EXPECT_LT(Count(picture, second, entry, 8), Area(second) / 10) << "the uncollected entry is dimmed";
    // The mode buttons are covered.
    engine::GameObject* freePlay = engine::GameObject::Find("FreePlayButton");
    ASSERT_TRUE(freePlay);
    // No pixel within 3 of pure white may remain where the button lies.
    EXPECT_EQ(Count(picture, RectOf(freePlay), engine::Color32{255, 255, 255, 255}, 3), 0);
}

TEST_F(AchievementScreensShotTest, TheEventScreenDrawsItsWeeksInCapitalsTheCurrentWeekGlowingAndAPartnerReward) {
    ASSERT_TRUE(EnterModeSelect());
    Press("EventButton");
    RunFor(2.5);
    ASSERT_EQ(SceneManager::GetActiveScene().name, "event1");
    EventController* event = engine::FindObjectOfType<EventController>();
    ASSERT_TRUE(event);
    // One row for the week and one for the reward, in this order.
    ASSERT_EQ(event->Rows().size(), 2u);
    WeekEventItem* week = event->Rows()[0].get();
    WeekEventItem* reward = event->Rows()[1].get();
    EXPECT_EQ(week->txtName->text, "OPENING WEEK");
    EXPECT_EQ(week->txtHardMode->text, "HARD");
    EXPECT_EQ(event->txtName->text, "OPENING EVENT");
    std::vector<std::string> labels;
    // Comparing the whole list of labels also proves that no second label is shown.
    for (auto* t : reward->tRewardHolder->gameObject()->GetComponentsInChildren<engine::Text>(false)) labels.push_back(t->text);
    EXPECT_EQ(labels, (std::vector<std::string>{"PARTNER"}));
    ASSERT_TRUE(week->gGlow->activeSelf());
    // The glow marks the current step. The reward's turn comes after week 0, so it must stay dark
    // here.
    ASSERT_FALSE(reward->gGlow->activeSelf()) << "week 0 is not cleared yet";
    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(testsupport::ShootWindow(dataDir() + "/event1.png", 6, picture));
    // Red has to exceed blue by more than 40, so greys fail: 120, 120, 100 is bright enough but
    // differs by just 20.
    auto yellowish = [](engine::Color32 p) { return p.r > 110 && p.g > 100 && p.b < 110 && p.r > p.b + 40; };
    const engine::Rect weekRect = RectOf(week->gameObject());
    const engine::Rect rewardRect = RectOf(reward->gameObject());
    EXPECT_GT(Count(picture, weekRect, yellowish), Area(weekRect) / 2) << "the current week glows";
    // A twentieth allows for a few stray pixels, while a glowing row would pass half its area as
    // above.
    EXPECT_LT(Count(picture, rewardRect, yellowish), Area(rewardRect) / 20);
    // The icon is the holder's last child.
    engine::GameObject* icon = reward->tRewardHolder->GetChild(reward->tRewardHolder->childCount() - 1)->gameObject();
    const engine::Rect iconRect = RectOf(icon);
    EXPECT_GT(Count(picture, iconRect, [](engine::Color32 p) { return Light(p); }), Area(iconRect) / 3);
    auto dark = [](engine::Color32 p) { return p.r < 60 && p.g < 60 && p.b < 60; };
    // A small count will do, because the letters' strokes cover little of the icon.
    EXPECT_GT(Count(picture, iconRect, dark), 15) << "the label is written on the icon";
}

}  // namespace
