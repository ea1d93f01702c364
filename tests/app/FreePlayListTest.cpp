// The free-play list as a player reaches it: home, its tap, mode select, "Free play". The first
// cell's play button, tapped, starts "tutorial"; a remembered search shows in the field; and the
// window draws the tab bar and the first cells with their names, high scores and locks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameScenesFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/UI.h"
#include "engine/ui/UILayout.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/PlayerProgressStore.h"
#include "menus/HomeController.h"
#include "menus/ListSongController.h"
#include "menus/ModeSelectController.h"
#include "menus/SongUI.h"
#include "songs/LevelController.h"
#include "songs/Song.h"
#include "support/WindowShot.h"

using engine::SceneManager;

namespace {

// Walks the path from the home screen to the free-play list and checks it in two ways: by its
// objects and the scene a tap leads to, and by the pixels of a window shot. The helpers find the
// list through the mode select screen and its first cell through the scroller, giving null when a
// link is missing so that the test's assertion reports it. The sub-screen opens either by its
// button or by a preference written before the home screen is left.
ListSongController* FreePlayList() {
    ModeSelectController* screen = ModeSelectController::ins.get();
    engine::GameObject* root = screen ? screen->freePlayController.get() : nullptr;
    return root ? root->GetComponent<ListSongController>() : nullptr;
}

// Asks the scroller for the cell at its first visible row, so after scrolling this would no longer
// be the first song.
SongUI* FirstCell(ListSongController* list) {
    engine::RecyclingList* rows = list && list->scroller ? list->scroller.get() : nullptr;
    engine::GameObject* cell = rows ? rows->CellAt(rows->firstVisibleRow()) : nullptr;
    return cell ? cell->GetComponent<SongUI>() : nullptr;
}

// The centre in screen coordinates, ready for an injected tap: a rectangle at x 100 and 80 wide
// gives x 140. The object must have a RectTransform.
engine::Vector2 Middle(const engine::GameObject* go) {
    const engine::Rect r = engine::UILayout::ScreenRect(go->GetComponent<engine::RectTransform>());
    return {r.x + r.width / 2, r.y + r.height / 2};
}

class FreePlayListTest : public scenetest::GameScenesTest {
protected:
    void TearDown() override {
        GameScenesTest::TearDown();
        GameSettings::ResetToDefaults();
    }
    // Goes from home to mode select and returns its controller, or null if home never came up. The
    // play count of 1 matters: with 0 the tap would lead into the tutorial song instead. The login
    // calendar may open by itself on arrival, so it is closed before the test touches anything.
    ModeSelectController* Enter() {
        PlayerProgressStore::SetGamePlayCount(1);
        if (!StartAtHome()) return nullptr;
        Click("TapToPlay");
        RunFor(1.0);
        CloseLoginBonus();
        return ModeSelectController::ins.get();
    }
};

TEST_F(FreePlayListTest, TappingTheFirstCellsPlayButtonStartsTutorial) {
    ModeSelectController* screen = Enter();
    ASSERT_NE(screen, nullptr);
    Click("FreePlayButton");
    Frames(4);
    ListSongController* list = FreePlayList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->currentTab, ListSongController::ALL_SONGS);
    SongUI* cell = FirstCell(list);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->songID, "tutorial");
    engine::Transform* play = cell->transform()->Find("UnlockGroup/PlayButton");
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(play->gameObject()->activeInHierarchy()) << "tutorial is unlocked";
    // The tap is stamped relative to the real clock: down 10 ms and up 50 ms from now, a press of
    // 40 ms. The frames that follow have to pass before it has an effect.
    const double now = engine::Time::realtimeSinceStartupAsDouble();
    engine::Input::InjectTap(0, Middle(play->gameObject()), now + 0.01, now + 0.05);
    for (int i = 0; i < 600 && SceneManager::GetActiveScene().name != SceneController::SCENE_GAME(); ++i) Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, SceneController::SCENE_GAME());
    ASSERT_NE(LevelController::ins, nullptr);
    EXPECT_EQ(LevelController::ins->gameMode, GameMode::FreePlay);
    ASSERT_TRUE(LevelController::ins->GetCurrentSong());
    EXPECT_EQ(LevelController::ins->GetCurrentSong()->id, "tutorial");
}

TEST_F(FreePlayListTest, ARememberedSearchShowsInTheFieldWithItsResult) {
    PlayerProgressStore::SetGamePlayCount(1);
    ASSERT_TRUE(StartAtHome());
    // Written after the boot but before the tap, because mode select picks its sub-screen when it
    // opens. The part after "search_" is the text expected in the field.
    engine::PlayerPrefs::SetString("ModeSelect4subScene", "search_Pulse");
    Click("TapToPlay");
    RunFor(1.0);
    ListSongController* list = FreePlayList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->searchInputField->text(), "Pulse");
    ASSERT_EQ(list->listSongs.size(), 1u);
    EXPECT_EQ(list->listSongs[0]->id, "pulse");
    // The fallback "x" would come back if the key were gone, so this tells a reset key from a
    // deleted one.
    EXPECT_EQ(engine::PlayerPrefs::GetString("ModeSelect4subScene", "x"), "");
}

// Rests on the window fixture, not on the scene one used above, so it registers the types itself
// and the test spells out the boot and the closing of the calendar.
class FreePlayListShotTest : public testsupport::WindowShotTest {
protected:
    void SetUp() override {
        WindowShotTest::SetUp();
        engine::Object::Destroy(camera->gameObject());
        app::RegisterAll();
    }
    void TearDown() override {
        WindowShotTest::TearDown();
        GameSettings::ResetToDefaults();
    }
};

TEST_F(FreePlayListShotTest, TheSubScreenDrawsTheTabBarAndTheFirstCellsWithScoresAndLocks) {
    PlayerProgressStore::SetGamePlayCount(1);
    // Songs cost ads, so the locked ones show their lock; the first one is open with a score.
    GameSettings::ADS_TO_UNLOCK_SONG = 1;
    // Both records are stored before the scene loads, so the first cell is open and has a score
    // while the second stays locked.
    PlayerProgressStore::SetSongUnlock(GameMode::FreePlay, "tutorial", 1);
    PlayerProgressStore::UpdateHighScore(GameMode::FreePlay, "tutorial", 123456);
    // Opens the free-play sub-screen directly, without a click on its button.
    engine::PlayerPrefs::SetString("ModeSelect4subScene", "FreePlay");
    SceneManager::LoadScene(app::StartSceneName());
    HomeController* home = nullptr;
    // Waits up to 600 frames for the boot to finish; EnterGame is called only after that.
    for (int i = 0; i < 600 && !(home && home->isBootFinished); ++i) {
        Frames(1);
        home = engine::FindObjectOfType<HomeController>();
    }
    ASSERT_TRUE(home && home->isBootFinished);
    home->EnterGame();
    RunFor(1.0);
    ASSERT_EQ(SceneManager::GetActiveScene().name, "ModeSelect4");
    // The login bonus calendar opens by itself on this fresh profile: closed by its button.
    if (engine::GameObject* close = engine::GameObject::Find("LoginBonusCloseButton")) {
        close->GetComponent<engine::Button>()->Click();
        Frames(1);
    }
    ListSongController* list = FreePlayList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->gameObject()->activeInHierarchy());
    // Cells without a SongUI are left out, so the indexes below count song cells only.
    std::vector<SongUI*> cells;
    for (engine::GameObject* go : list->scroller->VisibleCells())
        if (auto* ui = go->GetComponent<SongUI>()) cells.push_back(ui);
    ASSERT_GE(cells.size(), 3u);

    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(testsupport::ShootWindow(dataDir() + "/free-play.png", 6, picture));
    // Strictly above 200 in all three channels: 201, 201, 201 counts, while the lock's red 140,
    // 31, 31 does not.
    auto light = [](engine::Color32 p) { return p.r > 200 && p.g > 200 && p.b > 200; };
    // An ASSERT inside a lambda leaves only the lambda: a missing label fails the test, but the
    // checks after the call still run.
    auto drawn = [&](const engine::Component* label, const char* what) {
        ASSERT_NE(label, nullptr) << what;
        EXPECT_TRUE(label->gameObject()->activeInHierarchy()) << what;
        const engine::Rect r = RectOf(label);
        EXPECT_GT(Count(picture, r, light), 20) << what << " is drawn";
    };
    // The tab bar: "ALL" and the week tabs' labels.
    engine::Transform* bar = list->transform()->Find("TabBar");
    ASSERT_NE(bar, nullptr);
    // Counts labels, not tabs: a text adds one if it is not empty and has more than 10 light
    // pixels in its rectangle.
    int tabsDrawn = 0;
    for (engine::Text* t : bar->GetComponentsInChildren<engine::Text>(false))
        if (!t->text.empty() && Count(picture, RectOf(t), light) > 10) ++tabsDrawn;
    EXPECT_GE(tabsDrawn, 4) << "ALL, Favorite and the week tabs";
    // The first cells: names, and the high score of the open one.
    for (int i = 0; i < 2; ++i) drawn(cells[static_cast<std::size_t>(i)]->songNameTxt.get(), "a song name");
    engine::Transform* score = cells[0]->transform()->Find("UnlockGroup/Highscore");
    ASSERT_NE(score, nullptr);
    drawn(score->GetComponent<engine::Text>(), "a high score");
    EXPECT_EQ(cells[0]->songNameTxt->text, "Tutorial");
    EXPECT_EQ(cells[1]->songNameTxt->text, "Sunrise");
    // 123456 is expected with a thousands separator, anywhere in the label, so wording around the
    // number does not matter.
    EXPECT_NE(cells[0]->transform()->Find("UnlockGroup/Highscore")->GetComponent<engine::Text>()->text.find("123,456"),
              std::string::npos);
    // The second song is locked: its lock mark is drawn, red, and its play button is gone.
    SongUI* locked = cells[1];
    ASSERT_TRUE(locked->iconLock);
    EXPECT_TRUE(locked->iconLock->activeInHierarchy());
    EXPECT_FALSE(locked->unlockGroup->activeInHierarchy());
    const engine::Rect lock = RectOf(locked->iconLock.get());
    // A third of the rectangle is enough, which leaves room for a mark that does not fill it.
    EXPECT_GT(Count(picture, lock, engine::Color32{140, 31, 31, 255}, 12), Area(lock) / 3);
}

}  // namespace
