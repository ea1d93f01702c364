// The story panel and the song options dialog as a player reaches them, drawn in the window:
// home, its tap, mode select, then "Story" (the week art card, the title, the week strip with the
// first week enlarged, framed and its blue line to the next week) or "Free play" and a cell's
// options button (the dialog over the list, with the ad button once "hard" is chosen). The
// packaged week art is a template for every demo week and the fallback.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameWindowShotFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/UI.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/ui/LinePathUI.h"
#include "menus/HomeController.h"
#include "menus/ListSongController.h"
#include "menus/ModeSelectController.h"
#include "menus/SelectMode.h"
#include "menus/SongOptionPopup.h"
#include "menus/SongUI.h"
#include "progression/WeekProgressionUI.h"
#include "progression/WeekSelect.h"
#include "songs/LevelController.h"
#include "support/WindowShot.h"

using engine::SceneManager;

namespace {

using StoryPanelAndSongOptionsShotTest = scenetest::GameWindowShotTest;

TEST_F(StoryPanelAndSongOptionsShotTest, TheStoryPanelDrawsTheWeekArtAndTheStripWithTheFirstWeekSelected) {
    // The next week is open, so the line to it is drawn blue.
    PlayerProgressStore::SetWeekUnlocked(GameMode::StoryMode, "week1", 1);
    PlayerProgressStore::SetWeekUnlocked(GameMode::StoryMode, "week2", 1);
    ASSERT_TRUE(EnterModeSelect());
    Press("StoryModeButton");
    Frames(2);
    // The panel starts on the highest open week, week2; "<" steps back to the first week. Its
    // art arrives a second later.
    ASSERT_EQ(LevelController::ins->currentWeek, 1);
    Press("PrevWeekButton");
    RunFor(1.5);
    WeekSelect* panel = WeekSelect::ins.get();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->gameObject()->activeInHierarchy());
    ASSERT_EQ(LevelController::ins->currentWeek, 0);
    WeekProgressionUI* strip = WeekProgressionUI::ins.get();
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(strip->items().size(), 3u);
    WeekProgressionItem* first = strip->ItemOf(0);
    WeekProgressionItem* second = strip->ItemOf(1);
    ASSERT_TRUE(first && second);
    EXPECT_FLOAT_EQ(first->container->localScale().x, 1.1f);
    EXPECT_FLOAT_EQ(second->container->localScale().x, 1.0f);
    EXPECT_TRUE(first->border->activeInHierarchy());
    EXPECT_FALSE(second->border->activeInHierarchy());
    ASSERT_NE(panel->currentItem(), nullptr);
    EXPECT_EQ(panel->currentItem()->gameObject()->name().rfind("week1", 0), 0u) << "the week's own art";
    EXPECT_TRUE(panel->gStartGame->activeInHierarchy());
    EXPECT_FALSE(panel->gLockWeek->activeInHierarchy());

    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(testsupport::ShootWindow(dataDir() + "/story-panel.png", 6, picture));
    // The week1 card: its orange fills most of the holder.
    const engine::Rect card = RectOf(panel->currentItem());
    EXPECT_GT(Count(picture, card, engine::Color32{217, 115, 51, 255}, 14), Area(card) / 3);
    // Its track labels and the title are drawn.
    ASSERT_FALSE(panel->currentItem()->listTrack.empty());
    EXPECT_GT(Count(picture, RectOf(panel->currentItem()->listTrack[0].get()), Light), 20) << "a track name";
    EXPECT_EQ(panel->currentWeek->text, "FOURLANE BAND");
    EXPECT_GT(Count(picture, RectOf(panel->currentWeek.get()), Light), 40) << "the week title";
    // The selected node's gold frame shows around it, the other nodes have none.
    const engine::Rect frame = RectOf(first->border.get());
    EXPECT_GT(Count(picture, frame, engine::Color32{255, 217, 77, 255}, 14), 100);
    EXPECT_EQ(Count(picture, RectOf(second->border.get()), engine::Color32{255, 217, 77, 255}, 14), 0);
    // The blue line between the first node and the second.
    const engine::Rect a = RectOf(first), b = RectOf(second);
    const engine::Rect between{a.x + a.width, a.y, b.x - (a.x + a.width), a.height};
    ASSERT_GT(between.width, 4);
    EXPECT_GT(Count(picture, between, engine::Color32{0, 200, 255, 255}, 16), static_cast<int>(between.width) * 3)
        << "the line to week2";
}

TEST_F(StoryPanelAndSongOptionsShotTest, TheOptionsButtonOpensTheDialogOverTheListWithTheAdButtonForHard) {
    GameSettings::CUSTOM_SONG_OPTION_ENABLE = 1;
    ASSERT_TRUE(EnterModeSelect());
    Press("FreePlayButton");
    Frames(4);
    engine::GameObject* listRoot = ModeSelectController::ins->freePlayController.get();
    ASSERT_NE(listRoot, nullptr);
    ListSongController* list = listRoot->GetComponent<ListSongController>();
    ASSERT_NE(list, nullptr);
    engine::GameObject* row = list->scroller->CellAt(list->scroller->firstVisibleRow());
    ASSERT_NE(row, nullptr);
    SongUI* cell = row->GetComponent<SongUI>();
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(cell->songOption) << "the list uses the cells with the options button";
    ASSERT_TRUE(cell->songOption->activeInHierarchy()) << "the first song is open";
    cell->songOption->GetComponent<engine::Button>()->Click();
    Frames(1);
    SongOptionPopup* popup = SongOptionPopup::ins;
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->container->activeInHierarchy());
    ASSERT_TRUE(popup->song);
    EXPECT_EQ(popup->song->id, cell->songID);
    EXPECT_TRUE(popup->buttonPlay->activeInHierarchy()) << "plain choices play at once";
    // normal -> hard through the dialog's own picker.
    engine::Transform* next = popup->selectMode->transform()->Find("NextDifficulty");
    ASSERT_NE(next, nullptr);
    next->GetComponent<engine::Button>()->Click();
    Frames(1);
    ASSERT_EQ(popup->selectMode->currentDifficultMode, Difficulty::hard);
    EXPECT_FALSE(popup->buttonPlay->activeInHierarchy());
    ASSERT_TRUE(popup->buttonPlayByAds->activeInHierarchy());
    EXPECT_EQ(popup->guideText->text, SongOptionPopup::AD_GUIDE_TEXT);

    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(testsupport::ShootWindow(dataDir() + "/song-options.png", 6, picture));
    const engine::Rect ad = RectOf(popup->buttonPlayByAds.get());
    EXPECT_GT(Count(picture, ad, engine::Color32{230, 128, 26, 255}, 14), Area(ad) / 3) << "the ad button";
    EXPECT_GT(Count(picture, RectOf(popup->guideText.get()), Light), 30) << "the hint";
    EXPECT_GT(Count(picture, RectOf(popup->selectMode.get()), Light), 20) << "the difficulty";
    // The list behind is dimmed, not hidden: its tab bar still shows through darker.
    const engine::Rect box = RectOf(popup->container->transform()->Find("Box")->gameObject());
    EXPECT_GT(Count(picture, box, engine::Color32{36, 38, 56, 255}, 10), Area(box) / 3) << "the dialog box";
}

// Every demo week has its own art and the fallback is packaged: each a week art template with
// its three track labels.
TEST_F(StoryPanelAndSongOptionsShotTest, EveryDemoWeekAndTheFallbackHaveArt) {
    ASSERT_TRUE(EnterModeSelect());
    std::vector<std::string> names{"Default"};
    for (const WeekInfo& info : LevelController::ins->weeksInfo) names.push_back(info.weekId);
    ASSERT_GE(names.size(), 4u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        auto art = engine::Resources::TryLoad<engine::Prefab>(WeekSelect::WEEK_ART_PREFIX + name);
        ASSERT_TRUE(art);
        engine::GameObject* made = engine::Instantiate(*art, nullptr);
        ASSERT_NE(made, nullptr);
        WeekSelectItem* item = made->GetComponent<WeekSelectItem>();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->listTrack.size(), 3u);
        for (const auto& track : item->listTrack) EXPECT_TRUE(track);
        EXPECT_TRUE(item->character);
        engine::Object::Destroy(made);
    }
}

}  // namespace
