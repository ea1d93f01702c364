#pragma once
// LandscapeGameController: the falling-note play on a landscape screen (scene "GameLandscape",
// mode FreePlayLandscape). Two tap areas stand side by side on one tap line, the player's and
// the opponent's; the player chose theirs before the play (LevelController::isSelectTapArea1).
// Only the player's area takes touches and shows presses; the other is drawn half
// transparent. The play loop, judging and scoring are the base controller's; this changes
// the camera fit, the tap line, the lane test, the touch feedback, the focus, the banner and
// the end of the play, which always goes straight to the result.
#include <vector>

#include "gameplay/controller/GameController.h"

class LandscapeGameController : public GameController {
public:
    // The aspect (16:9) the landscape layout is made for.
    static constexpr float LANDSCAPE_ASPECT = 16.0f / 9.0f;
    // The line written when the second area has no tap-area component.
    static constexpr const char* MISSING_TAP_AREA_SCRIPT = "TapArea missing script TapAreaController, please add it";
    // How far below its usual place a judgement text shows.
    static constexpr float SCORE_TEXT_DROP = 1.5f;
    // Stage tap sprites keep their bottom this far above the tap line.
    static constexpr float TAP_SPRITE_CLEARANCE = 0.9f;
    // The opponent's area's alpha.
    static constexpr float OTHER_AREA_ALPHA = 0.5f;

    // Lane anchors (four) of the second tap area; defaulBoxPos holds the first's.
    std::vector<engine::Ref<engine::Transform>> defaultBoxPos2;
    // Half the width of a lane for the lane-press test.
    float laneHalfWidth = 0.79f;

    // The player's own area is the first one (otherSide false), or the other player's (true).
    bool UsesFirstTapArea(bool otherSide) const;

    void Start() override;
    void ResumeGame() override;
    void Revival(bool half) override;
    void BeginPlayAfterIntro() override;
    // The base's end steps up to the banner, then always WinGame: no interstitial.
    void FinishAfterEndAnimations() override;
    // Main camera: size x (16/9) / aspect clamped to 3.5 ... 10; the stage camera by the same
    // factor, unclamped.
    void SetupCameras() override;
    // The base's refit without scaling the background.
    void OnScreenSizeChanged(float oldSize, float newSize) override;
    float CalculateTapAreaPositionY() const override;
    // Both areas move to the one tap line.
    void UpdateTapAreaPosition(float duration) override;
    bool UsesSecondBoxContainer() override;
    engine::Routine SetupNoteSkinRoutine() override;
    engine::Routine CameraZoomRoutine() override;
    void SetMapLayer() override;
    TextScoreBonusEffect* ShowScoreBonusText() override;
    void FocusCharacter(Character* character) override;
    bool IsPressLine(float x, float y) override;
    // The first of the side's anchors within laneHalfWidth of x; -1 when none.
    int GetLanePress(float x, bool otherSide) override;
    const std::vector<engine::Ref<engine::Transform>>& GetDefaultBoxPos(bool rising, bool opponent) override;
    const std::vector<engine::Ref<ImageAnimate>>& GetListTouchEffect() override;
    void PlayTouchAnim(int lane, bool both) override;
    void PlayTouchAnimMiss(int lane, bool both) override;
    void StartLoopTouchAnim(int lane, bool both) override;
    void StopLoopTouchAnime(int lane, bool both) override;
    void SetTapAreaTransparent() override;
    // Back to the landscape song list (or the event's scene), behind an interstitial.
    engine::Routine ShowAdThenContinueRoutine() override;

    // The second area's lanes over defaultBoxPos2 (after the skin set-up).
    void PlaceSecondAreaLanes();
    // The stage fixes of this layout (SetMapLayer after the base).
    void FixStageForLandscape();

private:
    TapAreaController* PlayerArea() const;
    TapAreaController* OtherArea() const;
};
