/*
 * Registers the two character test simulators and builds their scenes. Each scene builder fills
 * GameSceneParts with factories for its own controller, music and HUD, lets the shared builder
 * assemble the scene, then swaps the health bar for the test one. RegisterCharacterTestMode ties
 * the builders to scene names and adds the character grid's detail view, while the component types
 * are registered by a separate function that can be called alone. TestSummary reads its figures
 * from whichever simulator controller is the live GameController.
 */
#include "modes/chartest/RegisterCharacterTestMode.h"

#include "engine/core/FeatureRegistry.h"
#include "engine/core/GameObject.h"
#include "frame/core/GameModeInfo.h"
#include "gameplay/GameScenes.h"
#include "modes/chartest/CharacterSimulatorMusicController.h"
#include "modes/chartest/CharacterTestScreens.h"
#include "modes/chartest/PlayerMoveController.h"
#include "engine/scene/PrefabFields.h"
#include "modes/chartest/CharacterTestSimulatorGameController.h"
#include "modes/chartest/CharacterTestSimulatorGameControllerV2.h"
#include "modes/chartest/CharacterTestSimulatorMusicControllerV2.h"
#include "modes/chartest/CharacterTestSongListV2.h"
#include "gameplay/stage/MapData.h"
#include "menus/CharacterTestGrid.h"
#include "menus/ListCharacterController.h"
#include "menus/MenuScenes.h"
#include "menus/ModeSelectController.h"
#include "menus/SongCellTypes.h"

namespace {

// The scene's health bar keeps its look and its place, as the test bar does.
void UseTestHealthBar(GameController& game) {
    // Replaces the bar by adding the test component to the same object and handing over its
    // references one by one. A reference added to HealthBar that the test bar also needs must be
    // copied here, or it stays unset after the swap.
    HealthBar* bar = game.healthBar.get();
    if (!bar) return;
    engine::GameObject* object = bar->gameObject();
    auto* test = object->AddComponent<CharacterTestHealthBar>();
    test->fillImage = bar->fillImage;
    test->myHealthImage = bar->myHealthImage;
    test->opHealthImage = bar->opHealthImage;
    test->myIcon = bar->myIcon;
    test->opIcon = bar->opIcon;
    test->myIconAnimate = bar->myIconAnimate;
    test->opIconAnimate = bar->opIconAnimate;
    test->iconSlider = bar->iconSlider;
    test->txtHealth = bar->txtHealth;
    test->timeBarTransformPosition = bar->timeBarTransformPosition;
    // The old component goes only after its last field has been read, and at once, so two bars
    // never update on one object. The controller's reference is moved to the new bar right after.
    engine::Object::DestroyImmediate(bar);
    game.healthBar = test;
}

}  // namespace

GameController* BuildCharacterTestScene() {
    GameSceneParts parts;
    parts.addController = [](engine::GameObject* o) -> GameController* {
        return o->AddComponent<CharacterTestSimulatorGameController>();
    };
    parts.addMusic = [](engine::GameObject* o) -> MusicController* {
        return o->AddComponent<CharacterSimulatorMusicController>();
    };
    parts.addHud = [](engine::GameObject* o) -> GameUI* { return o->AddComponent<CharacterTestGameUI>(); };
    // The factories must be set before this call, since the scene builder takes them from parts.
    GameController* game = BuildGameSceneWith(parts);
    if (game) UseTestHealthBar(*game);
    return game;
}

GameController* BuildCharacterTestSceneV2() {
    GameSceneParts parts;
    parts.addController = [](engine::GameObject* o) -> GameController* {
        return o->AddComponent<CharacterTestSimulatorGameControllerV2>();
    };
    parts.addMusic = [](engine::GameObject* o) -> MusicController* {
        return o->AddComponent<CharacterTestSimulatorMusicControllerV2>();
    };
    parts.addHud = [](engine::GameObject* o) -> GameUI* { return o->AddComponent<CharacterTestGameUI>(); };
    // The cast is unchecked and relies on the addController factory above creating exactly this
    // type; change the two together.
    auto* game = static_cast<CharacterTestSimulatorGameControllerV2*>(BuildGameSceneWith(parts));
    if (!game) return nullptr;
    UseTestHealthBar(*game);
    // The lone character's and the judgement texts' parent, in the middle of the play field.
    engine::GameObject* alone = engine::GameObject::Create("DefaultMap");
    // Placed beside the background rather than under it, so changes to the background's own
    // transform do not carry over. With false the new object keeps its local values under the new
    // parent. Without a background it stays at the scene's root.
    if (engine::Transform* bg = game->background.get()) alone->transform()->SetParent(bg->parent(), false);
    game->defaultMapObject = alone;
    return game;
}

void RegisterCharacterTestTypes() {
    // Component types live for the process (a process reset keeps them), so once.
    static const bool types = [] {
        engine::FeatureRegistry::Component<CharacterTestHealthBar>("CharacterTestHealthBar");
        engine::FeatureRegistry::Component<CharacterTestSongUI>("CharacterTestSongUI", LoadSongCellFields);
        engine::FeatureRegistry::Component<VirtualJoystick>("VirtualJoystick");
        // The reader fills a component from its prefab's JSON. A public field added to
        // PlayerMoveController needs a line here before prefabs can set it.
        engine::FeatureRegistry::Component<PlayerMoveController>(
            "PlayerMoveController", [](PlayerMoveController& c, const nlohmann::json& j, engine::PrefabContext& ctx) {
                using namespace engine::fields;
                ReadRef(j, "inputControl", ctx, c.inputControl);
                ReadRef(j, "target", ctx, c.target);
                Read(j, "moveSpeed", c.moveSpeed);
                Read(j, "canMove", c.canMove);
                ReadRef(j, "boundaryTransform1", ctx, c.boundaryTransform1);
                ReadRef(j, "boundaryTransform2", ctx, c.boundaryTransform2);
            });
        return true;
    }();
    (void)types;
}

void RegisterCharacterTestMode() {
    // Begin answers false when the mode is already registered, which makes a repeated call end
    // here without binding the scenes twice.
    if (!engine::FeatureRegistry::Begin("chartest")) return;
    RegisterCharacterTestTypes();
    // The songs of a character open over mode select's character grid, one test row each.
    SetModeSelectSubScreenBuilder(ModeSelectController::SUBSCENE_CHARACTER_TEST, [](engine::GameObject* panel) {
        // The lookup passes true so that the list controller is found even while its object is
        // inactive.
        BuildCharacterDetailView(panel->transform(), panel->GetComponentInChildren<ListCharacterController>(true),
                                 [](engine::GameObject* row) -> SongUI* { return row->AddComponent<CharacterTestSongUI>(); });
    });
    // Scene names come from GameModeInfo, so the name registered here and the one looked up for
    // the mode stay the same.
    engine::FeatureRegistry::Scene(GameModeInfo::Of(GameMode::CharacterTest).gameScene,
                                   [](const engine::Scene&) { BuildCharacterTestScene(); });
    engine::FeatureRegistry::Scene(GameModeInfo::Of(GameMode::CharacterTestV2).gameScene,
                                   [](const engine::Scene&) { BuildCharacterTestSceneV2(); });
    engine::FeatureRegistry::Scene(SceneController::SCENE_LEVEL_SELECT_CHARACTER_TEST_V2(),
                                   BuildCharacterTestSongListV2Scene);
}

namespace CharacterTest {

// Tries the second simulator first, then the first one. A live controller of neither type, or none
// at all, gives JSON null.
nlohmann::json TestSummary() {
    if (auto* second = dynamic_cast<CharacterTestSimulatorGameControllerV2*>(GameController::THIS.get())) {
        const MapData* map = second->mapData.get();
        const Character* player = map ? map->myPlayer.get() : nullptr;
        // The second simulator names its character by the player object on the stage, while the
        // first uses the character's id. Before a stage or player exists the value is null, but
        // the key is still there.
        return {{"character", player ? nlohmann::json(player->gameObject()->name()) : nlohmann::json()},
                {"voicesSounded", second->voicesSounded},
                {"jumps", second->jumps}};
    }
    auto* game = dynamic_cast<CharacterTestSimulatorGameController*>(GameController::THIS.get());
    if (!game) return nullptr;
    nlohmann::json j;
    j["character"] = game->hasCurrentCharacter ? nlohmann::json(game->currentCharacter.characterID) : nlohmann::json();
    j["voicesSounded"] = game->voicesSounded;
    j["jumps"] = game->jumps;
    // The key is left out when there is no reason, so a reader can test for its presence.
    if (!game->leaveReason.empty()) j["leftForSongList"] = game->leaveReason;
    return j;
}

}  // namespace CharacterTest
