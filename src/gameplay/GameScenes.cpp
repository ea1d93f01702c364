#include "gameplay/GameScenes.h"

#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/core/FeatureRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "engine/scene/Resources.h"
#include "engine/ui/UI.h"
#include "frame/core/GameMode.h"
#include "frame/scenes/SceneController.h"
#include "frame/ui/ScreenParts.h"
#include "frame/ui/TextScoreBonusEffect.h"
#include "frame/ui/UIUtils.h"
#include "gameplay/assists/LuckyItemScene.h"
#include "gameplay/assists/PreGameOverController.h"
#include "gameplay/assists/SkillContainerController.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/notes/TapAreaController.h"
#include "gameplay/screens/GameHud.h"
#include "gameplay/stage/HealthBar.h"
#include "songs/EventHandler.h"
#include "songs/GameStatic.h"
#include "songs/LevelController.h"
#include "songs/MusicController.h"
#include "songs/MusicPlayer.h"

using namespace screenparts;

namespace {

// The tile templates the game controller's pools copy.
constexpr const char* kTilePrefab = "Prefabs/BoxSquare";
constexpr const char* kLongTilePrefab = "Prefabs/BoxSquareLong";
constexpr const char* kTapAreaPrefab = "Prefabs/TapArea";
constexpr const char* kTouchEffectPrefab = "Prefabs/TouchEffect";
constexpr const char* kHealthBarPrefab = "Prefabs/HealthBar";
constexpr const char* kJudgementTextPrefab = "Prefabs/JudgementText";

// A packaged template instantiated in the scene, hidden, under `container` (tile templates under
// the box container, so that copies of them land beside them). Null when the build has no such
// template.
engine::GameObject* CreateTileTemplate(const char* resource, engine::Transform* container) {
    const std::shared_ptr<engine::Prefab> prefab = engine::Resources::TryLoad<engine::Prefab>(resource);
    if (!prefab) return nullptr;
    engine::GameObject* tile = engine::Instantiate(*prefab, container);
    if (tile) tile->SetActive(false);
    return tile;
}

// The demo layout of the game scene, in world units: lane anchors across the top, the tap line
// low on the screen, the bottom and top lines just outside the camera's view (orthographic
// size 5: y from -5 to 5 is seen at every aspect the portrait layout allows, 6.4 is above it).
// 1.5 apart: the outer lanes' tap tiles (1.6 x 0.64 = 1.02 units wide) end inside the 5.625 units the
// camera shows across a 540 x 960 window.
constexpr float kLaneX[4] = {-2.25f, -0.75f, 0.75f, 2.25f};
constexpr float kLaneAnchorY = 6.4f;
constexpr float kTapLineY = -3.6f;
constexpr float kBottomLineY = -6.5f;
constexpr float kTopLineY = 5.5f;
constexpr float kCameraSize = 5.0f;
// The judgement text's place when the stage brings none: centred between the characters'
// feet (y 1.2) and the middle of the lanes.
constexpr float kJudgementTextY = 0.4f;

}  // namespace

HealthBar* CreateHealthBar() {
    using namespace healthbarlayout;
    // The packaged template; the same layout built here when the build has none usable.
    if (const auto prefab = engine::Resources::TryLoad<engine::Prefab>(kHealthBarPrefab))
        if (engine::GameObject* made = engine::Instantiate(*prefab)) {
            if (HealthBar* bar = made->GetComponentInChildren<HealthBar>(true)) return bar;
            engine::Debug::LogWarning(std::string(kHealthBarPrefab) + " holds no health bar; the built-in one is used");
            engine::Object::Destroy(made);
        }
    engine::GameObject* root = UIUtils::CreateStretched("HealthBarCanvas");
    root->AddComponent<engine::Canvas>()->sortingOrder = kHudSortingOrder;
    engine::GameObject* barObject = CreateRect("HealthBar", root->transform(), kBarSize, {0, 0});
    auto* rect = barObject->GetComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.5f, 1.0f};
    rect->setAnchoredPosition({0, kBarY});
    auto* bar = barObject->AddComponent<HealthBar>();
    auto stretched = [&](const char* name, engine::Color color) {
        auto* image = UIUtils::CreateStretched(name, barObject->transform())->AddComponent<engine::Image>();
        image->color = color;
        image->raycastTarget = false;
        return image;
    };
    bar->myHealthImage = stretched("PlayerPart", kPlayerColor);
    bar->fillImage = stretched("Fill", kOpponentColor);
    bar->opHealthImage = bar->fillImage;
    bar->fillImage->fillAmount = 0.5f;
    auto face = [&](const char* name, float x) {
        auto* image = CreateRect(name, barObject->transform(), {kFaceSize, kFaceSize}, {x, 0})
                          ->AddComponent<engine::Image>();
        image->color = kFaceColor;
        image->preserveAspect = true;
        image->raycastTarget = false;
        return image;
    };
    bar->opIcon = face("OpIcon", -kBarSize.x / 2 - kFaceSize / 2);
    bar->myIcon = face("MyIcon", kBarSize.x / 2 + kFaceSize / 2);
    auto* slider = CreateRect("IconSlider", barObject->transform(), {kBarSize.x, kSliderHeight},
                              {0, -(kBarSize.y + kSliderHeight) / 2})
                       ->AddComponent<engine::Slider>();
    slider->interactable = false;
    slider->setValue(0.5f);
    bar->iconSlider = slider;
    auto* text = CreateRect("Health", barObject->transform(), kBarSize, {0, 0})->AddComponent<engine::Text>();
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->fontSize = 18;
    text->raycastTarget = false;
    text->text = "0";
    bar->txtHealth = text;
    return bar;
}

namespace {

engine::GameObject* CreateChild(const std::string& name, engine::Transform* parent, engine::Vector3 position) {
    engine::GameObject* go = engine::GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent, false);
    go->transform()->setLocalPosition(position);
    return go;
}

// The skill bar: a column of square buttons at the screen's left edge below the health bar,
// with its button template (icon, refill overlay, count-down, badge) kept switched off.
SkillContainerController* CreateSkillBar() {
    constexpr float kButtonSize = 72.0f;
    engine::GameObject* root = UIUtils::CreateStretched("SkillBarCanvas");
    root->AddComponent<engine::Canvas>()->sortingOrder = healthbarlayout::kHudSortingOrder;
    engine::GameObject* column = CreateRect("SkillBar", root->transform(), {kButtonSize, 3 * kButtonSize}, {0, 0});
    auto* rect = column->GetComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.0f, 0.5f};
    rect->setAnchoredPosition({kButtonSize / 2 + 12, 120});
    auto* layout = column->AddComponent<engine::VerticalLayoutGroup>();
    layout->spacing = 10;
    auto* bar = column->AddComponent<SkillContainerController>();
    bar->container = column->transform();

    engine::GameObject* item = CreateRect("SkillItem", root->transform(), {kButtonSize, kButtonSize}, {0, 0});
    auto* back = item->AddComponent<engine::Image>();
    back->color = kButtonColor;
    auto* button = item->AddComponent<engine::Button>();
    auto* controller = item->AddComponent<SkillItemController>();
    controller->button = button;
    auto* icon = UIUtils::CreateStretched("Icon", item->transform())->AddComponent<engine::Image>();
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    controller->icon = icon;
    auto* refill = UIUtils::CreateStretched("Refill", item->transform())->AddComponent<engine::Image>();
    refill->color = {0, 0, 0, 0.6f};
    refill->fillAmount = 0;
    refill->raycastTarget = false;
    controller->imgRefill = refill;
    engine::Text* count = AddLabel(UIUtils::CreateStretched("CountDown", item->transform()), "");
    count->fontSize = 30;
    count->raycastTarget = false;
    controller->countDown = count;
    engine::Text* badge = AddLabel(CreateRect("ExtraInfo", item->transform(), {kButtonSize, 22}, {0, -kButtonSize / 2 + 11}), "");
    badge->fontSize = 16;
    badge->raycastTarget = false;
    controller->extraInfo = badge;
    item->SetActive(false);
    bar->itemPrefab = controller;
    return bar;
}

}  // namespace

// The game scene of free play (and story mode): the cameras, the note event dispatcher (the
// game controller's loading sequence puts the song's stage under the background and attaches
// the stage's event track to it), the game controller with its play field (box container,
// lane anchors, tap line, bottom and top lines, the background that holds the stage), its music controller with the music player, the song
// statics store that points at the play, and the scene's dialog.
GameController* BuildGameSceneWith(const GameSceneParts& parts) {
    auto* mainCamera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    mainCamera->orthographicSize = kCameraSize;
    auto* mapCamera = engine::GameObject::Create("Map Camera")->AddComponent<engine::Camera>();
    mapCamera->orthographicSize = kCameraSize;
    engine::GameObject::Create("EventHandler")->AddComponent<Rilo::EventHandler>();
    // The slow-motion scene between the health running out and the lose animations.
    engine::GameObject::Create("PreGameOverController")->AddComponent<PreGameOverController>();
    auto* statics = engine::GameObject::Create("GameStatic")->AddComponent<GameStatic>();
    engine::GameObject* gameObject = engine::GameObject::Create("GameController");
    GameController* game =
        parts.addController ? parts.addController(gameObject) : gameObject->AddComponent<GameController>();
    if (!game) {
        engine::Debug::LogError("game scene: the scene's game controller could not be made");
        return nullptr;
    }
    game->mainCamera = mainCamera;
    game->mapCamera = mapCamera;

    engine::GameObject* field = engine::GameObject::Create("PlayField");
    engine::Transform* root = field->transform();
    game->background = CreateChild("Background", root, {0, 0, 0})->transform();
    engine::GameObject* container = CreateChild("BoxsContainer", root, {0, 0, 0});
    game->boxsContainer = container;
    game->boxSquarePrefab = CreateTileTemplate(kTilePrefab, container->transform());
    game->boxSquareLongPrefab = CreateTileTemplate(kLongTilePrefab, container->transform());
    engine::GameObject* anchors = CreateChild("DefaultBoxPos", root, {0, 0, 0});
    for (int lane = 0; lane < 4; ++lane)
        game->defaulBoxPos.emplace_back(
            CreateChild("Lane" + std::to_string(lane), anchors->transform(), {kLaneX[lane], kLaneAnchorY, 0})
                ->transform());
    // The packaged tap area at the tap line (a bare one when the build has none), and the
    // touch-effect template, hidden, that the splash pools copy.
    engine::GameObject* tapArea = CreateTileTemplate(kTapAreaPrefab, root);
    if (tapArea) {
        tapArea->transform()->setLocalPosition({0, kTapLineY, 0});
        tapArea->SetActive(true);
        game->tapAreaController = tapArea->GetComponentInChildren<engine::Animator>(true)
                                      ? tapArea->GetComponent<TapAreaController>()
                                      : nullptr;
        game->listTouchEffect = GameController::FrameAnimatorsOf(tapArea->transform());
    } else {
        tapArea = CreateChild("TapArea", root, {0, kTapLineY, 0});
    }
    game->tTapArea = tapArea->transform();
    // A stage without a tap area of its own plays on this one.
    game->gDefaultTapArea = tapArea;
    game->touchEffectPrefab = CreateTileTemplate(kTouchEffectPrefab, game->transform());
    // The lucky stars a health loss may drop and the one bought before the song.
    CreateLuckyItems(LevelController::ins ? LevelController::ins->gameMode : GameMode::FreePlay);
    // The judgement text a stage without its own plays, hidden: the hit pool copies it.
    if (engine::GameObject* text = CreateTileTemplate(kJudgementTextPrefab, root)) {
        text->transform()->setLocalPosition({0, kJudgementTextY, 0});
        game->defaultTextScoreBonusEffect = text->GetComponent<TextScoreBonusEffect>();
        if (!game->defaultTextScoreBonusEffect)
            engine::Debug::LogWarning(std::string(kJudgementTextPrefab) + " holds no TextScoreBonusEffect");
    }
    game->bottom1Transform = CreateChild("Bottom1", root, {0, kBottomLineY, 0})->transform();
    game->topTransform = CreateChild("Top", root, {0, kTopLineY, 0})->transform();
    game->bottomLinePosition = game->bottom1Transform->position();
    game->topLinePosition = game->topTransform->position();
    game->boxesContainerPosition = container->transform()->position();

    engine::GameObject* musicObject = engine::GameObject::Create("MusicController");
    MusicController* music =
        parts.addMusic ? parts.addMusic(musicObject) : musicObject->AddComponent<MusicController>();
    music->musicPlayer = musicObject->AddComponent<MusicPlayer>();
    game->musicController = music;
    statics->gameController = game;
    game->healthBar = CreateHealthBar();
    game->skillContainer = CreateSkillBar();
    // The HUD over the play: score line, pause, count-down and the panels the play opens.
    CreateGameHud(*game, parts.addHud);
    // The scene's dialog (a failed song download asks through it).
    CreateCommonPopup();
    return game;
}

engine::GameObject* CreateSceneTapArea(engine::Transform* parent, float y) {
    engine::GameObject* area = CreateTileTemplate(kTapAreaPrefab, parent);
    if (!area) return CreateChild("TapArea", parent, {0, y, 0});
    area->transform()->setLocalPosition({0, y, 0});
    area->SetActive(true);
    return area;
}

namespace {

void BuildGameScene(const engine::Scene&) { BuildGameSceneWith({}); }

}  // namespace

void RegisterGameScenes() {
    using engine::FeatureRegistry;
    FeatureRegistry::Scene(SceneController::SCENE_GAME(), BuildGameScene);
    // Event plays use the classic scene under the event mode's name.
    FeatureRegistry::Scene(SceneController::SCENE_GAME() + ::ToString(GameMode::EventMode), BuildGameScene);
}
