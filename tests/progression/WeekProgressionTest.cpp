// The week strip: nodes built from the level state's weeks, the selected node alone enlarged,
// framed and showing its lines, the scroll position (a one-week catalogue included), the line
// layout when the first next week is not adjacent, line colours before and after the unlock
// animation, and weeks or links that do not exist.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UI.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/ui/LinePathUI.h"
#include "progression/WeekProgressionUI.h"
#include "songs/LevelControllerFixture.h"
#include "songs/SongData.h"

using engine::GameObject;

namespace {

// Builds a week strip in code over a four-week catalogue and checks what its nodes show. SetUp
// prepares the weeks and their links, a test may then store unlock flags, and MakeView wires the
// strip and runs its first frames. After that the tests drive it through UpdateState, the two
// animations or a node's button, and read scales, icon alphas, line points and line colours.
// Stored progress and changes to the link list have to come before MakeView, because the nodes and
// lines are built from them there.
GameObject* Child(GameObject* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
}

class WeekProgressionTest : public leveltest::LevelControllerTestBase {
protected:
    void SetUp() override {
        LevelControllerTestBase::SetUp();
        level = Create(leveltest::MakeCatalogue({{"s0", 0}, {"s1", 1}, {"s2", 2}, {"s3", 3}}));
        level->gameMode = GameMode::StoryMode;
        // w1 branches to w3 first (not adjacent), then to w2.
        level->listWeekRelationships = {
            {"w0", {"w1"}, {}, {"w1"}},
            {"w1", {"w3", "w2"}, {"w0"}, {"w2"}},
            {"w2", {"w3"}, {"w1"}, {"w3"}},
            {"w3", {}, {"w2", "w1"}, {}},
        };
    }

    // The root stays inactive while the template and references are wired, so the strip starts
    // only once its fields are filled. Each call makes a new strip and points view at it; an
    // earlier strip is not destroyed.
    WeekProgressionUI* MakeView() {
        GameObject* root = GameObject::Create("Strip");
        root->SetActive(false);
        view = root->AddComponent<WeekProgressionUI>();
        GameObject* node = Child(root, "NodeTemplate");
        node->SetActive(false);
        auto* item = node->AddComponent<WeekProgressionItem>();
        node->AddComponent<engine::Button>();
        item->container = Child(node, "Container")->transform();
        item->weekIcon = Child(node, "Icon")->AddComponent<engine::Image>();
        item->weekName = Child(node, "Name")->AddComponent<engine::Text>();
        item->lockIcon = Child(node, "Lock")->AddComponent<engine::Image>();
        item->clearIcon = Child(node, "Clear")->AddComponent<engine::Image>();
        item->border = Child(node, "Border");
        for (int k = 0; k < 3; ++k) {
            GameObject* point = Child(node, "Point" + std::to_string(k));
            point->transform()->setLocalPosition({0, 10.0f * k, 0});
            item->points.push_back(point);
            GameObject* lineObject = Child(node, "Line" + std::to_string(k));
            auto* line = lineObject->AddComponent<LinePathUI>();
            GameObject* strip = Child(lineObject, "Strip");
            strip->SetActive(false);
            line->lineTemplate = strip->AddComponent<engine::Image>();
            line->container = lineObject->transform();
            item->linePaths.push_back(line);
        }
        view->weekItemTemplate = item;
        view->weekContainer = Child(root, "Weeks")->transform();
        root->SetActive(true);
        Frames(3);
        return view;
    }

    WeekProgressionItem* Item(int week) const { return view->ItemOf(week); }
    // A count of 0 means that the line is not drawn.
    static size_t PointCount(WeekProgressionItem* item, int k) { return item->linePaths[k]->points().size(); }
    // The first strip image stands for the whole line. A line without images gives a colour of -1
    // values, so a comparison with a real line colour fails instead of reading an empty list.
    static engine::Color LineColor(WeekProgressionItem* item, int k) {
        const auto& lines = item->linePaths[k]->lines();
        return lines.empty() || !lines[0] ? engine::Color{-1, -1, -1, -1} : lines[0]->color;
    }

    LevelController* level = nullptr;
    WeekProgressionUI* view = nullptr;
};

TEST_F(WeekProgressionTest, OnlyTheSelectedNodeIsEnlargedFramedAndShowsItsLines) {
    PlayerProgressStore::SetWeekUnlocked(GameMode::StoryMode, "w0", 1);
    PlayerProgressStore::SetWeekCompleted(GameMode::StoryMode, "w0", 1);
    MakeView();
    ASSERT_EQ(view->items().size(), 4u);
    EXPECT_EQ(WeekProgressionUI::ins.get(), view);
    // Selecting 1 and then 2 on the same strip also checks that the node left behind shrinks,
    // loses its frame and hides its lines.
    for (int selected : {1, 2}) {
        SCOPED_TRACE(selected);
        // With a time of 0 the state applies at once, so no frames are run before the checks.
        view->UpdateState(selected, 0);
        for (int w = 0; w < 4; ++w) {
            WeekProgressionItem* item = Item(w);
            ASSERT_NE(item, nullptr);
            const bool on = w == selected;
            EXPECT_FLOAT_EQ(item->container->localScale().x, on ? 1.1f : 1.0f) << w;
            EXPECT_EQ(item->isSelected, on) << w;
            EXPECT_EQ(item->border->activeSelf(), on) << w;
            for (const auto& line : item->linePaths) EXPECT_EQ(line->gameObject()->activeSelf(), on) << w;
        }
    }
    // Lock and clear icons are shown and hidden through their alpha. w0 was stored as unlocked and
    // completed, w1 as neither.
    EXPECT_FLOAT_EQ(Item(0)->lockIcon->color.a, 0);
    EXPECT_FLOAT_EQ(Item(0)->clearIcon->color.a, 1);
    EXPECT_FLOAT_EQ(Item(1)->lockIcon->color.a, 1);
    EXPECT_FLOAT_EQ(Item(1)->clearIcon->color.a, 0);
}

TEST_F(WeekProgressionTest, ATapOnANodeSelectsItsWeek) {
    int selected = -1;
    // The hook captures a local by reference, so it is reset at the end of the test.
    WeekProgressionUI::selectWeek = [&](int w) { selected = w; };
    MakeView();
    Item(2)->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(selected, 2);
    WeekProgressionUI::selectWeek = nullptr;
}

TEST_F(WeekProgressionTest, TheScrollPositionIsCappedAndSafeWithoutAWeekToScrollTo) {
    // The position is week divided by maxWeek, held at 1 at most: 1/2 gives 0.5 and 5/3 gives 1. A
    // maxWeek of 0 or less gives 0, where a plain division of 0 by 0 would not be a number.
    const struct {
        int week, maxWeek;
        float position;
    } cases[] = {{0, 3, 0}, {1, 2, 0.5f}, {3, 3, 1}, {5, 3, 1}, {0, 0, 0}, {2, 0, 0}, {1, -1, 0}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.week) + "/" + std::to_string(k.maxWeek));
        EXPECT_FLOAT_EQ(WeekProgressionUI::ScrollTarget(k.week, k.maxWeek), k.position);
    }
    MakeView();
    view->UpdateState(3, 0);
    EXPECT_FLOAT_EQ(view->scrollPosition, 1);
    // With a time of 0.5 the strip scrolls over several frames, so the test runs a full second
    // before it expects the start position.
    view->UpdateState(0, 0.5f);
    RunFor(1.0);
    EXPECT_FLOAT_EQ(view->scrollPosition, 0);
}

TEST_F(WeekProgressionTest, AOneWeekCatalogueScrollsToTheStart) {
    // The weeks, links and songs are cut down together, and the link from w0 to w1 is removed
    // because w1 is gone. GetMaxWeek is the highest index and not the count, so one week gives 0.
    level->weeksInfo.resize(1);
    level->listWeekRelationships.resize(1);
    level->listWeekRelationships[0].nextWeeksId.clear();
    level->listSong.resize(1);
    ASSERT_EQ(level->GetMaxWeek(), 0);
    MakeView();
    // Starting from 0.7 shows that UpdateState really writes the 0 and that it is not just the
    // initial value.
    view->scrollPosition = 0.7f;
    view->UpdateState(0, 0);
    EXPECT_FLOAT_EQ(view->scrollPosition, 0);
    EXPECT_EQ(view->items().size(), 1u);
}

TEST_F(WeekProgressionTest, AFirstNextWeekThatIsNotAdjacentDrawsFromLineOne) {
    MakeView();
    EXPECT_EQ(PointCount(Item(0), 0), 2u) << "an adjacent next week: own point 0, then the other's";
    EXPECT_EQ(PointCount(Item(1), 0), 0u);
    EXPECT_EQ(PointCount(Item(1), 1), 4u);
    EXPECT_EQ(PointCount(Item(1), 2), 4u);
    // Line 1 of w1 bends through its own point 1 and w3's point 1 (moved into w1's frame).
    const auto& pts = Item(1)->linePaths[1]->points();
    // Both nodes share a parent, so the difference of their local positions moves a point of w3
    // into the frame of w1: its point at y 10 lands at 10 + offset.y.
    const engine::Vector3 offset = Item(3)->transform()->localPosition() - Item(1)->transform()->localPosition();
    EXPECT_FLOAT_EQ(pts[1].y, 10);
    EXPECT_FLOAT_EQ(pts[2].x, offset.x);
    EXPECT_FLOAT_EQ(pts[2].y, 10 + offset.y);
    EXPECT_EQ(PointCount(Item(3), 0), 0u) << "the last node draws nothing";
}

TEST_F(WeekProgressionTest, LinesToLockedWeeksAreGreyAndTurnBlueAfterTheUnlockAnimation) {
    // A line takes its colour from the week it leads to. With w0 and w1 unlocked, the line from w0
    // to w1 is blue, while both lines from w1 lead to locked weeks.
    PlayerProgressStore::SetWeekUnlocked(GameMode::StoryMode, "w0", 1);
    PlayerProgressStore::SetWeekUnlocked(GameMode::StoryMode, "w1", 1);
    MakeView();
    EXPECT_EQ(LineColor(Item(0), 0), WeekProgressionUI::UNLOCKED_LINE);
    EXPECT_EQ(LineColor(Item(1), 1), WeekProgressionUI::LOCKED_LINE);
    EXPECT_EQ(LineColor(Item(1), 2), WeekProgressionUI::LOCKED_LINE);

    // PlayAnimUnlockNextWeek takes no week, so the level's current week is set first. Selecting w1
    // beforehand gives it the enlarged size that then passes to w2.
    level->currentWeek = 1;
    view->UpdateState(1, 0);
    view->PlayAnimUnlockNextWeek();
    RunFor(1.0);
    EXPECT_FLOAT_EQ(Item(1)->lockIcon->color.a, 0);
    EXPECT_FLOAT_EQ(Item(1)->clearIcon->color.a, 1);
    EXPECT_FLOAT_EQ(Item(2)->lockIcon->color.a, 0);
    EXPECT_FLOAT_EQ(Item(1)->container->localScale().x, 1);
    EXPECT_FLOAT_EQ(Item(2)->container->localScale().x, 1.1f);
    // w2 is the second next week of w1, drawn on line 2 because w3 (first) is not adjacent.
    EXPECT_EQ(LineColor(Item(1), 2), WeekProgressionUI::UNLOCKED_LINE);
    // Only w2 was opened, so the line to w3 stays grey.
    EXPECT_EQ(LineColor(Item(1), 1), WeekProgressionUI::LOCKED_LINE);
}

TEST_F(WeekProgressionTest, TheClearAnimationPulsesTheIconAndEndsAtItsSize) {
    MakeView();
    // The pulse acts on the icon and not on the container. It is above 1.2 after 0.2 seconds and
    // back at 1 by 0.7 seconds.
    view->PlayAnimClearWeek(2);
    RunFor(0.2);
    EXPECT_GT(Item(2)->weekIcon->transform()->localScale().x, 1.2f);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(Item(2)->weekIcon->transform()->localScale().x, 1);
    view->PlayAnimClearWeek(9);  // no such week: nothing happens
}

TEST_F(WeekProgressionTest, UnknownLinksAreSkippedAndAnEmptyWeekListBuildsNoNodes) {
    level->listWeekRelationships[0].nextWeeksId = {"nowhere", "w1"};
    MakeView();
    EXPECT_EQ(PointCount(Item(0), 1), 4u) << "the known link is still drawn";
    EXPECT_EQ(PointCount(Item(0), 0), 0u);

    level->weeksInfo.clear();
    level->listWeekRelationships.clear();
    MakeView();
    EXPECT_TRUE(view->items().empty());
    // With no nodes to select or animate, these calls and the frames after them must simply pass.
    view->UpdateState(0, 0);
    view->PlayAnimUnlockNextWeek();
    RunFor(0.5);
}

}  // namespace
