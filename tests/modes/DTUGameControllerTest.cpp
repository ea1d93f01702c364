// The rising-note controller's mirrored rules on a hand-made field with its perfect line at the
// top: the exact and the widened hit tests around the line, the pass test, the order of the
// boxes a touch finds, the special pools taken as short boxes, the trigger lines and the
// scrolling container.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "frame/core/GameSettings.h"
#include "gameplay/notes/BoxBase.h"
#include "modes/noteup/DTUGameController.h"
#include "support/PlayField.h"

namespace {

using engine::Vector3;

constexpr float kTopLine = 3.8f;
constexpr float kLaneX = 0.8f;

class DTUGameControllerTest : public testsupport::PlayFieldTest<DTUGameController> {
protected:
    void SetUp() override {
        PlayFieldTest::SetUp();
        game->isNoteDownToUp = true;
        engine::GameObject* top = engine::GameObject::Create("upper tap area");
        top->transform()->setLocalPosition({0, kTopLine, 0});
        game->tTapArea2 = top->transform();
        game->tTapArea2Position = top->transform()->position();
        game->UsePrimaryTapAreaAsPerfectArea();
    }
    // A player box of the height at (x, y), taken from the pool of the tag.
    BoxBase* Box(float size, float x, float y, const std::string& tag = "") {
        const bool isLong = BoxBase::IsLongNote(size);
        SceneObjectPool pool = tag.empty() ? (isLong ? *game->boxSquareLongPool : *game->boxSquarePool)
                                           : game->GetPoolGameObject(tag, isLong);
        engine::GameObject* source = isLong ? game->boxSquareLongPrefab.get() : game->boxSquarePrefab.get();
        pool.AddNew(source, game->boxsContainer->transform());
        engine::GameObject* object = pool.Get();
        object->SetActive(true);
        auto* box = object->GetComponent<BoxBase>();
        box->SetInfo(game);
        box->isNoteDownToUp = true;
        box->setScaleBox(size);
        box->transform()->setPosition({x, y, 0});
        box->boxPosition = box->transform()->position();
        box->isTouched = false;
        return box;
    }
    Vector3 Line(float x = kLaneX) const { return {x, kTopLine, 0}; }
};

TEST_F(DTUGameControllerTest, ThePerfectLineIsTheUpperTapArea) {
    EXPECT_EQ(game->GetPerfectArea(false), game->tTapArea2.get());
    EXPECT_EQ(game->GetPerfectArea(true), game->tTapArea2.get());
    EXPECT_FLOAT_EQ(game->GetPerfectAreaPosition(false).y, kTopLine);
    EXPECT_EQ(game->perfectArea.get(), game->tTapArea2.get());
}

TEST_F(DTUGameControllerTest, TheExactTestSpansTheNoteBelowItsAnchorAndHalfATileAbove) {
    // y - e <= P <= y + 0.8, e = max(0.8, size - 0.8); x within 0.79 of the box.
    struct Case {
        float size, dy, dx;
        bool found;
    };
    const Case cases[] = {
        {1.6f, 0.0f, 0.0f, true},    {1.6f, 0.79f, 0.0f, true},  {1.6f, 0.81f, 0.0f, false},
        {1.6f, -0.79f, 0.0f, true},  {1.6f, -0.81f, 0.0f, false}, {1.0f, 0.79f, 0.0f, true},
        {1.6f, 0.0f, 0.78f, true},   {1.6f, 0.0f, 0.80f, false},  {5.0f, 4.19f, 0.0f, true},
        {5.0f, 4.21f, 0.0f, false},  {5.0f, -0.79f, 0.0f, true},  {5.0f, -0.81f, 0.0f, false},
    };
    for (const Case& c : cases) {
        BoxBase* box = Box(c.size, kLaneX + c.dx, kTopLine + c.dy);
        EXPECT_EQ(game->IsPointOnBox(Line(), box, box->IsLongNote(), false), c.found)
            << "size " << c.size << ", anchor " << c.dy << " above the line, " << c.dx << " aside";
        box->gameObject()->SetActive(false);
    }
}

TEST_F(DTUGameControllerTest, TheWidenedTestReachesOneAndAHalfWindowsBeyondTheNote) {
    const float w = game->GetJudgeWindow();
    const float reach = GameSettings::BOX_TOUCH_OFFSET * w;
    ASSERT_GT(w, 0.0f);
    // y - m - e <= P <= y + 1.5 W, m = 1.5 W for a short box and 0 for a long one; x within 1.09.
    struct Case {
        float size, dy, dx;
        bool found;
    };
    const Case cases[] = {
        {1.6f, reach + 0.8f - 0.01f, 0.0f, true},  // a short note's anchor above: its extent and m
        {1.6f, reach + 0.8f + 0.01f, 0.0f, false},
        {1.6f, -reach + 0.01f, 0.0f, true},
        {1.6f, -reach - 0.01f, 0.0f, false},
        {1.6f, 0.0f, 1.08f, true},
        {1.6f, 0.0f, 1.10f, false},
        {5.0f, 4.2f - 0.01f, 0.0f, true},  // a long one: no m
        {5.0f, 4.2f + 0.01f, 0.0f, false},
    };
    for (const Case& c : cases) {
        BoxBase* box = Box(c.size, kLaneX + c.dx, kTopLine + c.dy);
        EXPECT_EQ(game->IsPointOnBoxWide(Line(), box, box->IsLongNote(), false), c.found)
            << "size " << c.size << ", anchor " << c.dy << " above the line, " << c.dx << " aside";
        box->gameObject()->SetActive(false);
    }
}

TEST_F(DTUGameControllerTest, ABoxHasPassedOnceItsLowerEndIsAWidenedWindowAboveTheLine) {
    const float reach = GameSettings::BOX_TOUCH_OFFSET * game->GetJudgeWindow();
    for (float size : {1.6f, 5.0f}) {
        const float e = DTUGameController::ExtentBelow(Box(size, kLaneX, -10.0f));
        EXPECT_FLOAT_EQ(e, size > 1.6f ? size - 0.8f : 0.8f);
        BoxBase* justBefore = Box(size, kLaneX, kTopLine + e + reach - 0.01f);
        BoxBase* justPast = Box(size, kLaneX, kTopLine + e + reach + 0.01f);
        BoxBase* below = Box(size, kLaneX, kTopLine - 3.0f);
        EXPECT_FALSE(game->IsBoxPassTouchArea(justBefore)) << size;
        EXPECT_TRUE(game->IsBoxPassTouchArea(justPast)) << size;
        EXPECT_FALSE(game->IsBoxPassTouchArea(below)) << size;
    }
}

TEST_F(DTUGameControllerTest, FoundBoxesComeByPriorityThenHighestFirst) {
    BoxBase* low = Box(1.6f, kLaneX, kTopLine - 0.5f);
    BoxBase* high = Box(1.6f, kLaneX, kTopLine + 0.5f);
    BoxBase* middle = Box(1.6f, kLaneX, kTopLine + 0.1f);
    EXPECT_EQ(game->FindBoxesAtPoint(Line(), false, false), (std::vector<BoxBase*>{high, middle, low}));
    low->priorityCheckTouch = -1;
    EXPECT_EQ(game->FindBoxesAtPoint(Line(), false, false), (std::vector<BoxBase*>{low, high, middle}));
    // Another lane's touch finds none of them.
    EXPECT_TRUE(game->FindBoxesAtPoint(Line(kLaneX + 3.2f), false, false).empty());
}

TEST_F(DTUGameControllerTest, SpecialBoxesAreShortAndTheWidenedTestComesOnlyWhenNothingIsExact) {
    // A special long box held: taken as short, so a touched one is no longer found, and a
    // long-only search never looks at special pools.
    BoxBase* special = Box(5.0f, kLaneX, kTopLine + 1.0f, "gold");
    EXPECT_EQ(game->FindBoxesAtPoint(Line(), false, false), std::vector<BoxBase*>{special});
    EXPECT_TRUE(game->FindBoxesAtPoint(Line(), true, true).empty());
    special->isTouched = true;
    EXPECT_TRUE(game->FindBoxesAtPoint(Line(), false, true).empty());
    special->gameObject()->SetActive(false);

    // A plain long box held is still found by a long-only search.
    BoxBase* held = Box(5.0f, kLaneX, kTopLine + 1.0f);
    held->isTouched = true;
    EXPECT_EQ(game->FindBoxesAtPoint(Line(), true, true), std::vector<BoxBase*>{held});
    held->gameObject()->SetActive(false);

    // A short box just below the exact reach: found by the widened test unless it must be
    // touched exactly; an exact find keeps the widened ones out.
    const float reach = GameSettings::BOX_TOUCH_OFFSET * game->GetJudgeWindow();
    BoxBase* early = Box(1.6f, kLaneX, kTopLine - reach + 0.05f);
    ASSERT_FALSE(game->IsPointOnBox(Line(), early, false, false));
    EXPECT_EQ(game->FindBoxesAtPoint(Line(), false, false), std::vector<BoxBase*>{early});
    early->isMustTouchExactly = true;
    EXPECT_TRUE(game->FindBoxesAtPoint(Line(), false, false).empty());
    early->isMustTouchExactly = false;
    BoxBase* exact = Box(1.6f, kLaneX, kTopLine + 0.2f);
    EXPECT_EQ(game->FindBoxesAtPoint(Line(), false, false), std::vector<BoxBase*>{exact});
    // Opponent boxes are never found.
    exact->isOpponent = true;
    early->isOpponent = true;
    EXPECT_TRUE(game->FindBoxesAtPoint(Line(), false, false).empty());
}

TEST_F(DTUGameControllerTest, TheTriggerLinesAreCrossedRising) {
    engine::GameObject* bottom = engine::GameObject::Create("bottom");
    bottom->transform()->setLocalPosition({0, 6.5f, 0});
    game->bottom1Transform = bottom->transform();
    game->topLinePosition = {0, -5.5f, 0};
    BoxBase* box = Box(1.6f, kLaneX, kTopLine - 0.01f);
    EXPECT_FALSE(game->isTriggerPerfect(box));
    EXPECT_FALSE(box->isTriggerPerfect);
    EXPECT_FALSE(game->IsBoxOverLine(box, 0.0f));
    box->transform()->setPosition({kLaneX, kTopLine + 0.01f, 0});
    EXPECT_TRUE(game->isTriggerPerfect(box));
    EXPECT_TRUE(box->isTriggerPerfect) << "the line's step ran";
    EXPECT_TRUE(game->IsBoxOverLine(box, 0.0f));
    EXPECT_FALSE(game->IsBoxOverLine(box, 0.5f));
    // It enters by the lower line and leaves once its lower end is above the upper one.
    EXPECT_TRUE(game->isTriggerEnterTop(box));
    EXPECT_FALSE(game->isTriggerEnterBottom1(box));
    box->transform()->setPosition({kLaneX, 6.5f + 1.59f, 0});
    EXPECT_TRUE(game->isTriggerEnterBottom1(box));
    EXPECT_FALSE(game->isTriggerExitBottom1(box));
    box->transform()->setPosition({kLaneX, 6.5f + 1.61f, 0});
    EXPECT_TRUE(game->isTriggerExitBottom1(box));
    box->transform()->setPosition({kLaneX, -5.6f, 0});
    EXPECT_FALSE(game->isTriggerEnterTop(box));
}

TEST_F(DTUGameControllerTest, TheContainerRisesWithTheLeadInAlsoAfterARelayout) {
    game->SetLeadInTime(2.0);
    EXPECT_NEAR(game->boxsContainer->transform()->localPosition().y, 2.0f * game->boxSpeed, 1e-4);
    game->ChangeSpeed(game->boxSpeed * 2.0f);
    EXPECT_NEAR(game->boxsContainer->transform()->localPosition().y, game->LeadInSeconds() * game->boxSpeed, 1e-4);
    EXPECT_GT(game->boxsContainer->transform()->localPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(game->boxesContainerPosition.y, game->boxsContainer->transform()->position().y);
}

}  // namespace
