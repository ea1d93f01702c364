#include "app/GameScenes.h"

#include <memory>

#include "app/Boot.h"
#include "app/GameTypes.h"
#include "app/SettingsScreen.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/UI.h"
#include "frame/CommonPopup.h"
#include "frame/ExitGamePopup.h"
#include "frame/GameVersionInfo.h"
#include "frame/GameIntroController.h"
#include "frame/HomeController.h"
#include "frame/SceneController.h"
#include "frame/UITemplate.h"
#include "frame/UIUtils.h"
#include "gameplay/GameResultSceneController.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/notes/TapAreaController.h"
#include "gameplay/stage/HealthBar.h"
#include "gameplay/stage/MapData.h"
#include "menus/DebugList.h"
#include "menus/ModeSelectController.h"
#include "menus/NoticeForceUpdateController.h"
#include "services/AdsManager.h"
#include "services/AppOpenAdsManager.h"
#include "songs/EventHandler.h"
#include "songs/GameStatic.h"
#include "songs/LevelController.h"
#include "songs/MusicController.h"
#include "songs/MusicPlayer.h"
#include "songs/Song.h"
#include "songs/SongDataLoaderController.h"

namespace app {

namespace {

void CreateCommonPopup();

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

engine::GameObject* CreateRect(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                               engine::Vector2 position);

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

// The game scene of free play (and story mode): the cameras, the note event dispatcher (the
// game controller's loading sequence puts the song's stage under the background and attaches
// the stage's event track to it), the game controller with its play field (box container,
// lane anchors, tap line, bottom and top lines, the background that holds the stage), its music controller with the music player, the song
// statics store that points at the play, and the scene's dialog.
void BuildGameScene(const engine::Scene&) {
    auto* mainCamera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    mainCamera->orthographicSize = kCameraSize;
    auto* mapCamera = engine::GameObject::Create("Map Camera")->AddComponent<engine::Camera>();
    mapCamera->orthographicSize = kCameraSize;
    engine::GameObject::Create("EventHandler")->AddComponent<Rilo::EventHandler>();
    auto* statics = engine::GameObject::Create("GameStatic")->AddComponent<GameStatic>();
    auto* game = engine::GameObject::Create("GameController")->AddComponent<GameController>();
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
    auto* music = musicObject->AddComponent<MusicController>();
    music->musicPlayer = musicObject->AddComponent<MusicPlayer>();
    game->musicController = music;
    statics->gameController = game;
    game->healthBar = CreateHealthBar();
    // The scene's dialog (a failed song download asks through it).
    CreateCommonPopup();
}

// The built-in screens' panels under their white labels.
constexpr engine::Color kButtonColor{0.22f, 0.32f, 0.58f, 1};
constexpr engine::Color kPanelColor{0.14f, 0.14f, 0.2f, 0.96f};
constexpr int kPopupSortingOrder = 300;

// A UI object under `parent` with a rectangle of its own.
engine::GameObject* CreateRect(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                               engine::Vector2 position) {
    engine::GameObject* go = engine::GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent, false);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->sizeDelta = size;
    rt->setAnchoredPosition(position);
    return go;
}

engine::Text* AddLabel(engine::GameObject* go, const std::string& text) {
    engine::GameObject* label = UIUtils::CreateStretched("Text", go->transform());
    auto* t = label->AddComponent<engine::Text>();
    t->text = text;
    t->alignment = engine::TextAnchor::MiddleCenter;
    return t;
}

engine::Button* CreateButton(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                             engine::Vector2 position, const std::string& text, engine::Text** label = nullptr) {
    engine::GameObject* go = CreateRect(name, parent, size, position);
    // A panel the white label reads on.
    go->AddComponent<engine::Image>()->color = kButtonColor;
    auto* button = go->AddComponent<engine::Button>();
    engine::Text* t = AddLabel(go, text);
    if (label) *label = t;
    return button;
}

// The scene's dialog from the packaged template; without a usable one, a panel with a title, a
// message, an icon and two buttons, hidden.
void CreateCommonPopup() {
    if (engine::GameObject* made = UITemplate::Instantiate(CommonPopup::TemplateResource)) {
        if (made->GetComponent<CommonPopup>()) return;
        engine::Object::Destroy(made);
    }
    engine::GameObject* root = UIUtils::CreateStretched("CommonPopup");
    // Above the screens, as the packaged template's canvas is.
    root->AddComponent<engine::Canvas>()->sortingOrder = kPopupSortingOrder;
    engine::GameObject* container = CreateRect("Container", root->transform(), {420, 360}, {0, 0});
    container->AddComponent<engine::Image>()->color = kPanelColor;
    root->SetActive(false);
    auto* popup = root->AddComponent<CommonPopup>();
    popup->container = container;
    popup->titleText = AddLabel(CreateRect("Title", container->transform(), {380, 40}, {0, 140}), "");
    popup->messageText = AddLabel(CreateRect("Message", container->transform(), {380, 180}, {0, 20}), "");
    popup->icon = CreateRect("Icon", container->transform(), {64, 64}, {0, 100})->AddComponent<engine::Image>();
    engine::Text* label = nullptr;
    popup->button1 = CreateButton("Button1", container->transform(), {160, 50}, {-90, -130}, "", &label);
    popup->button1Text = label;
    popup->button2 = CreateButton("Button2", container->transform(), {160, 50}, {90, -130}, "", &label);
    popup->button2Text = label;
    container->SetActive(false);
    root->SetActive(true);
}

// Colours of the small dialogs: a dark box, blue buttons, white texts.
constexpr engine::Color kDialogBox{0.16f, 0.17f, 0.22f, 1.0f};
constexpr engine::Color kDialogButton{0.22f, 0.45f, 0.85f, 1.0f};

engine::Button* DialogButton(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                             engine::Vector2 position, const std::string& text) {
    engine::Button* button = CreateButton(name, parent, size, position, text);
    button->GetComponent<engine::Image>()->color = kDialogButton;
    return button;
}

}  // namespace

ExitGamePopup* CreateExitGamePopup() {
    engine::GameObject* root = UIUtils::CreateStretched("ExitGamePopup");
    root->SetActive(false);
    // Above the scene's dialog (300), below the toasts.
    root->AddComponent<engine::Canvas>()->sortingOrder = 400;
    auto* exit = root->AddComponent<ExitGamePopup>();
    engine::GameObject* panel = UIUtils::CreateStretched("Show", root->transform());
    panel->AddComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0.6f};
    engine::GameObject* box = CreateRect("Box", panel->transform(), {400, 240}, {0, 0});
    box->AddComponent<engine::Image>()->color = kDialogBox;
    AddLabel(CreateRect("Question", box->transform(), {360, 100}, {0, 50}), "Quit the game?");
    exit->btnYes = DialogButton("Yes", box->transform(), {150, 56}, {-85, -70}, "Yes");
    exit->btnNo = DialogButton("No", box->transform(), {150, 56}, {85, -70}, "No");
    exit->gShow = panel;
    panel->SetActive(false);
    root->SetActive(true);
    return exit;
}

NoticeForceUpdateController* CreateHomeNotices() {
    engine::GameObject* version = CreateRect("GameVersion", nullptr, {300, 40}, {0, -440});
    auto* versionInfo = version->AddComponent<GameVersionInfo>();
    versionInfo->gameVersionText = AddLabel(version, "");

    engine::GameObject* root = UIUtils::CreateStretched("NoticeForceUpdate");
    root->SetActive(false);
    root->AddComponent<engine::Canvas>()->sortingOrder = 350;
    auto* notice = root->AddComponent<NoticeForceUpdateController>();
    engine::GameObject* container = UIUtils::CreateStretched("Container", root->transform());
    container->AddComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0.8f};
    engine::GameObject* box = CreateRect("Box", container->transform(), {440, 320}, {0, 0});
    box->AddComponent<engine::Image>()->color = kDialogBox;
    AddLabel(CreateRect("Message", box->transform(), {400, 160}, {0, 60}),
             "A new version of the game is out.\nPlease update to keep playing.");
    engine::Button* update = DialogButton("UpdateNow", box->transform(), {220, 60}, {0, -90}, "Update now");
    engine::Ref<NoticeForceUpdateController> noticeRef(notice);
    update->onClick.AddListener([noticeRef] {
        if (NoticeForceUpdateController* n = noticeRef.get()) n->OnUpdateNow();
    });
    notice->container = container;
    container->SetActive(false);
    root->SetActive(true);
    return notice;
}

namespace {

// The objects every run needs before its first screen, made once: the boot objects (remote
// configuration, then the level state), then the ad services.
void EnsureRunObjects() {
    CreateBootObjects();
    if (!AdsManager::ins) engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    AppOpenAdsManager::Instance();
}

// The home scene: the catalogue loader, an intro controller with the packaged intro list, the
// dialog, and a full-screen tap target that enters the game.
void BuildHomeScene(const engine::Scene&) {
    EnsureRunObjects();
    engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    engine::GameObject::Create("SongDataLoader")->AddComponent<SongDataLoaderController>();
    auto* intro = engine::GameObject::Create("GameIntro")->AddComponent<GameIntroController>();
    // The packaged list names no intro: no video site can be reached from here.
    intro->gameIntroDataConfig = GameIntroDataConfig::Load("GameIntroDataConfig");
    CreateCommonPopup();

    auto* home = engine::GameObject::Create("HomeController")->AddComponent<HomeController>();
    engine::GameObject* tap = UIUtils::CreateStretched("TapToPlay");
    // Seen through: it only takes the tap, the camera's background shows.
    tap->AddComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0};
    auto* button = tap->AddComponent<engine::Button>();
    AddLabel(tap, "fourlane\n\nTap to play");
    engine::Ref<HomeController> homeRef(home);
    button->onClick.AddListener([homeRef] {
        if (HomeController* h = homeRef.get()) h->EnterGame();
    });
    CreateHomeNotices();
    CreateExitGamePopup();
    // The cheat commands of the debug console (registered in developer builds only).
    DebugList::Instance();
}

// Mode select: the free-play list (a button per song of the level state's list) and the story
// panel as its two sub-screens, with a tab button for each.
void BuildModeSelectScene(const engine::Scene&) {
    engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    engine::GameObject* root = UIUtils::CreateStretched("ModeSelect");
    root->SetActive(false);
    auto* screen = root->AddComponent<ModeSelectController>();
    engine::Ref<ModeSelectController> screenRef(screen);

    engine::GameObject* freePlay =
        UIUtils::CreateStretched(ModeSelectController::SUBSCENE_FREE_PLAY, root->transform());
    engine::GameObject* story = UIUtils::CreateStretched(ModeSelectController::SUBSCENE_STORY_MODE, root->transform());
    AddLabel(story, "Story mode");
    freePlay->SetActive(false);
    story->SetActive(false);
    screen->subScenes = {freePlay, story};

    const LevelController* level = LevelController::ins;
    float y = 300;
    if (level)
        for (const auto& song : level->listSong) {
            if (!song) continue;
            const std::string id = song->id;
            engine::Button* play = CreateButton("Song " + id, freePlay->transform(), {360, 56}, {0, y}, song->songName);
            play->onClick.AddListener([screenRef, id] {
                if (ModeSelectController* s = screenRef.get()) s->PlaySong(id);
            });
            y -= 64;
        }
    engine::Button* freePlayTab = CreateButton("FreePlayTab", root->transform(), {170, 56}, {-95, 420}, "Free play");
    freePlayTab->onClick.AddListener([screenRef] {
        if (ModeSelectController* c = screenRef.get()) c->OnClickFreePlay();
    });
    engine::Button* storyTab = CreateButton("StoryTab", root->transform(), {170, 56}, {95, 420}, "Story");
    storyTab->onClick.AddListener([screenRef] {
        if (ModeSelectController* c = screenRef.get()) c->OnClickStoryMode();
    });
    CreateButton("SettingsButton", root->transform(), {200, 56}, {0, -430}, "Settings")->onClick.AddListener([] {
        OpenSettingsScreen();
    });
    root->SetActive(true);
    CreateExitGamePopup();
}

// The result scene, bare for now: a camera and its screen controller, which the play's result
// reaches through the hand-over record.
void BuildGameResultScene(const engine::Scene&) {
    engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    engine::GameObject::Create("GameResult")->AddComponent<GameResultSceneController>();
}

}  // namespace

const std::string& StartSceneName() { return SceneController::SCENE_HOME(); }

void RegisterGameScenes() {
    // The game scene instantiates stage templates, which hold the game's component types.
    RegisterGameTypes();
    engine::SceneManager::RegisterScene(SceneController::SCENE_HOME(), BuildHomeScene);
    engine::SceneManager::RegisterScene(SceneController::SCENE_MODE_SELECT(), BuildModeSelectScene);
    engine::SceneManager::RegisterScene(SceneController::SCENE_GAME(), BuildGameScene);
    // Event plays use the classic scene under the event mode's name.
    engine::SceneManager::RegisterScene(SceneController::SCENE_GAME() + ::ToString(GameMode::EventMode),
                                        BuildGameScene);
    engine::SceneManager::RegisterScene(SceneController::SCENE_GAME_RESULT(), BuildGameResultScene);
}

}  // namespace app
