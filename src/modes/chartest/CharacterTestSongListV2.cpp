/*
 * Builds the song list of the second character test from a shared list frame, a scrolling column
 * and one hidden template row. The builder puts the level state into this mode, then walks its
 * songs and clones the template for those with a vocal track. The running row number doubles as
 * the count that decides whether the no-songs path is taken. The screen class adds the Escape key
 * and the message for an empty list.
 */
#include "modes/chartest/CharacterTestSongListV2.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UI.h"
#include "frame/core/GameLog.h"
#include "frame/scenes/SceneController.h"
#include "frame/scenes/SceneLoading.h"
#include "frame/ui/ExitGamePopup.h"
#include "frame/ui/ScreenParts.h"
#include "frame/ui/UIUtils.h"
#include "menus/CharacterTestSongUIV2.h"
#include "menus/FreePlayScreen.h"
#include "menus/MenuKeyBinding.h"
#include "menus/ModeSongListScreen.h"
#include "menus/SelectionListParts.h"
#include "songs/GameStatic.h"
#include "songs/LevelController.h"
#include "songs/Song.h"

using namespace screenparts;

namespace {

constexpr engine::Color kListColor{0.12f, 0.13f, 0.2f, 1};

// The list's screen; the back key leaves it too.
class CharacterTestSongListV2 : public ModeSongListScreen {
public:
    // The back key (Escape) is the back button, unless a dialog over the list takes it.
    void Update() override {
        // The claim comes before Back, so whatever asks IsBackKeyTaken afterwards sees this press
        // as used up.
        if (engine::Input::GetKeyDown(ExitGamePopup::BackKey) && !ExitGamePopup::IsBackKeyTaken()) {
            ExitGamePopup::BackKeyTaken();
            Back();
        }
    }

protected:
    const char* NoSongsMessage() const override {
        return "LevelSelectCharTestSimulatorV2: no song with a vocal track to test; back to mode select";
    }
};

}  // namespace

void BuildCharacterTestSongListV2Scene(const engine::Scene&) {
    auto* screen = selectionparts::BuildSongListFrame<CharacterTestSongListV2>("LevelSelectCharTestSimulatorV2", "Character test 2", kListColor, "backspace");
    engine::GameObject* root = screen->gameObject();

    // The rows, one under the other; a drag scrolls them when they do not fit.
    engine::GameObject* view = CreateRect("Songs", root->transform(), {540, 840}, {0, -50});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    engine::GameObject* rows = CreateRect("Content", view->transform(), {540, 840}, {0, 0});
    rows->AddComponent<engine::VerticalLayoutGroup>()->spacing = 10;
    scroll->content = rows->GetComponent<engine::RectTransform>();
    scroll->viewport = view->GetComponent<engine::RectTransform>();

    // The inactive parent keeps the template cell off the screen; only its clones under Content
    // are switched on.
    engine::GameObject* templates = CreateRect("Templates", root->transform(), {0, 0}, {0, 0});
    templates->SetActive(false);
    engine::GameObject* cell = CreateSongCellTemplate(
        templates->transform(), GameMode::CharacterTestV2, nullptr, nullptr, false,
        [](engine::GameObject* row) -> SongUI* { return row->AddComponent<CharacterTestSongUIV2>(); });
    SongUI* prefab = cell->GetComponent<SongUI>();

    LevelController* level = LevelController::ins;
    // Has to run before listSong is read below. A level already in this mode is left as it is.
    if (level && level->gameMode != GameMode::CharacterTestV2) level->SetGameMode(GameMode::CharacterTestV2);
    int position = 0;
    if (level && prefab)
        for (const auto& song : level->listSong) {
            // Skipped songs use up no number: a vocal song, one without vocals and another vocal
            // song give rows 1 and 2.
            if (!song || !song->hasVocal) continue;
            SongUI* row = engine::Instantiate(prefab, rows->transform());
            if (!row) continue;
            row->gameObject()->SetActive(true);
            // The row works out its own lock state from the song.
            row->SetInfo(std::to_string(++position), song, GameStatic::getHighScoreStar(song->id), 0, false, true, 0,
                         nullptr);
        }
    // Zero rows also covers a missing level state or a template without a SongUI, so those end the
    // same way as an empty list.
    if (position == 0) {
        screen->ShowNoSongs();
    }
    CreateCommonPopup();
}
