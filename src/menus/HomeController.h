#pragma once
// HomeController: the screen controller of the home scene, the first scene of the app. Each
// visit runs the boot routine:
//   - the loading overlay shows "Loading Config";
//   - on the first visit of a run: the play count (app runs) goes up, the very first run
//     jumps straight into a song's game scene (the tutorial song when one is configured),
//     the selected-resource singletons are made, the intro is preloaded and an app-open ad
//     is asked for;
//   - the country is looked up while none is stored;
//   - the next scene loads in the background with its activation held, up to 0.9;
//   - from NUM_PLAY_TO_SHOW_APP_OPEN_ADS runs on, on the first visit only, the boot waits up to
//     APP_OPEN_ADS_WAIT_SECONDS for the app-open ad;
//   - "Loading Song Data" shows while the catalogue loader of the scene works, at most until
//     MAX_LOADING_TIME real seconds after the boot began;
//   - the overlay goes, "Application:Version:<version>" is sent once per app version, and the
//     intro plays when there is one.
// The held scene activates only through EnterGame (the home screen's tap target). The boot
// does not wait for remote configuration; the catalogue loader does.
#include <string>

#include "engine/core/Routine.h"
#include "frame/scenes/SceneController.h"

class HomeController : public SceneController {
public:
    static constexpr const char* LOADING_CONFIG_TEXT = "Loading Config";
    static constexpr const char* LOADING_SONG_DATA_TEXT = "Loading Song Data";
    static constexpr const char* VERSION_EVENT_PREFIX = "Application:Version:";

    // The boot has hidden the overlay.
    bool isBootFinished = false;
    // The boot no longer waits for the app-open ad.
    bool isAdWaitOver = false;
    // EnterGame was called.
    bool isEnterPressed = false;

    // Real seconds since start-up when the boot began, and the fixed-step seconds counted in
    // the app-open ad wait.
    float timeStartLoadGame = 0.0f;
    float timeLoading = 0.0f;
    // The scene the boot loads in the background.
    std::string sceneToLoad;

    HomeController();

    // The screen's creation step, then the default language.
    void Awake() override;
    // The screen's start step, then the settings are applied and the boot starts.
    void Start() override;

    // Lets the held scene activate (with the "clickText" sound); with none held, leaves for
    // mode select through the usual transition.
    void EnterGame();
    void LoadAndShowOpenAds();
    // The app-open ad has loaded: the ad wait is over, and the ad shows while the boot runs.
    void OnAppOpenAdLoaded();

private:
    engine::Routine BootRoutine();
    engine::Routine LoadAppOpenAdRoutine();
    // The first home visit of a run.
    void FirstBootOfRun();
    void ShowLoadingText(const std::string& text);
};
