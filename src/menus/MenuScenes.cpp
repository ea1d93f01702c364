#include "menus/MenuScenes.h"

#include <functional>
#include <map>
#include <string>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/core/FeatureRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UI.h"
#include "songs/GameIntroController.h"
#include "frame/core/GameVersionInfo.h"
#include "menus/HomeController.h"
#include "frame/scenes/SceneController.h"
#include "frame/ui/ScreenParts.h"
#include "frame/ui/SomethingWentWrong.h"
#include "frame/ui/UIUtils.h"
#include "menus/CharacterTestGrid.h"
#include "menus/DebugList.h"
#include "menus/FreePlayController.h"
#include "menus/FreePlayScreen.h"
#include "menus/MenuKeyBinding.h"
#include "menus/CharacterSelectScreen.h"
#include "menus/CosmeticListScreen.h"
#include "menus/ModeSelectController.h"
#include "menus/SelectMode.h"
#include "menus/NoticeForceUpdateController.h"
#include "services/BannerAds.h"
#include "services/BannerSlot.h"
#include "services/CloudBannerSlots.h"
#include "songs/LevelController.h"
#include "songs/Song.h"
#include "songs/SongDataLoaderController.h"

using namespace screenparts;

namespace {
// The mode buttons' dark labels and the lock badge.
constexpr engine::Color kModeLabelColor{0.1f, 0.1f, 0.16f, 1};
constexpr engine::Color kLockColor{0.55f, 0.12f, 0.12f, 1};
// The sub-screens hide the mode buttons under them.
constexpr engine::Color kSubScreenColor{0.14f, 0.14f, 0.2f, 1};

std::map<std::string, std::function<void(engine::GameObject*)>>& SubScreenBuilders() {
    static std::map<std::string, std::function<void(engine::GameObject*)>> builders;
    return builders;
}
}  // namespace

void SetModeSelectSubScreenBuilder(const std::string& subScene, std::function<void(engine::GameObject* panel)> build) {
    if (build)
        SubScreenBuilders()[subScene] = std::move(build);
    else
        SubScreenBuilders().erase(subScene);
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

// The home scene: the catalogue loader, an intro controller with the packaged intro list, the
// dialog, a full-screen tap target that enters the game, the full-screen banner slot and the
// cloud banner slots.
void BuildHomeScene(const engine::Scene&, const MenuHooks& hooks) {
    if (hooks.makeRunObjects) hooks.makeRunObjects();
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
    // The full-screen promotional banner, shown once per run when the banner list has one.
    CreateBannerSlot(BannerAds::FULLSCREEN_ID);
    // The cloud promotional banners: full-screen, home and forced-update slots.
    CreateHomeCloudBanners();
    CreateHomeNotices();
    CreateExitGamePopup();
    // The cheat commands of the debug console (registered in developer builds only).
    DebugList::Instance();
}

// Mode select: the mode buttons in two columns under the difficulty picker, the sub-screens
// (each a full-screen panel with a back button), the story week panel, the lock warning, the
// settings button and the exit prompt. The mode buttons are white under dark labels, so the
// colour block's tint is the colour they are drawn in; a locked one turns grey.
void BuildModeSelectScene(const engine::Scene&, const MenuHooks& hooks) {
    engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    engine::GameObject* root = UIUtils::CreateStretched("ModeSelect");
    root->SetActive(false);
    auto* screen = root->AddComponent<ModeSelectController>();
    engine::Ref<ModeSelectController> screenRef(screen);
    ModeSelectParts parts;
    parts.root = root;
    parts.screen = screen;

    auto bindKey = [](engine::GameObject* go, const std::string& key) {
        go->AddComponent<MenuKeyBinding>()->key = key;
    };
    auto onClick = [screenRef](engine::Button* button, void (ModeSelectController::*handler)()) {
        button->onClick.AddListener([screenRef, handler] {
            if (ModeSelectController* c = screenRef.get()) (c->*handler)();
        });
    };

    AddLabel(CreateRect("Title", root->transform(), {300, 50}, {0, 430}), "Choose a mode");
    engine::Button* home = CreateButton("HomeButton", root->transform(), {100, 50}, {-210, 430}, "Home");
    onClick(home, &ModeSelectController::OnClickHome);

    // The difficulty picker: one label object per difficulty, the middle steps forward.
    SelectMode* select = CreateDifficultyPicker(root->transform(), {0, 350}, 60, {70, 56});
    screen->selectMode = select;
    engine::Transform* previous = select->transform()->Find("PreviousDifficulty");
    engine::Transform* next = select->transform()->Find("NextDifficulty");
    bindKey(previous->gameObject(), "left");
    bindKey(next->gameObject(), "right");

    // The mode buttons.
    struct Mode {
        const char* name;
        const char* text;
        void (ModeSelectController::*handler)();
        const char* key;
    };
    const Mode modes[] = {
        {"StoryModeButton", "Story", &ModeSelectController::OnClickStoryMode, "1"},
        {"StoryModeNoteUpButton", "Story: rising notes", &ModeSelectController::OnClickStoryModeNoteUp, "2"},
        {"FreePlayButton", "Free play", &ModeSelectController::OnClickFreePlay, "3"},
        {"FreePlayLandscapeButton", "Free play: landscape", &ModeSelectController::OnClickFreePlayLandscape, "4"},
        {"TwoBrakkanButton", "Two players", &ModeSelectController::OnClickFreePlayTwoBrakkan, "5"},
        {"ChallengeButton", "Challenge", &ModeSelectController::OnChallengeMenuClicked, "6"},
        {"CharacterTestButton", "Character test", &ModeSelectController::OnClickCharacterTestMode, "7"},
        {"CharacterTestV2Button", "Character test 2", &ModeSelectController::OnClickCharacterTestV2Mode, "8"},
        {"ShottingButton", "Shooting", &ModeSelectController::OnClickFreePlayShottingGame, "9"},
        {"TarnwickButton", "Ball hop", &ModeSelectController::OnClickFreePlayTarnwick, "0"},
        {"FoodButton", "Food", &ModeSelectController::OnClickFoodMode, "f"},
    };
    engine::GameObject* grid = CreateRect("Modes", root->transform(), {540, 560}, {0, 0});
    for (std::size_t i = 0; i < std::size(modes); ++i) {
        const Mode& m = modes[i];
        const float x = i % 2 == 0 ? -132.0f : 132.0f;
        const float y = 250.0f - 80.0f * static_cast<float>(i / 2);
        engine::Text* label = nullptr;
        engine::Button* button = CreateButton(m.name, grid->transform(), {250, 66}, {x, y}, m.text, &label);
        button->GetComponent<engine::Image>()->color = engine::Color::white();
        label->color = kModeLabelColor;
        onClick(button, m.handler);
        bindKey(button->gameObject(), m.key);
        // Shown by the button's locker while the mode is locked.
        engine::GameObject* lock = CreateRect("Lock", button->transform(), {64, 22}, {84, 20});
        lock->AddComponent<engine::Image>()->color = kLockColor;
        AddLabel(lock, "locked")->fontSize = 14;
        lock->SetActive(false);
        parts.modeButtons[m.name] = button->gameObject();
    }

    // The sub-screens, above the mode buttons.
    auto subScreen = [&](const char* name, const std::string& title) {
        engine::GameObject* panel = UIUtils::CreateStretched(name, root->transform());
        panel->AddComponent<engine::Image>()->color = kSubScreenColor;
        AddLabel(CreateRect("Title", panel->transform(), {300, 50}, {0, 430}), title);
        engine::Button* back = CreateButton("BackButton", panel->transform(), {100, 50}, {-210, 430}, "Back");
        onClick(back, &ModeSelectController::CloseSubScreen);
        bindKey(back->gameObject(), "backspace");
        panel->SetActive(false);
        screen->subScenes.emplace_back(panel);
        return panel;
    };
    engine::GameObject* story = subScreen(ModeSelectController::SUBSCENE_STORY_MODE, "Story");
    subScreen(ModeSelectController::SUBSCENE_STORY_MODE_NOTE_UP, "Story: rising notes");
    engine::GameObject* freePlay = subScreen(ModeSelectController::SUBSCENE_FREE_PLAY, "Free play");
    engine::GameObject* landscape = subScreen(ModeSelectController::SUBSCENE_FREE_PLAY_LANDSCAPE, "Free play: landscape");
    engine::GameObject* battle = subScreen(ModeSelectController::SUBSCENE_TWO_BRAKKAN, "Two players");
    engine::GameObject* characterTest = subScreen(ModeSelectController::SUBSCENE_CHARACTER_TEST, "Character test");
    engine::GameObject* challenge = subScreen(ModeSelectController::SUBSCENE_CHALLENGE, "Challenge");
    (void)story;

    // The portrait free-play list: the tab bar, the search box and the song cells.
    screen->freePlayController = BuildFreePlayList(freePlay->transform(), GameMode::FreePlay, select);
    // The song options dialog of the cells' options buttons, over the list.
    BuildSongOptionPopup(freePlay->transform());
    ModeSelectController::searchSong = [](engine::GameObject* list, const std::string& text) {
        FreePlayController* c = list ? list->GetComponent<FreePlayController>() : nullptr;
        if (c) c->StartCoroutine(c->SearchSong(text));
    };
    const LevelController* level = LevelController::ins;
    // The landscape list: the same song cells, whose plays start in the landscape mode.
    screen->freePlayLandscapeController = BuildFreePlayList(landscape->transform(), GameMode::FreePlayLandscape, select);
    // The battle's song list: the free-play list whose cells start their songs in the battle mode.
    screen->freePlayTwoBrakkanController = BuildFreePlayList(battle->transform(), GameMode::TwoBrakkan, select);
    BuildBattleSideChooser(root->transform(), battle->transform());
    // The challenge road map, when the challenge folder is in the build.
    if (const auto it = SubScreenBuilders().find(ModeSelectController::SUBSCENE_CHALLENGE); it != SubScreenBuilders().end())
        it->second(challenge);

    // The character test's grid of characters, and over it a character's songs when the
    // mode's folder is in the build.
    screen->listCharacterController = BuildCharacterTestGrid(characterTest->transform());
    if (const auto it = SubScreenBuilders().find(ModeSelectController::SUBSCENE_CHARACTER_TEST);
        it != SubScreenBuilders().end())
        it->second(characterTest);

    // The story week panel, shown over the story sub-screens.
    engine::GameObject* week = CreateRect("WeekSelect", root->transform(), {460, 420}, {0, 40});
    week->AddComponent<engine::Image>()->color = kDialogBox;
    std::string weekText = "Week";
    if (level) {
        weekText = "Week " + std::to_string(level->currentWeek + 1);
        const auto songs = level->GetWeekSong(level->currentWeek);
        if (!songs.empty() && songs.front()) weekText += "\n" + songs.front()->singer;
    }
    AddLabel(CreateRect("WeekName", week->transform(), {420, 100}, {0, 130}), weekText);
    engine::Button* start = CreateButton("PlayWeekButton", week->transform(), {260, 70}, {0, 10}, "Play");
    onClick(start, &ModeSelectController::OnClickStartStoryMode);
    bindKey(start->gameObject(), "return");
    engine::Button* tryWeek = CreateButton("TryWeekButton", week->transform(), {260, 60}, {0, -80}, "Try with an ad");
    onClick(tryWeek, &ModeSelectController::OnClickTryWeekWithAds);
    engine::Button* unlock = CreateButton("UnlockWeekButton", week->transform(), {260, 60}, {0, -150}, "Unlock with an ad");
    onClick(unlock, &ModeSelectController::OnClickUnlockWeekWithAds);
    week->SetActive(false);
    screen->weekSelect = week;

    CreateButton("SettingsButton", root->transform(), {200, 56}, {0, -430}, "Settings")
        ->onClick.AddListener([open = hooks.openSettings] {
            if (open) open();
        });

    // The lock warning: a dimmed screen with the text and an OK button, hidden.
    engine::GameObject* warningRoot = UIUtils::CreateStretched("ModeWarning", root->transform());
    warningRoot->AddComponent<engine::Canvas>()->sortingOrder = kPopupSortingOrder;
    warningRoot->AddComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0.7f};
    auto* warning = warningRoot->AddComponent<SomethingWentWrong>();
    engine::GameObject* box = CreateRect("Box", warningRoot->transform(), {440, 300}, {0, 0});
    box->AddComponent<engine::Image>()->color = kDialogBox;
    engine::Text* content = AddLabel(CreateRect("Content", box->transform(), {400, 190}, {0, 40}), "");
    content->fontSize = 20;
    warning->txtContent = content;
    engine::Ref<SomethingWentWrong> warningRef(warning);
    DialogButton("OkButton", box->transform(), {160, 56}, {0, -100}, "OK")->onClick.AddListener([warningRef] {
        if (SomethingWentWrong* w = warningRef.get()) w->Hide();
    });
    warningRoot->SetActive(false);
    parts.warning = warning;

    if (hooks.decorateModeSelect) hooks.decorateModeSelect(parts);
    // The character lists the song cells' character buttons open: while one is open the
    // screen's buttons and the free-play list make way for the figure.
    {
        std::vector<engine::Ref<engine::GameObject>> hideWhileOpen;
        for (int i = 0; i < root->transform()->childCount(); ++i)
            if (engine::GameObject* child = root->transform()->GetChild(i)->gameObject(); child->activeSelf())
                hideWhileOpen.emplace_back(child);
        hideWhileOpen.emplace_back(freePlay);
        SelectCharacterViewUI* view = BuildCharacterSelectionPanel(root->transform(), hideWhileOpen);
        BuildCosmeticLists(view, hideWhileOpen);
    }
    root->SetActive(true);
    CreateExitGamePopup();
}

}  // namespace

void RegisterMenuScenes(const MenuHooks& hooks) {
    using engine::FeatureRegistry;
    FeatureRegistry::Scene(SceneController::SCENE_HOME(),
                           [hooks](const engine::Scene& scene) { BuildHomeScene(scene, hooks); });
    FeatureRegistry::Scene(SceneController::SCENE_MODE_SELECT(),
                           [hooks](const engine::Scene& scene) { BuildModeSelectScene(scene, hooks); });
}
