#include "menus/HomeController.h"

#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "frame/analytics/AnalyticsEvents.h"
#include "frame/audio/AudioManager2.h"
#include "songs/GameIntroController.h"
#include "frame/core/GameMode.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/scenes/SceneLoading.h"
#include "frame/ui/SettingController.h"
#include "frame/text/TextTranslator.h"
#include "gameplay/cosmetics/SelectedCharacterResource.h"
#include "gameplay/cosmetics/SelectedComboTextResource.h"
#include "gameplay/cosmetics/SelectedCountDownStartGameResource.h"
#include "gameplay/cosmetics/SelectedHealthBarResource.h"
#include "gameplay/cosmetics/SelectedNoteResource.h"
#include "gameplay/cosmetics/SelectedTouchEffectResource.h"
#include "services/AppOpenAdsManager.h"
#include "services/GeoCountry.h"
#include "songs/LevelController.h"
#include "songs/SongDataLoaderController.h"

namespace {

// A held background load stands still at this progress until its activation is allowed.
constexpr float kHeldLoadProgress = 0.9f;

// Makes the singleton exist; its Init has nothing more to do.
template <class T>
void EnsureSingleton() {
    if (T* resource = T::Instance()) resource->Init();
}

// The advertising layer's app-tracking consent screen. No advertising network can be reached
// from here, so there is no consent to ask for and nothing is shown.
void InitTrackingConsent() {}

}  // namespace

HomeController::HomeController() {
    static const bool registered = [] {
        engine::Messages::Register<HomeController>("EnterGame", &HomeController::EnterGame);
        engine::Messages::Register<HomeController>("LoadAndShowOpenAds", &HomeController::LoadAndShowOpenAds);
        return true;
    }();
    (void)registered;
}

void HomeController::Awake() {
    SceneController::Awake();
    SettingController::SettingDefaultLanguage();
}

void HomeController::Start() {
    SceneController::Start();
    SettingController::ApplySetting();
    StartCoroutine(BootRoutine());
}

void HomeController::ShowLoadingText(const std::string& text) {
    SceneLoading* overlay = SceneLoading::Instance();
    if (!overlay) return;
    // The overlay built on the first access of a run starts hidden; a later visit finds it up
    // from the scene change that led here.
    if (engine::GameObject* bg = overlay->bg.get(); bg && !bg->activeSelf()) overlay->StartLoading();
    TextTranslator* translator = TextTranslator::Instance();
    overlay->ShowCustomLoadingText(translator ? translator->GetCurrentLanguageTextByContentDefault(text) : text);
}

void HomeController::FirstBootOfRun() {
    PlayerProgressStore::IncrementGamePlayCount();
    if (PlayerProgressStore::GetGamePlayCount() == 1 && GameSettings::IS_TUTORIAL_ON_FIRST_PLAY == 1) {
        LevelController* level = LevelController::ins;
        const std::string& tutorial = GameSettings::TUTORIAL_SONG_ID;
        if (level && !tutorial.empty()) {
            const int index = level->GetCurrentSongIndex(tutorial);
            if (index >= 0) {
                level->currentSongId = index;
                level->gameMode = GameMode::FreePlay;
                PlayerProgressStore::isPlayingTutorial = true;
            }
        }
        // The very first run starts straight in a song.
        sceneToLoad = LevelController::GetSceneGameName();
    }
    PlayerProgressStore::isFirstHomeBoot = false;
    StartCoroutine(LoadAppOpenAdRoutine());
    EnsureSingleton<SelectedCharacterResource>();
    EnsureSingleton<SelectedHealthBarResource>();
    EnsureSingleton<SelectedNoteResource>();
    EnsureSingleton<SelectedTouchEffectResource>();
    EnsureSingleton<SelectedComboTextResource>();
    EnsureSingleton<SelectedCountDownStartGameResource>();
    if (GameIntroController* intro = GameIntroController::ins.get()) intro->PreloadGameIntro();
}

engine::Routine HomeController::BootRoutine() {
    // 1-2. The overlay's status text, the start time and the default next scene.
    ShowLoadingText(LOADING_CONFIG_TEXT);
    timeStartLoadGame = engine::Time::realtimeSinceStartup();
    sceneToLoad = SCENE_MODE_SELECT();

    // 3. Once a run; later visits never wait for an ad.
    if (PlayerProgressStore::isFirstHomeBoot)
        FirstBootOfRun();
    else
        isAdWaitOver = true;

    // 4. The country, while none is known.
    if (PlayerProgressStore::GetCountryCode().empty())
        StartCoroutine(GeoCountry::GetCurrentGeoCountry([](bool ok, std::string code) {
            if (ok) PlayerProgressStore::SetCountryCode(code);
        }));

    // 5-6. The next scene in the background, held at 0.9. An unknown scene never loads (the
    // scene manager has logged it): there is nothing to wait for then. A tap that came before
    // this step has already started the change to mode select, whose load this one would
    // replace and block (held loads activate in order), so none is started then.
    if (!isChangingScene) pendingSceneLoad = engine::SceneManager::LoadSceneAsync(sceneToLoad);
    if (std::shared_ptr<engine::AsyncOperation> load = isChangingScene ? nullptr : pendingSceneLoad) {
        load->setAllowSceneActivation(false);
        while (load->progress() < kHeldLoadProgress && !load->isDone()) co_yield nullptr;
    }

    // 7-8. The app-open ad, counted in fixed steps.
    timeLoading = 0.0f;
    if (PlayerProgressStore::GetGamePlayCount() < GameSettings::NUM_PLAY_TO_SHOW_APP_OPEN_ADS) isAdWaitOver = true;
    while (timeLoading < static_cast<float>(GameSettings::APP_OPEN_ADS_WAIT_SECONDS)) {
        timeLoading += engine::Time::fixedDeltaTime();
        if (isAdWaitOver) break;
        co_yield engine::WaitForFixedUpdate{};
    }

    // 9.
    InitTrackingConsent();

    // 10. The catalogue, bounded from the start of the boot.
    const std::vector<SongDataLoaderController*> loaders = engine::FindObjectsOfType<SongDataLoaderController>(true);
    if (!loaders.empty()) {
        ShowLoadingText(LOADING_SONG_DATA_TEXT);
        engine::Ref<SongDataLoaderController> loader(loaders.front());
        const float start = timeStartLoadGame;
        engine::WaitUntil settled{[loader, start] {
            const SongDataLoaderController* l = loader.get();
            return !l || l->isDownloadedSongData ||
                   engine::Time::realtimeSinceStartup() - start > static_cast<float>(GameSettings::MAX_LOADING_TIME);
        }};
        co_yield std::move(settled);
    }

    // 11-12.
    isBootFinished = true;
    if (SceneLoading* overlay = SceneLoading::Instance()) overlay->EndLoading();
    if (!PlayerProgressStore::CheckAndLogAppVersion())
        AnalyticsEvents::Instance().CustomGameEvents->LogDesignEvent(VERSION_EVENT_PREFIX + GameSettings::GAME_VERSION);

    // 13. The intro, once its video is ready or the player has gone on.
    GameIntroController* intro = GameIntroController::ins.get();
    if (!intro || !intro->HasGameIntroAvailable()) co_return;
    engine::Ref<GameIntroController> introRef(intro);
    engine::Ref<HomeController> self(this);
    engine::WaitUntil ready{[introRef, self] {
        const GameIntroController* i = introRef.get();
        return !i || i->IsPreloaded() || (self && self->isEnterPressed);
    }};
    co_yield std::move(ready);
    if (GameIntroController* i = introRef.get()) i->PlayGameIntro();
}

void HomeController::EnterGame() {
    isEnterPressed = true;
    if (pendingSceneLoad) {
        pendingSceneLoad->setAllowSceneActivation(true);
        if (AudioManager2* audio = AudioManager2::Instance()) audio->PlaySFX("clickText");
        return;
    }
    LoadScene(SCENE_MODE_SELECT());
}

void HomeController::LoadAndShowOpenAds() { StartCoroutine(LoadAppOpenAdRoutine()); }

engine::Routine HomeController::LoadAppOpenAdRoutine() {
    engine::Ref<HomeController> self(this);
    if (AppOpenAdsManager* ads = AppOpenAdsManager::Instance())
        ads->AppOpen_LoadAds([self] {
            if (HomeController* home = self.get()) home->OnAppOpenAdLoaded();
        });
    co_yield nullptr;
}

void HomeController::OnAppOpenAdLoaded() {
    isAdWaitOver = true;
    if (engine::SceneManager::GetActiveScene().name == SCENE_HOME() && !isBootFinished)
        if (AppOpenAdsManager* ads = AppOpenAdsManager::Instance()) ads->AppOpen_ShowAdIfAvailable(false);
}
