#pragma once
// GameResultSceneController: the result scene's controller. When its scene starts it hides the
// loading overlay and runs the virtual step ShowGameResult, whose base shows the result panel
// and hands the play's record to the progress systems (one finished-song activity for a won
// play, one lost-play activity otherwise); a mode's result controller replaces the step with
// its own panel. Its buttons lead on, each behind an interstitial: the next song (or the
// week-clear panel when the play cleared its week), the same song again, the mode's song list.
#include <functional>
#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "frame/core/BoostState.h"
#include "frame/core/GameMode.h"
#include "frame/scenes/SceneController.h"

class GameResultSceneController : public SceneController {
public:
    // The live instance, set when it wakes.
    static inline engine::Ref<GameResultSceneController> ins;

    // The result panel (gGameResult), the game-over panel, the week-clear panel and its
    // festive variant.
    engine::Ref<engine::GameObject> resultPanel;
    engine::Ref<engine::GameObject> gGameOver;
    engine::Ref<engine::GameObject> gWeekClear;
    engine::Ref<engine::GameObject> gWeekClearXmas;
    // Offers to use a boost item on the replay: health, ghost tapping, lucky star.
    engine::Ref<engine::GameObject> itemBoostUseAutoPopup;
    engine::Ref<engine::GameObject> itemGhostTappingBoostUseAutoPopup;
    engine::Ref<engine::GameObject> itemLuckyStarBoostUseAutoPopup;

    // The background load of the next scene, held until activation; none at first.
    std::shared_ptr<engine::AsyncOperation> nextSceneLoad;
    // A replay was asked for: the result panels ignore further replay presses.
    bool isReplayPress = false;
    std::string nextSceneName;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // The back key (Escape in the window) goes home.
    void Update() override;

    virtual void StartLoadNextLevel();
    virtual void ShowGameResult();
    virtual void NextLevel();

    void ShowResultScreen();
    // With an animator (a stage-made game-over animation), hands it to the game-over panel and
    // activates its object; then shows the game-over panel.
    void ShowGameOverScreen(engine::Animator* animator);
    // The week-clear panel when the play cleared its story week, else NextLevel.
    void OnBtnNextClick();
    void ShowWeekClearScreen();
    void OnBtnClearWeekClick();
    void OnBtnHomeClick();
    void OnBtnReplayClick();
    // The same song again, behind an interstitial; home when there is no song to replay.
    void ReplayLevel();
    void ShowBoostItemAutoUse(BoostType item);

    // The mode's song list scene.
    static std::string GetSongListSceneName(GameMode mode);
    // Where home leads from the current mode and event id; clears the event id in the modes
    // that never go back to an event's scene.
    static std::string HomeTarget();

    engine::Routine ResultHomeRoutine();
    engine::Routine ResultReplayRoutine();
    engine::Routine PreloadNextSceneRoutine();
    void NextLevelCorFinish();

private:
    // Stops the music, plays the end sound and confirms the game-over panel's animation.
    void LeaveSound();
    // An interstitial with loading cover (the main gate in story mode); `then` runs at once
    // when none shows, else when it closes.
    void AfterInterstitial(std::function<void()> then);
    engine::Routine ActivateAfterOrientation();
    void LoadTarget(const std::string& scene);
    bool homeStarted_ = false;
};
