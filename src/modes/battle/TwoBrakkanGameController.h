#pragma once
// TwoBrakkanGameController: the game controller of the two-player battle scene. Two people play
// one chart on one device facing each other: the bottom half of the screen is Player 1's board,
// the top half Player 2's, drawn upside down. One kind of chart note (player character or
// opponent character) goes to each board; neither side has health: each scores its own hits in
// `battleScores`, the battle bar shows the balance, and the higher score wins at the end.
//
// Board of a box: its isNoteDownToUp flag marks a top-board box (the base spawner sets it to
// mustHitSection XOR isSelectPlayer1). Every step below that takes a side flag reads true as the
// top board. Owner: a box whose board flag equals isSelectPlayer1 belongs to secondPlayer (the
// opponent-character side), any other to firstPlayer. Player 1 is always the bottom board;
// isSelectPlayer1 only chooses which chart character Player 1 plays.
//
// Touches act on the board of their world y (y >= 0: the top board), on boxes of both
// characters. The top board's hit tests are the mirror images of the bottom board's, the
// widened one included (box y - t2 - h <= y <= box y + t), so both players are judged alike.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteMask.h"
#include "gameplay/BattleScorePair.h"
#include "gameplay/controller/GameController.h"

class TwoBrakkanGameController : public GameController {
public:
    // Judgement texts of the top board stand here (upside down), those of the bottom board at -y.
    static constexpr float JUDGEMENT_TEXT_Y = 4.0f;
    // The log line of a wrong-press test that found a passed box on the tapped board.
    static constexpr const char* HAVE_BOX_MISS_PRESS = "have box miss press ";

    // Spawn anchors of the top board's four lanes.
    std::vector<engine::Ref<engine::Transform>> defaulBoxPos2;
    // Parent of the top board's boxes; scrolled upwards.
    engine::Ref<engine::GameObject> boxsContainer2;
    // The top board's exit line and its world position.
    engine::Ref<engine::Transform> bottom2Transform;
    engine::Vector3 bottom2LinePosition{};
    // Clips the top board.
    engine::Ref<engine::SpriteMask> spriteMask;
    engine::Vector3 boxesContainer2Position{};
    // Both sides' records, made when loading ends (none before).
    std::shared_ptr<BattleScorePair> battleScores;

    TwoBrakkanGameController() { isTwoBrakkanMode = true; }

    // "1" for the first side and "2" for the second with isSelectPlayer1, the reverse without.
    static std::string FirstSideNumber(bool selectPlayer1) { return selectPlayer1 ? "1" : "2"; }
    static std::string SecondSideNumber(bool selectPlayer1) { return selectPlayer1 ? "2" : "1"; }
    // The level state's isSelectPlayer1 (true without a level state).
    static bool SelectPlayer1();
    // Whether a box of that board flag is the second (opponent-character) side's.
    static bool IsSecondPlayerBox(bool topBoard) { return topBoard == SelectPlayer1(); }
    // The note pieces a touch on the box covers: 1 for a tap, the box sizes it spans for a long box.
    static int TouchedPieces(const BoxBase& box);

    // Every tile the spawner sets up is turned for its board (TurnForBoard).
    void Awake() override;
    // A top-board tile's pictures are turned half a circle (mirrored in x and y) so that they
    // read for the player across the screen; a bottom-board tile's are not (pooled tiles move
    // between the boards).
    static void TurnForBoard(BoxBase& box);

    // Builds the summary of the loaded chart, both sides and the pair (see the class comment);
    // the multipliers go to the battle bar.
    void BuildBattleScores();

    engine::Routine LoadGameRoutine(std::shared_ptr<Song> song) override;
    void ResetPools(bool clear) override;
    engine::Transform* GetPerfectArea(bool top) override;
    bool IsBoxPassTouchArea(BoxBase* box) override;
    void PlayTouchAnim(int lane, bool top) override;
    void HandleMissNote(BoxBase* box) override;
    bool isTriggerExitBottom1(BoxBase* box) override;
    bool IsPressLine(float x, float y) override;
    // The lane of the board's anchors nearest in x (the lowest index on a tie); -1 without anchors.
    int GetLanePress(float x, bool top) override;
    void ResumeGame() override;
    void FinishAfterEndAnimations() override;
    void MissPressButton(int lane, bool top) override;
    engine::Vector3 GetPerfectAreaPosition(bool top) override;
    void ScrollBoxContainer() override;
    void OnScreenSizeChanged(float oldSize, float newSize) override;
    bool IsBoxOverLine(BoxBase* box, float margin) override;
    void GoToResultScreen(PlayOutcome outcome) override;
    void RelayoutBoxes() override;
    void StartLoopTouchAnim(int lane, bool top) override;
    void LoadTapAreaPositionConfig() override;
    engine::Routine ShowAdThenContinueRoutine() override;
    bool isTriggerEnterBottom1(BoxBase* box) override;
    engine::Routine LoadHealthBarRoutine(MapData* map) override;
    const std::vector<engine::Ref<engine::Transform>>& GetDefaultBoxPos(bool top, bool opponent) override;
    bool isTriggerEnterTop(BoxBase* box) override;
    void HandleTapWithoutBox(engine::Vector2 point, const std::vector<engine::GameObject*>& hitBoxes) override;
    void OnLoadCompleted() override;
    bool IsTouchEffectFlipped(BoxBase* box) override;
    void OnTapAreasChanged() override;
    bool IsOpNoteSameWithPlayer() override { return true; }
    void TruePressButton(bool opponent) override;
    bool isTriggerPerfect(BoxBase* box) override;
    void StopLoopTouchAnime(int lane, bool top) override;
    std::vector<BoxBase*> FindBoxesAtPoint(engine::Vector3 point, bool longOnly, bool holding) override;
    void BeginPlayAfterIntro() override;
    engine::GameObject* GetBoxsContainer(bool top) override;
    void ReplaceTimeBar() override {}
    void StoreGameResult(PlayOutcome) override {}
    bool IsPointOnBoxWide(engine::Vector3 point, BoxBase* box, bool isLong, bool holding) override;
    void OnBoxTriggerPrefectLine(BoxBase* box) override;
    float CalculateTapAreaPositionY() const override;
    bool IsPointOnBox(engine::Vector3 point, BoxBase* box, bool isLong, bool holding) override;
    void PlayTouchAnimMiss(int lane, bool top) override;
    std::shared_ptr<PlayResult> CreatePlayResult(const std::string& songId, int week, const std::string& weekId,
                                                 Difficulty difficulty) override;
    engine::Vector3 GetBoxesContainerPosition(bool top) override;
    void HandleTouch() override;
    void HandleBoxTouch(BoxBase* box, int touchIndex, engine::Vector3 point, engine::Vector2 touchPoint) override;
    void WinGame() override;
    void HandleTouchSuccessNote(BoxBase* box) override;

    // Loads the battle scene again.
    void OnReplayButtonClicked();
    // A judgement text on one board with the owner's combo.
    void PlayBoxTouchedEffectTextByState(JudgeResult judgement, bool top, int comboNow);
    // Whether an untouched box of that board has already passed its touch area.
    bool HasPassedBoxOnBoard(bool top);

private:
    // One touch point of the frame: a press (began), a hold, or a release.
    enum class TouchStep { Press, Hold, Release };
    void HandleTouchPoint(engine::Vector2 world, TouchStep step, std::vector<engine::GameObject*>& frameList);
    void UpdateBar();
};
