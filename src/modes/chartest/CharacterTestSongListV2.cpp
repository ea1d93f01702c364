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
#include "songs/GameStatic.h"
#include "songs/LevelController.h"
#include "songs/Song.h"

using namespace screenparts;

namespace {

constexpr engine::Color kListColor{0.12f, 0.13f, 0.2f, 1};

// The list's screen: it ends the loading cover it was reached behind and leaves for mode select.
class CharacterTestSongListV2 : public SceneController {
public:
    bool noSongs = false;

    void Start() override {
        SceneController::Start();
        if (SceneLoading* loading = SceneLoading::Current()) loading->EndLoading();
        if (noSongs) {
            GameLog::LogError("LevelSelectCharTestSimulatorV2: no song with a vocal track to test; back to mode select");
            Back();
        }
    }
    // The back key (Escape) is the back button, unless a dialog over the list takes it.
    void Update() override {
        if (engine::Input::GetKeyDown(ExitGamePopup::BackKey) && !ExitGamePopup::IsBackKeyTaken()) {
            ExitGamePopup::BackKeyTaken();
            Back();
        }
    }
    void Back() {
        if (!isChangingScene) LoadScene(SCENE_MODE_SELECT());
    }
};

}  // namespace

void BuildCharacterTestSongListV2Scene(const engine::Scene&) {
    engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    engine::GameObject* root = UIUtils::CreateStretched("LevelSelectCharTestSimulatorV2");
    root->AddComponent<engine::Image>()->color = kListColor;
    auto* screen = root->AddComponent<CharacterTestSongListV2>();
    engine::Ref<CharacterTestSongListV2> screenRef(screen);
    AddLabel(CreateRect("Title", root->transform(), {300, 50}, {0, 430}), "Character test 2");
    engine::Button* back = CreateButton("BackButton", root->transform(), {100, 50}, {-210, 430}, "Back");
    back->onClick.AddListener([screenRef] {
        if (CharacterTestSongListV2* s = screenRef.get()) s->Back();
    });
    back->gameObject()->AddComponent<MenuKeyBinding>()->key = "backspace";

    // The rows, one under the other; a drag scrolls them when they do not fit.
    engine::GameObject* view = CreateRect("Songs", root->transform(), {540, 840}, {0, -50});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    engine::GameObject* rows = CreateRect("Content", view->transform(), {540, 840}, {0, 0});
    rows->AddComponent<engine::VerticalLayoutGroup>()->spacing = 10;
    scroll->content = rows->GetComponent<engine::RectTransform>();
    scroll->viewport = view->GetComponent<engine::RectTransform>();

    engine::GameObject* templates = CreateRect("Templates", root->transform(), {0, 0}, {0, 0});
    templates->SetActive(false);
    engine::GameObject* cell = CreateSongCellTemplate(
        templates->transform(), GameMode::CharacterTestV2, nullptr, nullptr, false,
        [](engine::GameObject* row) -> SongUI* { return row->AddComponent<CharacterTestSongUIV2>(); });
    SongUI* prefab = cell->GetComponent<SongUI>();

    LevelController* level = LevelController::ins;
    if (level && level->gameMode != GameMode::CharacterTestV2) level->SetGameMode(GameMode::CharacterTestV2);
    int position = 0;
    if (level && prefab)
        for (const auto& song : level->listSong) {
            if (!song || !song->hasVocal) continue;
            SongUI* row = engine::Instantiate(prefab, rows->transform());
            if (!row) continue;
            row->gameObject()->SetActive(true);
            // The row works out its own lock state from the song.
            row->SetInfo(std::to_string(++position), song, GameStatic::getHighScoreStar(song->id), 0, false, true, 0,
                         nullptr);
        }
    if (position == 0) {
        AddLabel(CreateRect("Empty", root->transform(), {420, 60}, {0, 200}), "No songs");
        screen->noSongs = true;
    }
    CreateCommonPopup();
}
