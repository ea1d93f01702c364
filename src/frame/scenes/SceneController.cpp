/*
 * Moves the game from one scene to the next behind a loading overlay, and restores each scene's
 * last sub-screen from PlayerPrefs. LoadScene and PrepareSongAndLoad load in the background, hold
 * the finished scene back and release it through the ad gate in AllowActiveScene;
 * LoadGameSceneForSong starts the level first and lets the scene appear without that gate. The
 * coroutines share isChangingScene, which refuses overlapping changes, and pendingSceneLoad, the
 * load that ActivatePendingScene releases. Level state, ads and stage downloads are reached
 * through SceneNavigation hooks, which are tested before use because they may be unset.
 */
#include "frame/scenes/SceneController.h"

#include "engine/platform/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/platform/Screen.h"
#include "engine/core/Time.h"
#include "frame/analytics/AnalyticsEvents.h"
#include "frame/audio/AudioManager2.h"
#include "frame/ui/CommonPopup.h"
#include "frame/core/DoTrigger.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/scenes/SceneLoading.h"
#include "frame/text/TextTranslator.h"
#include "frame/ui/ToastManager.h"
#include "frame/scenes/SceneNavigation.h"
#include "songs/Song.h"

// ---- Screen controller ----

namespace {

void PlayConfirmSound() {
    if (AudioManager2* audio = AudioManager2::Instance()) audio->PlaySFX("confirmMenu", "", -1);
}

void ShowLoadingOverlay() {
    if (SceneLoading* loading = SceneLoading::Instance()) loading->StartLoading();
}

void HideLoadingOverlay() {
    if (SceneLoading* loading = SceneLoading::Instance()) loading->EndLoading();
}

}  // namespace

SceneController::SceneController() { RegisterMessages(); }

void SceneController::RegisterMessages() {
    // The function-local static makes the registration happen once per process, however many
    // controllers are constructed. The strings are the names the messages go by, so renaming a
    // method must leave them unchanged.
    static const bool registered = [] {
        engine::Messages::Register<SceneController>("ReloadScene", &SceneController::ReloadScene);
        engine::Messages::Register<SceneController, const std::string&>("LoadScene", &SceneController::LoadScene);
        engine::Messages::Register<SceneController, const std::string&>("ChangeScene", &SceneController::ChangeScene);
        engine::Messages::Register<SceneController, const std::string&>("OpenSubScreen",
                                                                         &SceneController::OpenSubScreen);
        engine::Messages::Register<SceneController>("OnCloseSubScreen", &SceneController::OnCloseSubScreen);
        engine::Messages::Register<SceneController>("AllowActiveScene", &SceneController::AllowActiveScene);
        return true;
    }();
    (void)registered;
}

// Each scene remembers its own sub-screen: a scene called "Home" uses the key "HomesubScene". The
// key follows the scene that is active at the time of the call.
std::string SceneController::SubSceneKey() { return engine::SceneManager::GetActiveScene().name + "subScene"; }

void SceneController::ReloadScene() { engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name); }

void SceneController::Awake() {
    if (SceneNavigation::level.sceneAwake) SceneNavigation::level.sceneAwake(engine::SceneManager::GetActiveScene().name);
}

// A non-empty name is stored and opened; an empty one asks for the stored name instead. The first
// panel with that name is activated, and other panels are left as they are. currentSubScene takes
// the name even when no panel matches.
void SceneController::OpenSubScreen(const std::string& subScene) {
    const std::string key = SubSceneKey();
    std::string name = subScene;
    if (name.empty())
        name = engine::PlayerPrefs::GetString(key, "");
    else
        engine::PlayerPrefs::SetString(key, name);
    currentSubScene = name;
    // An empty name opens nothing, even when a panel happens to have no name.
    if (name.empty()) return;
    for (auto& ref : subScenes) {
        engine::GameObject* panel = ref.get();
        if (panel && panel->name() == name) {
            panel->SetActive(true);
            break;
        }
    }
}

// Reopens the sub-screen stored for this scene; after OnCloseSubScreen the stored name is empty
// and nothing opens.
void SceneController::Start() { OpenSubScreen(""); }

// Forgets the stored name and nothing more: the panel's active state and currentSubScene are not
// touched here.
void SceneController::OnCloseSubScreen() { engine::PlayerPrefs::SetString(SubSceneKey(), ""); }

// Several ad paths can end here for the same load. A repeated call sets the same flag again, and
// without a load nothing happens.
void SceneController::ActivatePendingScene() {
    if (pendingSceneLoad) pendingSceneLoad->setAllowSceneActivation(true);
}

// Below the minimum play count the scene is released without asking for an ad. Otherwise a false
// return from showSceneAd releases it at once, while a true return leaves that to the callbacks: a
// result of false, or the ad being closed.
void SceneController::AllowActiveScene() {
    if (PlayerProgressStore::GetGamePlayCount() < GameSettings::SCENE_ADS_MIN_PLAY_COUNT) {
        ActivatePendingScene();
        return;
    }
    // The callbacks can run after this controller is gone, so they hold an engine::Ref and do
    // nothing once it no longer resolves.
    engine::Ref<SceneController> self(this);
    const bool shown = SceneNavigation::showSceneAd &&
                       SceneNavigation::showSceneAd(
                           [self](bool shown) {
                               if (SceneController* c = self.get()) c->OnSceneAdResult(shown);
                           },
                           [self]() {
                               if (SceneController* c = self.get()) c->OnSceneAdClosed();
                           });
    // No ad service in this run: nothing can be shown, so nothing holds the scene back.
    if (!shown) ActivatePendingScene();
}

void SceneController::OnSceneAdResult(bool shown) {
    // When the ad did show, the scene keeps waiting for OnSceneAdClosed; releasing it here would
    // change the scene while the ad is still up.
    if (!shown) ActivatePendingScene();
}

void SceneController::OnSceneAdClosed() { ActivatePendingScene(); }

void SceneController::FireTriggers() {
    // Copied: a trigger may change the list.
    auto triggers = listTrigger;
    for (auto& ref : triggers)
        if (DoTrigger* t = ref.get()) t->Trigger();
}

void SceneController::LoadScene(const std::string& scene) { StartCoroutine(LoadSceneWithTransition(scene)); }

// Takes the name by value because the coroutine outlives the call that started it; a reference
// could dangle after the first yield.
engine::Routine SceneController::LoadSceneWithTransition(std::string scene) {
    if (isChangingScene) co_return;
    isChangingScene = true;
    // Relies on StartCoroutine running the load up to its first yield before it returns, since the
    // next line reads the pendingSceneLoad set there. Starting ahead of the waits lets the scene
    // load while the overlay comes up.
    StartCoroutine(LoadSceneInBackground(scene));
    if (!pendingSceneLoad) co_return;  // unknown scene: the change was called off
    PlayConfirmSound();
    FireTriggers();
    co_yield engine::WaitForSeconds{delayTimeBeforeLoading};
    ShowLoadingOverlay();
    co_yield engine::WaitForSeconds{GameSettings::LOADING_ANIM_TIME};
    AllowActiveScene();
}

engine::Routine SceneController::LoadSceneInBackground(std::string scene) {
    SetScreenOrientation(scene);
    auto op = engine::SceneManager::LoadSceneAsync(scene);
    pendingSceneLoad = op;
    if (!op) {
        CancelSceneChange(scene);
        co_return;
    }
    // Holds the loaded scene back until ActivatePendingScene; otherwise a quick load could replace
    // this scene before the overlay animation has run.
    op->setAllowSceneActivation(false);
    while (!op->isDone()) co_yield nullptr;
}

// The level state's game scene of the current mode; none without a level state.
static std::string GameSceneName() {
    return SceneNavigation::level.gameSceneName ? SceneNavigation::level.gameSceneName() : std::string();
}

// The common start of a song: triggers, the overlay, the difficulty, and the stage download
// for a song outside the build. `ready` is false when the download failed (the popup is up).
engine::Routine SceneController::BeginSongStart(std::shared_ptr<Song> song, Difficulty mode,
                                                std::shared_ptr<bool> ready) {
    FireTriggers();
    co_yield engine::WaitForSeconds{delayTimeBeforeLoading};
    ShowLoadingOverlay();
    co_yield engine::WaitForSeconds{GameSettings::LOADING_ANIM_TIME};
    if (SceneNavigation::level.setDifficulty) SceneNavigation::level.setDifficulty(mode);
    // Songs in the build skip the download. For the others, success is read from isStageLoaded
    // afterwards and not from the download itself, so an unset isStageLoaded counts as a failure.
    if (!song->isIncludeInBuild) {
        if (SceneNavigation::downloadStage) co_yield SceneNavigation::downloadStage(song);
        if (!SceneNavigation::isStageLoaded || !SceneNavigation::isStageLoaded(*song)) {
            // The start ends here, so the overlay raised above has to be taken down before the
            // popup asks for input.
            HideLoadingOverlay();
            DownloadSongFailPopup(*song);
            co_return;
        }
    }
    *ready = true;
}

engine::Routine SceneController::PrepareSongAndLoad(std::shared_ptr<Song> song, GameMode mod, Difficulty mode,
                                                    bool isTryWeek) {
    // A null song leaves before isChangingScene is set, so it does not block later changes.
    if (isChangingScene || !song) co_return;
    isChangingScene = true;
    // The nested coroutine hands back no value, so it reports through this flag; the shared_ptr
    // keeps the flag alive for both coroutines. It stays false unless BeginSongStart reaches its
    // last line.
    auto ready = std::make_shared<bool>(false);
    co_yield BeginSongStart(song, mode, ready);
    if (!*ready) co_return;
    StartCoroutine(LoadSceneInBackground(GameSceneName()));
    if (!pendingSceneLoad) co_return;  // unknown game scene: the start was called off
    PlayConfirmSound();
    // Must come before AllowActiveScene, which may release the game scene at once: the level state
    // has to know the song by then.
    if (SceneNavigation::level.prepareStartGame) SceneNavigation::level.prepareStartGame(mod, song->id, isTryWeek);
    AllowActiveScene();
}

// Starts the level and runs the callback before any scene load begins. With
// isChangeSceneAfterLoaded false it stops there and loads no scene.
engine::Routine SceneController::LoadGameSceneForSong(std::shared_ptr<Song> song, GameMode mod, Difficulty mode,
                                                      bool isTryWeek, bool isChangeSceneAfterLoaded,
                                                      std::function<void()> onLoadedSceneCb) {
    if (isChangingScene || !song) co_return;
    isChangingScene = true;
    auto ready = std::make_shared<bool>(false);
    co_yield BeginSongStart(song, mode, ready);
    if (!*ready) co_return;
    PlayConfirmSound();
    if (SceneNavigation::level.startGame) SceneNavigation::level.startGame(mod, song->id, isTryWeek);
    if (onLoadedSceneCb) onLoadedSceneCb();
    if (!isChangeSceneAfterLoaded) co_return;
    const std::string name = GameSceneName();
    SetScreenOrientation(name);
    auto op = engine::SceneManager::LoadSceneAsync(name);
    pendingSceneLoad = op;
    if (!op) {
        CancelSceneChange(name);
        co_return;
    }
    // The level has already been started, so nothing holds the scene back and it may appear as
    // soon as it is loaded.
    op->setAllowSceneActivation(true);
    while (!op->isDone()) co_yield nullptr;
}

// A scene the manager does not know never loads: the overlay would stay up and this controller
// would refuse every later change, so the change is called off instead.
void SceneController::CancelSceneChange(const std::string& scene) {
    engine::Debug::LogError("SceneController: the scene \"" + scene +
                            "\" cannot be loaded; the scene change is called off");
    if (SceneLoading* loading = SceneLoading::Current()) loading->EndLoading();
    isChangingScene = false;
}

void SceneController::ChangeScene(const std::string& scene) {
    SetScreenOrientation(scene);
    engine::SceneManager::LoadScene(scene);
}

// The one name equal to SCENE_GAME_LANDSCAPE() gives landscape; any other, an empty one included,
// gives portrait. Callers run this before they request the load, so the turn does not wait for the
// new scene.
void SceneController::SetScreenOrientation(const std::string& scene) {
    screenOrientation_ =
        scene == SCENE_GAME_LANDSCAPE() ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
    // The screen turns with it: the window front end swaps the window's sides, and the
    // canvases see the resolution change.
    engine::Screen::SetOrientation(screenOrientation_ == ScreenOrientation::LandscapeLeft
                                       ? engine::ScreenOrientation::LandscapeLeft
                                       : engine::ScreenOrientation::Portrait);
}

// With a popup, the player chooses: OK hides it and loads the home scene, while the contact button
// opens the link without changing scene. With no popup, a toast is shown if possible and the home
// scene loads straight away. The analytics event is logged in both cases.
void SceneController::DownloadSongFailPopup(const Song& song) {
    TextTranslator* translator = TextTranslator::Instance();
    // Without a translator the English default is used, so the message is never blank for that
    // reason.
    auto text = [translator](const std::string& id, const std::string& def) {
        return translator ? translator->GetCurrentLanguageText(id, def) : def;
    };
    if (CommonPopup* popup = CommonPopup::ins.get()) {
        std::string message = "<color=#f54900>gId: " + engine::Application::productName() + "\nsId: " + song.id;
        const std::string country = PlayerProgressStore::GetCountryCode();
        if (!country.empty()) message += "\ncId: " + country;
        message += "</color>\n\n" +
                   text("text_3016",
                        "Download song fail, Please turn on internet connection.\n\nContact us in our chat group "
                        "to request songs and features!");
        // The button callback runs after this function has returned, so it checks a Ref; the home
        // scene is loaded even if the popup is gone by then.
        engine::Ref<CommonPopup> popupRef(popup);
        popup->ShowWithIcon(
            "", message, popup->iconGame, text("text_3014", "OK"),
            [popupRef]() {
                if (CommonPopup* p = popupRef.get()) p->Hide();
                engine::SceneManager::LoadScene(SCENE_HOME());
            },
            text("text_3015", "Contact Us"), []() { engine::Application::OpenURL(GameSettings::CONTACT_URL); },
            false);
    } else {
        if (ToastManager* toasts = ToastManager::Instance()) toasts->showToast(text("text_3006", "Download failed"), false, {});
        engine::SceneManager::LoadScene(SCENE_HOME());
    }
    AnalyticsEvents::Instance().CustomGameEvents->LogDesignEvent("DownloadSongFail:" + song.id);
}
