#include "menus/MenuScenes.h"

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
#include "frame/ui/UIUtils.h"
#include "menus/DebugList.h"
#include "menus/ModeSelectController.h"
#include "menus/NoticeForceUpdateController.h"
#include "services/BannerAds.h"
#include "services/BannerSlot.h"
#include "songs/LevelController.h"
#include "songs/Song.h"
#include "songs/SongDataLoaderController.h"

using namespace screenparts;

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
// dialog, a full-screen tap target that enters the game, and the full-screen banner slot.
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
    CreateHomeNotices();
    CreateExitGamePopup();
    // The cheat commands of the debug console (registered in developer builds only).
    DebugList::Instance();
}

// Mode select: the free-play list (a button per song of the level state's list) and the story
// panel as its two sub-screens, with a tab button for each.
void BuildModeSelectScene(const engine::Scene&, const MenuHooks& hooks) {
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
    CreateButton("SettingsButton", root->transform(), {200, 56}, {0, -430}, "Settings")
        ->onClick.AddListener([open = hooks.openSettings] {
            if (open) open();
        });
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
