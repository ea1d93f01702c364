#pragma once
// GameUI: the heads-up display of a game scene. It writes the score line, shows the count-down
// before play, hides the HUD pieces around the stage's own animations and brings them back, and
// opens the panels the play leads to: the revival offers, the game-over panel, the result and
// week-clear panels, the pause panel. The game controller holds it in `gameUI` and calls it at
// fixed moments; the panels' buttons call the Click operations (bound by name).
//
// Score line: "{3} | {4} | Speed:x{5:0.#}{6}Score:{0} | Misses:{1} | Accuracy:{2}%" with the
// running score (thousands separated), misses, accuracy, singer, song name, speed rate and a
// line break (" | " in the landscape free-play mode); "BOT PLAY\n{3} | {4} | Speed:x{5:0.#}"
// under bot play; a green "AUTO PLAY" line first while the auto-play skill runs. Both formats
// are translated by their English content before the values go in.
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/UI.h"
#include "gameplay/screens/IntroData.h"

class GameController;

class GameUI : public engine::Component {
public:
    static constexpr const char* SCORE_FORMAT = "{3} | {4} | Speed:x{5:0.#}{6}Score:{0} | Misses:{1} | Accuracy:{2}%";
    static constexpr const char* BOT_SCORE_FORMAT = "BOT PLAY\n{3} | {4} | Speed:x{5:0.#}";
    static constexpr const char* AUTO_PLAY_PREFIX = "<color=#00ff00>AUTO PLAY</color>\n";
    // Where the stage's video player waits while the HUD's animations run.
    static constexpr float OFF_SCREEN = 999.0f;
    // Seconds the tap areas take to come back after the animations.
    static constexpr float TAP_AREA_RETURN_SECONDS = 0.5f;
    // Local y a hidden tap area starts from before it comes back (the second one from +10).
    static constexpr float TAP_AREA_HIDDEN_Y = -10.0f;

    engine::Ref<engine::GameObject> gStartGameCountDown;
    // Default count-down sprites: 0 go, 1 set, 2 ready.
    std::vector<engine::Ref<engine::GameObject>> listCountDown;
    engine::Ref<engine::GameObject> gReplayScreen;
    engine::Ref<engine::GameObject> gReplayAutoScreen;
    engine::Ref<engine::Text> textInfo;
    engine::Ref<engine::GameObject> gButtonSkip;
    engine::Ref<engine::GameObject> gButtonSkipTutorial;
    std::vector<engine::Ref<engine::GameObject>> listStartGame;
    engine::Ref<engine::GameObject> gGameResult;
    engine::Ref<engine::GameObject> gGameOver;
    engine::Ref<engine::GameObject> gWeekClear;
    engine::Ref<engine::GameObject> buttonPause;
    // The pause panel the pause button opens.
    engine::Ref<engine::GameObject> pausePanel;
    engine::Ref<IntroData> introData;
    // The shooting mode's gun, hidden with the HUD; none in other modes.
    engine::Ref<engine::GameObject> gun;
    engine::RoutineHandle countDownRoutine;

    GameUI();

    void Awake() override;
    void Start() override;
    // The back key (Escape in the window) during a play presses the pause button.
    void Update() override;

    // The score line from the running play.
    virtual void UpdateScoreInfo();
    // The score line's text for the given values (before translation the format is chosen by
    // bot play and the auto-play skill).
    struct ScoreValues {
        int score = 0;
        int misses = 0;
        float accuracy = 100;
        std::string singer;
        std::string songName;
        float speedRate = 1;
        bool singleLine = false;
        bool botPlay = false;
        bool autoPlay = false;
    };
    static std::string ScoreLine(const ScoreValues& values);
    // Fills "{i}" and "{i:0.#}" places of a pattern with the given texts; a "0.#" place takes
    // the number written with at most one decimal.
    static std::string FillPlaces(const std::string& pattern, const std::vector<std::string>& args,
                                  const std::vector<double>& numbers);
    // A number with at most `decimals` decimals, trailing zeros dropped ("1.5", "1", "99.53").
    static std::string PlainNumber(double value, int decimals);

    // A HUD piece was replaced (a stage's own health or time bar): the new object takes the
    // old one's place in listStartGame.
    void ReplaceStartGameEntry(engine::GameObject* from, engine::GameObject* to);

    void StartAnimation();
    void EndAnimation();
    void HideSkipButton();
    void ApplyHudVisibility();
    void ApplySetting();

    void StartGameCount();
    engine::Routine CountDownRoutine();

    void ShowReplayScreen();
    void ShowAdsRewardToRevival();
    void OnRevivalAdRewarded();
    void ShowGameOverScreen(engine::Animator* animator);
    void ShowResultScreen();
    void ShowWeekClearScreen();

    void OnPauseButtonClick();
    void OnPauseScreenPlayButtonClick();
    void OnPauseScreenExitButtonClick();
    void OnBtnHomeClick();
    void OnBtnReplayClick();

    // Which count-down step is showing (0 none, 1 to 4) and how many ran; for the play's
    // summary and tests.
    int countDownStep = 0;

private:
    engine::Routine ReturnHomeRoutine();
    engine::Routine ReplayRoutine();
    void ConfirmGameOverAnimator();
    void SetTapAreasActive(bool active);
    void SetGunActive(bool active);
};
