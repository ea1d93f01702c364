/*
 * Builds the two-player battle scene in code and registers the builders of the battle and result
 * scenes. BuildBattleScene creates cameras, boards, tap areas, mask, music and bar, and wires each
 * into the game controller's fields. Packaged prefabs are used where the build has them, so the
 * helpers may return null or a bare object. The two boards share one world space, the top one
 * being the bottom one turned half a turn, and the layout constants depend on each other.
 */
#include "modes/battle/BattleScenes.h"

#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/FeatureRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/Texture.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "frame/core/GameSettings.h"
#include "frame/scenes/SceneController.h"
#include "frame/ui/ScreenParts.h"
#include "frame/ui/TextScoreBonusEffect.h"
#include "frame/ui/UIUtils.h"
#include "gameplay/GameScenes.h"
#include "gameplay/assists/PreGameOverController.h"
#include "gameplay/notes/TapAreaController.h"
#include "gameplay/screens/GameHud.h"
#include "modes/battle/TwoBrakkanGameController.h"
#include "modes/battle/TwoBrakkanGameResult.h"
#include "modes/battle/TwoBrakkanGameResultController.h"
#include "modes/battle/TwoBrakkanHealthBar.h"
#include "songs/EventHandler.h"
#include "songs/GameStatic.h"
#include "songs/MusicController.h"
#include "songs/MusicPlayer.h"

using namespace screenparts;

namespace {

// Resource paths of the packaged prefabs; a path that does not load leaves its template null.
constexpr const char* kTilePrefab = "Prefabs/BoxSquare";
constexpr const char* kLongTilePrefab = "Prefabs/BoxSquareLong";
constexpr const char* kTapAreaPrefab = "Prefabs/TapArea";
constexpr const char* kTouchEffectPrefab = "Prefabs/TouchEffect";
constexpr const char* kJudgementTextPrefab = "Prefabs/JudgementText";

// The battle layout in world units: the top board's lanes are the bottom board's mirrored in x
// (its player's left is the other's right, as its turned tap area shows them); each board's
// anchors lie the same distance from its own tap line (the top board's below the screen's
// middle, hidden by the mask), so the boxes of both reach their lines at the same moment.
constexpr float kLaneX[4] = {-2.25f, -0.75f, 0.75f, 2.25f};
// Above the visible area: the camera shows y from -5 to 5, so boxes at 6.4 start out of sight.
constexpr float kLaneAnchorY = 6.4f;
// Distance of both exit lines from the middle, also outside the view: -6.5 for the bottom board
// and 6.5 for the top one.
constexpr float kExitLineY = 6.5f;
constexpr float kTopLineY = 5.5f;
constexpr float kCameraSize = 5.0f;
// The mask covers the top half of the view, a little wider than any screen the layout allows.
constexpr float kMaskWidth = 20.0f;
// Twice the visible half, since the mask's centre is placed at half this height: 10 high at y = 5
// covers 0 to 10.
constexpr float kMaskHeight = 10.0f;

// The position is local to the parent. Without a parent the object stays at the scene's root and
// the same numbers are world coordinates.
engine::GameObject* CreateChild(const std::string& name, engine::Transform* parent, engine::Vector3 position) {
    engine::GameObject* go = engine::GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent, false);
    go->transform()->setLocalPosition(position);
    return go;
}

// Makes an inactive instance to copy from, so the template itself is never seen in play. Returns
// null when the prefab cannot be loaded, and callers must allow for that.
engine::GameObject* CreateTemplate(const char* resource, engine::Transform* parent) {
    const std::shared_ptr<engine::Prefab> prefab = engine::Resources::TryLoad<engine::Prefab>(resource);
    if (!prefab) return nullptr;
    engine::GameObject* made = engine::Instantiate(*prefab, parent);
    if (made) made->SetActive(false);
    return made;
}

// A tap area at a height: the packaged one (a bare object when the build has none).
engine::GameObject* CreateTapArea(const std::string& name, engine::Transform* root, float y) {
    engine::GameObject* area = CreateTemplate(kTapAreaPrefab, root);
    if (!area) return CreateChild(name, root, {0, y, 0});
    // The instance is renamed so that both areas can be told apart by name, whichever way they
    // were made.
    area->setName(name);
    area->transform()->setLocalPosition({0, y, 0});
    // CreateTemplate leaves its instance inactive, but this one is used directly rather than
    // copied.
    area->SetActive(true);
    return area;
}

// A white square sprite the mask scales over its area.
std::shared_ptr<engine::Sprite> MaskSprite() {
    auto texture = std::make_shared<engine::Texture2D>(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, {255, 255, 255, 255});
    // Four pixels at 4 pixels per unit make a sprite of exactly 1 by 1 unit with its pivot in the
    // centre, so the mask object's scale is its size in world units.
    return engine::Sprite::Create(texture, {0, 0, 4, 4}, {0.5f, 0.5f}, 4);
}

// The battle bar: the duel bar of the game scene with a battle bar in place of its health
// bar, and the two sides' scores and multipliers as texts beside it.
TwoBrakkanHealthBar* CreateBattleBar() {
    HealthBar* plain = CreateHealthBar();
    if (!plain) return nullptr;
    engine::GameObject* object = plain->gameObject();
    // The battle bar is added to the same object and takes over the plain bar's references, so the
    // pictures already built are reused. The copying has to finish before the plain component is
    // destroyed.
    auto* bar = object->AddComponent<TwoBrakkanHealthBar>();
    bar->fillImage = plain->fillImage;
    bar->myHealthImage = plain->myHealthImage;
    bar->opHealthImage = plain->opHealthImage;
    bar->myIcon = plain->myIcon;
    bar->opIcon = plain->opIcon;
    bar->iconSlider = plain->iconSlider;
    bar->txtHealth = plain->txtHealth;
    // Removes only the plain component, at once, so two bars never drive the same pictures; the
    // object and its children stay.
    engine::Object::DestroyImmediate(plain);
    // Between the two boards rather than over the top one's tap line.
    if (auto* rect = object->GetComponent<engine::RectTransform>()) {
        // Both anchors at the centre make the position below an offset from the middle of the
        // parent.
        rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
        rect->setAnchoredPosition({0, 0});
    }
    auto text = [&](const char* name, engine::Vector2 at) {
        auto* label = CreateRect(name, object->transform(), {160, 26}, at)->AddComponent<engine::Text>();
        label->alignment = engine::TextAnchor::MiddleCenter;
        label->fontSize = 18;
        // The labels are for reading only and must not catch touches meant for the play field.
        label->raycastTarget = false;
        return label;
    };
    // The opponent's texts sit on the left and the player's on the right, with the score above the
    // bar and the multiplier below it.
    bar->txtOpponentHealth = text("OpponentScore", {-120, 28});
    bar->txtPlayerHealth = text("PlayerScore", {120, 28});
    bar->txtOpponentScoreRatio = text("OpponentRatio", {-120, -30});
    bar->txtPlayerScoreRatio = text("PlayerRatio", {120, -30});
    return bar;
}

// Creates the objects from the outside in: the controller first, since nearly everything later is
// stored in its fields, then the play field under one root at the origin, and last the music, bar,
// HUD and popup. The root's position matters, because local heights are used as world heights.
void BuildBattleScene(const engine::Scene&) {
    auto* mainCamera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    mainCamera->orthographicSize = kCameraSize;
    auto* mapCamera = engine::GameObject::Create("Map Camera")->AddComponent<engine::Camera>();
    mapCamera->orthographicSize = kCameraSize;
    engine::GameObject::Create("EventHandler")->AddComponent<Rilo::EventHandler>();
    engine::GameObject::Create("PreGameOverController")->AddComponent<PreGameOverController>();
    auto* statics = engine::GameObject::Create("GameStatic")->AddComponent<GameStatic>();
    auto* game = engine::GameObject::Create("GameController")->AddComponent<TwoBrakkanGameController>();
    game->mainCamera = mainCamera;
    game->mapCamera = mapCamera;

    engine::Transform* root = engine::GameObject::Create("PlayField")->transform();
    game->background = CreateChild("Background", root, {0, 0, 0})->transform();
    engine::GameObject* bottomBoxes = CreateChild("BoxsContainer", root, {0, 0, 0});
    engine::GameObject* topBoxes = CreateChild("BoxsContainer2", root, {0, 0, 0});
    game->boxsContainer = bottomBoxes;
    game->boxsContainer2 = topBoxes;
    // Both tile templates hang under the bottom container, which therefore has to exist already.
    game->boxSquarePrefab = CreateTemplate(kTilePrefab, bottomBoxes->transform());
    game->boxSquareLongPrefab = CreateTemplate(kLongTilePrefab, bottomBoxes->transform());

    const float line = GameSettings::TWO_PLAYER_TAP_LINE_POSITION_Y;
    // The distance from a bottom anchor at 6.4 down to its tap line at -line. The top anchors lie
    // the same distance below the line at +line. If line were 3, travel would be 9.4 and the top
    // anchors would be at 3 - 9.4 = -6.4.
    const float travel = kLaneAnchorY + line;
    engine::GameObject* anchors = CreateChild("DefaultBoxPos", root, {0, 0, 0});
    engine::GameObject* anchors2 = CreateChild("DefaultBoxPos2", root, {0, 0, 0});
    // The index in both lists is the lane number, so the order of insertion counts. Lane 0 is at x
    // = -2.25 on the bottom board and at 2.25 on the top one.
    for (int lane = 0; lane < 4; ++lane) {
        game->defaulBoxPos.emplace_back(
            CreateChild("Lane" + std::to_string(lane), anchors->transform(), {kLaneX[lane], kLaneAnchorY, 0})
                ->transform());
        game->defaulBoxPos2.emplace_back(
            CreateChild("Lane" + std::to_string(lane), anchors2->transform(), {-kLaneX[lane], line - travel, 0})
                ->transform());
    }
    // The bottom line is the negative of the shared constant and the top line is the constant
    // itself, which keeps the boards symmetric about y = 0.
    engine::GameObject* bottomArea = CreateTapArea("TapArea", root, -line);
    game->tTapArea = bottomArea->transform();
    game->gDefaultTapArea = bottomArea;
    game->listTouchEffect = GameController::FrameAnimatorsOf(bottomArea->transform());
    // The controller is taken only if the area contains an animator, inactive children included. A
    // bare fallback area has none, so the field becomes null.
    game->tapAreaController = bottomArea->GetComponentInChildren<engine::Animator>(true)
                                  ? bottomArea->GetComponent<TapAreaController>()
                                  : nullptr;
    engine::GameObject* topArea = CreateTapArea("TapArea2", root, line);
    // Turned half a turn for the player on the opposite side; this also swaps left and right,
    // which is why the top lanes are mirrored in x.
    topArea->transform()->setLocalEulerAngles({0, 0, 180});
    game->tTapArea2 = topArea->transform();
    game->listNoteTargetEffect = GameController::FrameAnimatorsOf(topArea->transform());
    game->tapAreaController2 = topArea->GetComponentInChildren<engine::Animator>(true)
                                   ? topArea->GetComponent<TapAreaController>()
                                   : nullptr;
    game->touchEffectPrefab = CreateTemplate(kTouchEffectPrefab, game->transform());
    // The judgement text is optional: without its prefab the controller's field keeps its default.
    if (engine::GameObject* text = CreateTemplate(kJudgementTextPrefab, root))
        game->defaultTextScoreBonusEffect = text->GetComponent<TextScoreBonusEffect>();

    game->bottom1Transform = CreateChild("Bottom1", root, {0, -kExitLineY, 0})->transform();
    game->bottom2Transform = CreateChild("Bottom2", root, {0, kExitLineY, 0})->transform();
    game->topTransform = CreateChild("Top", root, {0, kTopLineY, 0})->transform();
    // Copies of the positions, taken after the transforms are placed. Moving a transform later
    // does not change them, so a new layout must set both.
    game->bottomLinePosition = game->bottom1Transform->position();
    game->bottom2LinePosition = game->bottom2Transform->position();
    game->topLinePosition = game->topTransform->position();
    game->boxesContainerPosition = bottomBoxes->transform()->position();
    game->boxesContainer2Position = topBoxes->transform()->position();

    // The top half: top-board tiles are drawn only inside it, bottom-board tiles only outside.
    engine::GameObject* maskObject = CreateChild("SpriteMask", root, {0, kMaskHeight / 2, 0});
    // The sprite is one unit wide and high, so the scale below gives a mask from x = -10 to 10 and
    // from y = 0 to 10. Its lower edge is the border between the boards.
    auto* mask = maskObject->AddComponent<engine::SpriteMask>();
    mask->sprite = MaskSprite();
    maskObject->transform()->setLocalScale({kMaskWidth, kMaskHeight, 1});
    game->spriteMask = mask;

    engine::GameObject* musicObject = engine::GameObject::Create("MusicController");
    auto* music = musicObject->AddComponent<MusicController>();
    // The player component shares the controller's object and is linked here by hand.
    music->musicPlayer = musicObject->AddComponent<MusicPlayer>();
    game->musicController = music;
    // Gives the scene's static holder its link to this controller.
    statics->gameController = game;
    // May be null when no plain bar could be made to build on.
    game->healthBar = CreateBattleBar();
    CreateGameHud(*game);
    CreateCommonPopup();
}

}  // namespace

// Passes the builders on by scene name without calling them, so registering creates no objects
// here.
void RegisterBattleScenes() {
    engine::FeatureRegistry::Scene(SceneController::SCENE_GAME_TWO_BRAKKAN(), BuildBattleScene);
    engine::FeatureRegistry::Scene(SceneController::SCENE_TWO_BRAKKAN_GAME_RESULT(), BuildBattleResultScene);
}
