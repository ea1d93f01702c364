// The cosmetic lists as a player reaches them, drawn in the window: home, its tap, mode select,
// "Free play", then a song cell's skin buttons. The stage button opens the stage list with
// "Default Map" and its rule first; back closes it and the free-play list shows again; the note
// button opens the note list with its themes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameWindowShotFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/UI.h"
#include "menus/CharacterViews.h"
#include "menus/CosmeticLists.h"
#include "menus/ListSongController.h"
#include "menus/ModeSelectController.h"
#include "songs/LevelController.h"
#include "songs/Song.h"
#include "songs/SongData.h"
#include "support/WindowShot.h"

namespace {

class CosmeticListsShotTest : public scenetest::GameWindowShotTest {
protected:
    // The free-play list's first visible song cell.
    engine::GameObject* FirstRow() {
        engine::GameObject* listRoot = ModeSelectController::ins->freePlayController.get();
        if (!listRoot) return nullptr;
        auto* list = listRoot->GetComponent<ListSongController>();
        return list ? list->scroller->CellAt(list->scroller->firstVisibleRow()) : nullptr;
    }
    static void PressUnder(engine::GameObject* root, const std::string& name) {
        engine::Transform* found = nullptr;
        for (engine::Button* b : root->GetComponentsInChildren<engine::Button>(false))
            if (b->gameObject()->name() == name) found = b->transform();
        ASSERT_NE(found, nullptr) << "no button " << name;
        found->GetComponent<engine::Button>()->Click();
    }
    // The runs of pixel rows of a rectangle that hold light (text) pixels: one per drawn line.
    static int TextBands(const engine::Texture2D& picture, engine::Rect r) {
        int bands = 0;
        bool inBand = false;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y) {
            const bool lit = Count(picture, engine::Rect{r.x, static_cast<float>(y), r.width, 1}, Light) > 0;
            if (lit && !inBand) ++bands;
            inBand = lit;
        }
        return bands;
    }
    // The Back button of an open list page.
    static void Back(CharacterSelect* list) {
        engine::Transform* back = list->transform()->Find("BackButton");
        ASSERT_NE(back, nullptr);
        back->GetComponent<engine::Button>()->Click();
    }
};

TEST_F(CosmeticListsShotTest, TheStageButtonOpensTheStageListWithTheDefaultStageFirstAndBackClosesIt) {
    ASSERT_TRUE(EnterModeSelect());
    Press("FreePlayButton");
    Frames(4);
    engine::GameObject* row = FirstRow();
    ASSERT_NE(row, nullptr);
    PressUnder(row, "MapsButton");
    RunFor(1.5);
    SelectCharacterViewUI* view = BoostItemUI::FindView();
    ASSERT_NE(view, nullptr);
    auto* maps = dynamic_cast<MapSelect*>(view->listMaps.get());
    ASSERT_NE(maps, nullptr);
    ASSERT_TRUE(maps->IsOpen());
    EXPECT_FALSE(ModeSelectController::ins->freePlayController->activeInHierarchy()) << "the list makes way";
    const std::vector<CharacterSelectCell*> cells = maps->Cells();
    ASSERT_GE(cells.size(), 3u) << "the default stage and the demo songs";
    auto* first = dynamic_cast<MapSelectCell*>(cells[0]);
    auto* second = dynamic_cast<MapSelectCell*>(cells[1]);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->characterModel, "default-map");
    EXPECT_EQ(first->label->text, "Default Map\n-----------\n");
    const LevelController* level = LevelController::ins;
    ASSERT_TRUE(level && level->songData && !level->songData->listSong.empty());
    EXPECT_EQ(second->characterModel, level->songData->listSong.front()->id);

    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(testsupport::ShootWindow(dataDir() + "/stage-list.png", 6, picture));
    const engine::Rect a = RectOf(first), b = RectOf(second);
    EXPECT_LT(a.x, b.x) << "the default stage is the strip's first cell";
    const engine::Rect label = RectOf(first->label.get());
    EXPECT_GT(Count(picture, label, Light), 40) << "the caption and its rule are drawn";
    // The default stage's label draws two lines (the caption and the rule, no song name); a
    // song's draws three.
    EXPECT_EQ(TextBands(picture, label), 2);
    EXPECT_EQ(TextBands(picture, RectOf(second->label.get())), 3);
    // The in-use default stage carries its mark.
    EXPECT_TRUE(first->isInUse);

    Back(maps);
    Frames(2);
    EXPECT_FALSE(maps->IsOpen());
    EXPECT_TRUE(ModeSelectController::ins->freePlayController->activeInHierarchy()) << "back shows the list again";

    row = FirstRow();
    ASSERT_NE(row, nullptr);
    PressUnder(row, "NotesButton");
    RunFor(1.0);
    auto* notes = dynamic_cast<ListNoteSelect*>(view->listNotes.get());
    ASSERT_NE(notes, nullptr);
    ASSERT_TRUE(notes->IsOpen());
    ASSERT_GE(notes->Cells().size(), 2u);
    EXPECT_EQ(notes->Cells()[0]->characterModel, "default-note");
    EXPECT_FALSE(notes->colorPicker->gameObject()->activeSelf()) << "the default theme takes no colour";
    // The panel's own back (the back key's button) closes the skin list too.
    engine::Transform* panelBack = view->transform()->Find("BackButton");
    ASSERT_NE(panelBack, nullptr);
    panelBack->GetComponent<engine::Button>()->Click();
    Frames(2);
    EXPECT_FALSE(notes->IsOpen());
    EXPECT_TRUE(ModeSelectController::ins->freePlayController->activeInHierarchy());
    EXPECT_EQ(ModeSelectController::ins->currentSubScene, "FreePlay");
}

TEST_F(CosmeticListsShotTest, EverySkinButtonOfASongCellOpensItsList) {
    ASSERT_TRUE(EnterModeSelect());
    Press("FreePlayButton");
    Frames(4);
    SelectCharacterViewUI* view = BoostItemUI::FindView();
    ASSERT_NE(view, nullptr);
    const std::pair<const char*, engine::Ref<CharacterSelect> SelectCharacterViewUI::*> buttons[] = {
        {"NotesButton", &SelectCharacterViewUI::listNotes},
        {"MapsButton", &SelectCharacterViewUI::listMaps},
        {"SongsButton", &SelectCharacterViewUI::listSongs},
        {"HealthBarsButton", &SelectCharacterViewUI::listHealthBars},
        {"TouchEffectButton", &SelectCharacterViewUI::listTouchEffect},
        {"ComboTextButton", &SelectCharacterViewUI::listComboText},
        {"CountDownButton", &SelectCharacterViewUI::countDownStartGame}};
    for (const auto& [name, field] : buttons) {
        SCOPED_TRACE(name);
        engine::GameObject* row = FirstRow();
        ASSERT_NE(row, nullptr);
        PressUnder(row, name);
        RunFor(1.0);
        CharacterSelect* list = (view->*field).get();
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(list->IsOpen());
        if (auto* songs = dynamic_cast<ListSongSelectController*>(list)) {
            ASSERT_FALSE(songs->songs.empty());
            EXPECT_EQ(songs->songs.front()->id, "default-song");
        } else {
            EXPECT_FALSE(list->Cells().empty()) << "its cells are built";
        }
        Back(list);
        Frames(2);
        EXPECT_FALSE(list->IsOpen());
    }
}

}  // namespace
