#pragma once
// SceneController: the base of the screen controllers, and the holder of the game's scene names.
//
// The scene names are computed once, at their first use, from GameSettings::MODE_SELECT_VERSION
// (V) and GameSettings::GAME_RESULT_VERSION (R) as they stand then; later changes of the two
// versions rename nothing. With V above 0 the level-select, challenge and character-select
// screens live inside the mode-select scene "ModeSelect{V + 2}"; with R above 0 the result scene
// is "GameResult{R}".
//
// As a component it is the base of every screen controller: it leaves a screen through a held
// background load (triggers, loading overlay, then an interstitial from a number of app runs
// on), starts songs, remembers the open sub-screen of each scene and sets the orientation.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "frame/core/GameMode.h"
// Complete here: every screen controller is copied with its trigger list when instantiated.
#include "frame/core/DoTrigger.h"

class Song;

enum class ScreenOrientation { Portrait, LandscapeLeft };

class SceneController : public engine::Component {
public:
    // Set in the scene.
    std::vector<engine::Ref<DoTrigger>> listTrigger;
    float delayTimeBeforeLoading = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> subScenes;

    // Set when a scene change starts; cleared only when the scene to load is unknown, so each
    // controller changes scene once.
    bool isChangingScene = false;
    std::shared_ptr<engine::AsyncOperation> pendingSceneLoad;
    std::string currentSubScene;

    SceneController();

    // Loads the active scene again at once.
    virtual void ReloadScene();
    // Refreshes the level state's song list when this scene asks for it.
    void Awake() override;
    // Empty: reopens the sub-screen remembered for this scene; else remembers and opens it.
    virtual void OpenSubScreen(const std::string& subScene);
    // Reopens the remembered sub-screen.
    void Start() override;
    // Lets the held load activate, after an interstitial once the play count is high enough.
    virtual void AllowActiveScene();

    void LoadScene(const std::string& scene);
    engine::Routine LoadSceneWithTransition(std::string scene);
    engine::Routine LoadSceneInBackground(std::string scene);
    engine::Routine BeginSongStart(std::shared_ptr<Song> song, Difficulty mode, std::shared_ptr<bool> ready);
    engine::Routine PrepareSongAndLoad(std::shared_ptr<Song> song, GameMode mod, Difficulty mode, bool isTryWeek);
    engine::Routine LoadGameSceneForSong(std::shared_ptr<Song> song, GameMode mod, Difficulty mode, bool isTryWeek,
                                         bool isChangeSceneAfterLoaded, std::function<void()> onLoadedSceneCb);
    // Orientation, then a direct load (no overlay, triggers or ad).
    void ChangeScene(const std::string& scene);
    void OnCloseSubScreen();

    static void SetScreenOrientation(const std::string& scene);
    // The orientation set last (the window host reads it).
    static ScreenOrientation CurrentScreenOrientation() { return screenOrientation_; }
    static void DownloadSongFailPopup(const Song& song);

    // Callbacks handed to the ad manager.
    virtual void OnSceneAdResult(bool shown);
    virtual void OnSceneAdClosed();

    static void RegisterMessages();

    static const std::string& SCENE_HOME();
    static const std::string& SCENE_MODE_SELECT();
    static const std::string& SCENE_LEVEL_SELECT();
    static const std::string& SCENE_LEVEL_SELECT_LANDSCAPE();
    static const std::string& SCENE_LEVEL_SELECT_TWO_BRAKKAN();
    static const std::string& SCENE_GAME();
    static const std::string& SCENE_GAME_LANDSCAPE();
    static const std::string& SCENE_GAME_NOTE_UP();
    static const std::string& SCENE_GAME_NOTE_UP_LANDSCAPE();
    static const std::string& SCENE_GAME_TWO_BRAKKAN();
    static const std::string& SCENE_GAME_CHALLENGE();
    static const std::string& SCENE_GAME_TARNWICK();
    static const std::string& SCENE_LEVEL_SELECT_TARNWICK();
    static const std::string& SCENE_LEVEL_SELECT_SHOTTING_GAME();
    static const std::string& SCENE_GAME_SHOTTING_GAME();
    static const std::string& SCENE_CHALLENGE();
    static const std::string& SCENE_LEVEL_SELECT_CHARACTER_TEST();
    static const std::string& SCENE_GAME_CHARACTER_TEST();
    static const std::string& SCENE_GAME_RESULT();
    static const std::string& SCENE_CHALLENGE_GAME_RESULT();
    static const std::string& SCENE_LEADERBOARD();
    static const std::string& SCENE_TWO_BRAKKAN_GAME_RESULT();
    static const std::string& SCENE_GAME_CHALLENGE_NOTE_UP();
    static const std::string& SCENE_GAME_CHALLENGE_TARNWICK();
    static const std::string& SCENE_GAME_CHALLENGE_SHOOTING_GAME();
    static const std::string& SCENE_FOOD_GAME_RESULT();
    static const std::string& SCENE_LEVEL_SELECT_CHARACTER_TEST_V2();
    static const std::string& SCENE_GAME_CHARACTER_TEST_V2();

    // Tests only: the names are computed again, from the current versions, at their next use.
    // References handed out earlier stay valid and then read the new names.
    static void ResetSceneNamesForTests();
    // Back to portrait (process reset).
    static void ResetScreenOrientation() { screenOrientation_ = ScreenOrientation::Portrait; }

protected:
    // The active scene's key of the remembered sub-screen.
    static std::string SubSceneKey();

private:
    // An unknown scene: logged, the overlay hidden, and later changes accepted again.
    void CancelSceneChange(const std::string& scene);
    void ActivatePendingScene();
    void FireTriggers();

    static inline ScreenOrientation screenOrientation_ = ScreenOrientation::Portrait;
};
