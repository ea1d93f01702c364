// The battle controller's board rules: the mirrored hit tests and pass test of the top board,
// the owners of the boards' boxes, and the scoring of a touched or missed box for its owner.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "frame/core/GameSettings.h"
#include "gameplay/DataTransaction.h"
#include "gameplay/notes/BoxBase.h"
#include "modes/battle/TwoBrakkanGameController.h"
#include "songs/LevelController.h"
#include "support/EngineFixture.h"

namespace {

constexpr float kLine = 4.2f;

class TwoBrakkanGameControllerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameSettings::ResetToDefaults();
        LevelController::ins = nullptr;
        // Inactive: the controller loads no song.
        auto* object = engine::GameObject::Create("GameController");
        object->SetActive(false);
        game = object->AddComponent<TwoBrakkanGameController>();
        game->boxSpeed = game->baseBoxSpeed = 6.25f;
        game->tTapAreaPosition = {0, -kLine, 0};
        game->tTapArea2Position = {0, kLine, 0};
        game->battleScores = std::make_shared<BattleScorePair>(BattlePlayerStats("Player 1", "P1", 4, 4, nullptr, 1),
                                                               BattlePlayerStats("Player 2", "P2", 4, 4, nullptr, 1));
    }
    void TearDown() override {
        GameController::THIS = nullptr;
        EngineTest::TearDown();
    }
    // A short box of a board, `late` world units past its line (negative: before it).
    BoxBase* Box(bool top, float late, float size = 1.6f) {
        auto* object = engine::GameObject::Create("Box");
        object->SetActive(false);
        auto* box = object->AddComponent<BoxBase>();
        box->gameController = game;
        box->isNoteDownToUp = top;
        box->sizeY = size;
        const float y = top ? kLine + late : -kLine - late;
        object->transform()->setPosition({0.75f, y, 0});
        return box;
    }
    TwoBrakkanGameController* game = nullptr;
};

TEST_F(TwoBrakkanGameControllerTest, TheTopBoardsWidenedTestMirrorsTheBottomOne) {
    const float t = GameSettings::BOX_TOUCH_OFFSET * game->GetJudgeWindow();
    const float h = GameSettings::DEFAULT_BOX_SIZE / 2.0f;
    // Late presses reach to t + h past the line (a short box), early ones t before it.
    struct Case {
        float late;
        bool reaches;
    };
    for (const Case& c : {Case{0.0f, true}, Case{1.0f, true}, Case{2.0f, true}, Case{t + h - 0.01f, true},
                          Case{t + h + 0.05f, false}, Case{-(t - 0.05f), true}, Case{-(t + 0.05f), false}}) {
        for (bool top : {false, true}) {
            SCOPED_TRACE(std::string(top ? "top" : "bottom") + " board, late " + std::to_string(c.late));
            BoxBase* box = Box(top, c.late);
            const engine::Vector3 press{0.75f, top ? kLine : -kLine, 0};
            EXPECT_EQ(game->IsPointOnBoxWide(press, box, false, false), c.reaches);
            EXPECT_FALSE(game->IsPointOnBoxWide({0.75f + 1.2f, press.y, 0}, box, false, false))
                << "outside the widened lane";
        }
    }
}

TEST_F(TwoBrakkanGameControllerTest, ExactTestAndPassTestAreMirroredAcrossTheBoards) {
    const float t = GameSettings::BOX_TOUCH_OFFSET * game->GetJudgeWindow();
    for (bool top : {false, true}) {
        SCOPED_TRACE(top ? "top" : "bottom");
        const engine::Vector3 press{0.75f, top ? kLine : -kLine, 0};
        // Exact: from half a box before the line to the box's far extent past it.
        EXPECT_TRUE(game->IsPointOnBox(press, Box(top, 0.7f), false, false));
        EXPECT_FALSE(game->IsPointOnBox(press, Box(top, 0.9f), false, false));
        EXPECT_TRUE(game->IsPointOnBox(press, Box(top, -0.7f), false, false));
        EXPECT_FALSE(game->IsPointOnBox(press, Box(top, -0.9f), false, false));
        EXPECT_FALSE(game->IsPointOnBox({0.75f + 0.8f, press.y, 0}, Box(top, 0.0f), false, false));
        // A box of either character takes part.
        BoxBase* opponent = Box(top, 0.0f);
        opponent->isOpponent = true;
        EXPECT_TRUE(game->IsPointOnBox(press, opponent, false, false));
        BoxBase* touched = Box(top, 0.0f);
        touched->isTouched = true;
        EXPECT_FALSE(game->IsPointOnBox(press, touched, false, false));
        // Passed: beyond half a box plus t past the line.
        EXPECT_FALSE(game->IsBoxPassTouchArea(Box(top, 0.8f + t - 0.05f)));
        EXPECT_TRUE(game->IsBoxPassTouchArea(Box(top, 0.8f + t + 0.05f)));
        EXPECT_FALSE(game->IsBoxPassTouchArea(Box(top, -3.0f)));
    }
}

TEST_F(TwoBrakkanGameControllerTest, BoxesScoreAndMissForTheOwnerOfTheirBoard) {
    // With isSelectPlayer1 (no level state: true) the top board is the second side's.
    struct Case {
        bool top;
        bool second;
    };
    for (const Case& c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.top ? "top" : "bottom");
        game->battleScores = std::make_shared<BattleScorePair>(BattlePlayerStats("Player 1", "P1", 4, 4, nullptr, 1),
                                                               BattlePlayerStats("Player 2", "P2", 4, 4, nullptr, 1));
        EXPECT_EQ(TwoBrakkanGameController::IsSecondPlayerBox(c.top), c.second);
        BattlePlayerStats& owner = c.second ? game->battleScores->secondPlayer : game->battleScores->firstPlayer;
        BattlePlayerStats& other = c.second ? game->battleScores->firstPlayer : game->battleScores->secondPlayer;
        other.combo = 3;
        game->HandleTouchSuccessNote(Box(c.top, 0.0f));
        EXPECT_EQ(owner.perfectCount, 1);
        EXPECT_EQ(owner.score, 4);
        EXPECT_EQ(other.score, 0);
        game->HandleMissNote(Box(c.top, 3.0f));
        EXPECT_EQ(owner.missCount, 1);
        EXPECT_EQ(owner.combo, 0);
        EXPECT_EQ(other.combo, 3) << "a miss on one board leaves the other side's combo";
        game->MissPressButton(1, c.top);
        EXPECT_EQ(owner.missCount, 2) << "a wrong press counts as a miss of the tapped board";
        EXPECT_EQ(other.missCount, 0);
    }
}

TEST_F(TwoBrakkanGameControllerTest, SideLabelsFollowTheChosenCharacter) {
    EXPECT_EQ(TwoBrakkanGameController::FirstSideNumber(true), "1");
    EXPECT_EQ(TwoBrakkanGameController::SecondSideNumber(true), "2");
    EXPECT_EQ(TwoBrakkanGameController::FirstSideNumber(false), "2");
    EXPECT_EQ(TwoBrakkanGameController::SecondSideNumber(false), "1");
    EXPECT_TRUE(game->isTwoBrakkanMode);
    EXPECT_TRUE(game->IsPressLine(0, 3.0f)) << "every touch point lies on a press line";
}

// The end of a battle in its own mode: no interstitial, the pair decided and handed to the
// result scene at once.
TEST_F(TwoBrakkanGameControllerTest, TheBattleModeHandsTheDecidedPairOverAtOnce) {
    auto* levelObject = engine::GameObject::Create("LevelController");
    levelObject->SetActive(false);
    auto* level = levelObject->AddComponent<LevelController>();
    level->gameMode = GameMode::TwoBrakkan;
    LevelController::ins = level;
    DataTransaction::Instance()->twoBrakkanGamePlay = nullptr;
    game->battleScores->RecordHitSecond(1, JudgeResult::GOOD);
    game->FinishAfterEndAnimations();
    EXPECT_EQ(DataTransaction::Instance()->twoBrakkanGamePlay, game->battleScores);
    EXPECT_EQ(game->battleScores->outcome, BattleOutcome::SecondPlayerWin);
    EXPECT_TRUE(game->isAnimationDone);
    LevelController::ins = nullptr;
}

// A touch acts on the board of its height only (y >= 0: the top one), on boxes of either
// character; of two boxes under it the one further along its way comes first.
TEST_F(TwoBrakkanGameControllerTest, ATouchFindsTheBoxesOfItsOwnBoardOnly) {
    game->boxSquarePool = SceneObjectPool();
    auto add = [&](bool top, float late, bool opponent) {
        BoxBase* box = Box(top, late);
        box->isOpponent = opponent;
        box->gameObject()->SetActive(true);
        game->boxSquarePool->AddActiveObject(box->gameObject());
        return box;
    };
    BoxBase* bottomLate = add(false, 0.3f, false);
    BoxBase* bottomEarly = add(false, -0.3f, true);
    BoxBase* topLate = add(true, 0.3f, true);
    BoxBase* topEarly = add(true, -0.3f, false);
    struct Case {
        float y;
        BoxBase* first;
        BoxBase* second;
    };
    for (const Case& c : {Case{-1.0f, bottomLate, bottomEarly}, Case{-4.0f, bottomLate, bottomEarly},
                          Case{0.0f, topLate, topEarly}, Case{3.0f, topLate, topEarly}}) {
        SCOPED_TRACE(c.y);
        const std::vector<BoxBase*> found = game->FindBoxesAtPoint({0.75f, c.y, 0}, false, false);
        ASSERT_EQ(found.size(), 2u);
        EXPECT_EQ(found[0], c.first);
        EXPECT_EQ(found[1], c.second);
    }
    EXPECT_TRUE(game->FindBoxesAtPoint({-2.25f, 1.0f, 0}, false, false).empty()) << "another lane";
}

}  // namespace
