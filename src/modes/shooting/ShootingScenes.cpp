/*
 * Builds the shooting mode's two scenes, the play and the song list, and the gun chooser panel
 * that opens over the list. A press on a song row prepares the level in LevelController and loads
 * the play scene; the play itself comes from the shared game scene builder with a shooting
 * controller put in. Button listeners hold engine references instead of plain pointers and check
 * them on each press, since a button's listener may run after its target is gone.
 */
#include "modes/shooting/ShootingScenes.h"

#include <string>

#include "engine/core/FeatureRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UI.h"
#include "frame/core/GameLog.h"
#include "frame/scenes/SceneController.h"
#include "frame/scenes/SceneLoading.h"
#include "frame/ui/ScreenParts.h"
#include "frame/ui/UIUtils.h"
#include "gameplay/GameScenes.h"
#include "menus/MenuKeyBinding.h"
#include "menus/ModeSongListScreen.h"
#include "menus/SelectionListParts.h"
#include "modes/shooting/SelectGunController.h"
#include "modes/shooting/ShottingGameController.h"
#include "songs/LevelController.h"
#include "songs/Song.h"

using namespace screenparts;

namespace {

constexpr engine::Color kListColor{0.10f, 0.12f, 0.18f, 1.0f};
// Eight rows end at y = 330 - 80 * 7 = -230, above the Guns button at -380, and keep each row's
// key to a single digit.
constexpr int kMaxRows = 8;

// The song list's screen: a row's press starts its song.
class ShootingSongList : public ModeSongListScreen {
public:
    void Play(const std::string& songId) {
        LevelController* level = LevelController::ins;
        // Once a scene change is under way, further presses are ignored, so a second row cannot
        // replace the song being started.
        if (!level || isChangingScene) return;
        level->PrepareStartGame(GameMode::FreePlayShottingGame, songId, false);
        // Set again after PrepareStartGame, so the shooting mode holds when the scene loads.
        level->gameMode = GameMode::FreePlayShottingGame;
        LoadScene(SCENE_GAME_SHOTTING_GAME());
    }

protected:
    const char* NoSongsMessage() const override {
        return "LevelSelectShottingGame: the shooting mode has no songs; back to mode select";
    }
};

void BuildShottingGameScene(const engine::Scene&) {
    BuildGameSceneWith(GameSceneParts{[](engine::GameObject* object) -> GameController* {
        auto* game = object->AddComponent<ShottingGameController>();
        // The container is assigned before the controller is handed back, so the rest of the scene
        // building already finds it.
        game->gunContainerTrans = engine::GameObject::Create("GunContainer")->transform();
        return game;
    }});
}

void BuildLevelSelectShottingScene(const engine::Scene&) {
    auto* list = selectionparts::BuildSongListFrame<ShootingSongList>("LevelSelectShottingGame", "Shooting", kListColor, "escape");
    engine::GameObject* root = list->gameObject();
    engine::Ref<ShootingSongList> listRef(list);

    LevelController* level = LevelController::ins;
    // The mode is switched before listSong is read below, and left alone when it is already the
    // shooting mode.
    if (level && level->gameMode != GameMode::FreePlayShottingGame) level->SetGameMode(GameMode::FreePlayShottingGame);
    int row = 0;
    if (level)
        for (const auto& song : level->listSong) {
            // An empty entry uses up no row, so the rows and their keys stay without gaps.
            if (!song || row >= kMaxRows) continue;
            // Row 0 is at 330, row 1 at 250; rows 66 high on a step of 80 leave a gap of 14.
            const float y = 330.0f - 80.0f * static_cast<float>(row);
            engine::Button* button = CreateButton("Song" + std::to_string(row), root->transform(), {420, 66}, {0, y},
                                                  song->songName.empty() ? song->id : song->songName);
            // The listener keeps its own copy of the id and so does not depend on the song object.
            const std::string id = song->id;
            button->onClick.AddListener([listRef, id] {
                if (ShootingSongList* l = listRef.get()) l->Play(id);
            });
            // Keys count from 1 while rows count from 0: the first song answers to key 1.
            button->gameObject()->AddComponent<MenuKeyBinding>()->key = std::to_string(row + 1);
            ++row;
        }
    // Also reached when there is no LevelController, as no row is made then.
    if (row == 0) {
        list->ShowNoSongs();
    }
    SelectGunController* guns = CreateSelectGunPanel(root->transform());
    engine::Ref<SelectGunController> gunsRef(guns);
    engine::Button* open = CreateButton("GunsButton", root->transform(), {200, 60}, {0, -380}, "Guns");
    open->onClick.AddListener([gunsRef] {
        if (SelectGunController* panel = gunsRef.get()) panel->Show();
    });
    open->gameObject()->AddComponent<MenuKeyBinding>()->key = "g";
    CreateCommonPopup();
}

}  // namespace

SelectGunController* CreateSelectGunPanel(engine::Transform* parent) {
    engine::GameObject* panel = UIUtils::CreateStretched("SelectGun", parent);
    panel->AddComponent<engine::Image>()->color = kPanelColor;
    auto* guns = panel->AddComponent<SelectGunController>();
    // The config has to be in place before the first Show, because LoadGuns reads it only once.
    guns->gunsConfig = GunsConfig::Load();
    engine::Ref<SelectGunController> ref(guns);
    AddLabel(CreateRect("Title", panel->transform(), {300, 50}, {0, 430}), "Guns");
    // The gun models on show stand in the world, in the middle of the screen, while the panel shows.
    engine::GameObject* show = engine::GameObject::Create("GunShow");
    show->transform()->SetParent(panel->transform(), false);
    // The world position is set after the parent, since joining the panel without keeping the
    // world place would otherwise move it.
    show->transform()->setPosition({0, 0, 0});
    guns->container = show->transform();
    engine::Text* guide = AddLabel(CreateRect("Guide", panel->transform(), {460, 60}, {0, -200}), "");
    guns->guideText = guide;
    // Ties a button and a key to one of the panel's methods; the method is passed as a member
    // pointer so that all four buttons share this code.
    auto bind = [ref](engine::Button* button, void (SelectGunController::*handler)(), const char* key) {
        button->onClick.AddListener([ref, handler] {
            if (SelectGunController* c = ref.get()) (c->*handler)();
        });
        button->gameObject()->AddComponent<MenuKeyBinding>()->key = key;
    };
    bind(CreateButton("PrevGun", panel->transform(), {80, 80}, {-200, 0}, "<"), &SelectGunController::PrevGun, "left");
    bind(CreateButton("NextGun", panel->transform(), {80, 80}, {200, 0}, ">"), &SelectGunController::NextGun, "right");
    engine::Button* select = CreateButton("SelectGun", panel->transform(), {260, 60}, {0, -290}, "Try with an ad");
    bind(select, &SelectGunController::SelectGun, "return");
    // SelectGunController hides this button while the gun in use is on show.
    guns->btnSelectGun = select->gameObject();
    bind(CreateButton("CloseGuns", panel->transform(), {100, 50}, {-210, 430}, "Close"), &SelectGunController::Hide,
         "backspace");
    // The panel starts hidden, and no gun model is loaded until Show is first called.
    panel->SetActive(false);
    return guns;
}

// Only the builders are handed over here; the registry keeps them under the scene names that Play
// and the menus load.
void RegisterShootingScenes() {
    using engine::FeatureRegistry;
    FeatureRegistry::Scene(SceneController::SCENE_GAME_SHOTTING_GAME(), BuildShottingGameScene);
    FeatureRegistry::Scene(SceneController::SCENE_LEVEL_SELECT_SHOTTING_GAME(), BuildLevelSelectShottingScene);
}
