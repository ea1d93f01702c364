// The recycling list: only visible rows have cells, cells come back per template, the scroll
// stays inside the content, jumps (at once and over time), drag and wheel, refresh and reload.
#include "engine/ui/RecyclingList.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Rows of 100 units, every fifth one (0, 5, 10 ...) a 50-unit row of the second template.
class Rows : public Component, public IRecyclingListSource {
public:
    int count = 0;
    Ref<GameObject> tall, shortRow;
    std::vector<int> asked;  // rows made, in order
    std::map<int, int> fills;  // row -> times made

    static bool IsShort(int row) { return row % 5 == 0; }
    int GetNumberOfCells(RecyclingList&) override { return count; }
    float GetCellViewSize(RecyclingList&, int row) override { return IsShort(row) ? 50.0f : 100.0f; }
    GameObject* GetCellView(RecyclingList& list, int row) override {
        asked.push_back(row);
        ++fills[row];
        GameObject* cell = list.GetCell(IsShort(row) ? shortRow.get() : tall.get());
        cell->GetComponentInChildren<Text>()->text = std::to_string(row);
        return cell;
    }
};

class RecyclingListTest : public testsupport::EngineTest {
protected:
    RecyclingList* list = nullptr;
    Rows* rows = nullptr;

    int clicks = 0;

    GameObject* Template(const std::string& name, bool button) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<RectTransform>()->sizeDelta = {400, 100};
        go->AddComponent<Image>();
        if (button) go->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
        GameObject* label = GameObject::Create("Label");
        label->transform()->SetParent(go->transform(), false);
        label->AddComponent<RectTransform>();
        label->AddComponent<Text>();
        go->SetActive(false);
        return go;
    }
    // A 400 x 300 list at the screen centre inside a canvas.
    void MakeList(int count, bool buttons = false) {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        GameObject* go = GameObject::Create("List");
        go->transform()->SetParent(canvas->transform(), false);
        go->AddComponent<RectTransform>()->sizeDelta = {400, 300};
        go->AddComponent<Image>();
        list = go->AddComponent<RecyclingList>();
        rows = GameObject::Create("Rows")->AddComponent<Rows>();
        rows->count = count;
        rows->tall = Template("Tall", buttons);
        rows->shortRow = Template("Short", buttons);
        list->SetDataSource(rows);
        list->ReloadData();
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (GameObject* cell : list->VisibleCells()) out.push_back(cell->GetComponentInChildren<Text>()->text);
        return out;
    }
};

TEST_F(RecyclingListTest, OnlyVisibleRowsHaveCellsAndCellsAreReusedPerTemplate) {
    MakeList(1000);
    // 300 units: row 0 (50), rows 1, 2 (100 each) and half of row 3.
    EXPECT_EQ(list->contentHeight(), 200 * 50.0f + 800 * 100.0f);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"0", "1", "2", "3"}));
    EXPECT_EQ(list->firstVisibleRow(), 0);
    EXPECT_EQ(list->lastVisibleRow(), 3);
    EXPECT_EQ(list->lastRowIndex(), 999);
    // Cells sit one under the other from the content's top.
    EXPECT_FLOAT_EQ(list->CellAt(2)->GetComponent<RectTransform>()->anchoredPosition().y, -150);
    EXPECT_FLOAT_EQ(list->CellAt(2)->GetComponent<RectTransform>()->sizeDelta.y, 100);

    // Scrolling through the whole list never makes more cells than a screenful of each kind.
    std::set<GameObject*> seen;
    for (float p = 0; p <= list->maxScrollPosition(); p += 37) {
        list->SetScrollPosition(p);
        for (GameObject* cell : list->VisibleCells()) {
            seen.insert(cell);
            // A cell only ever shows rows of its own template.
            const int row = std::stoi(cell->GetComponentInChildren<Text>()->text);
            EXPECT_EQ(cell->GetComponent<RecyclingListCell>()->cellTemplate.get(),
                      Rows::IsShort(row) ? rows->shortRow.get() : rows->tall.get());
            EXPECT_EQ(cell->GetComponent<RecyclingListCell>()->row, row);
        }
    }
    EXPECT_LE(seen.size(), 7u);
    // A row that stays in view is not made again while scrolling by a little.
    list->SetScrollPosition(1000);
    const int first = list->firstVisibleRow();
    const int made = rows->fills[first + 1];
    list->SetScrollPosition(1010);
    EXPECT_EQ(rows->fills[first + 1], made);
}

TEST_F(RecyclingListTest, TheScrollStaysInsideTheContentAndReportsEveryMove) {
    MakeList(4);  // 50 + 3 * 100 = 350 units in a 300-unit view
    std::vector<float> reported;
    list->onScrolled.AddListener([&](float p) { reported.push_back(p); });
    EXPECT_FLOAT_EQ(list->maxScrollPosition(), 50);
    list->SetScrollPosition(500);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 50);
    EXPECT_FLOAT_EQ(list->normalizedPosition(), 0);
    list->SetScrollPosition(-20);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 0);
    EXPECT_FLOAT_EQ(list->normalizedPosition(), 1);
    list->SetNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 25);
    EXPECT_EQ(reported, (std::vector<float>{50, 0, 25}));

    // A shorter list than the view does not scroll at all.
    rows->count = 2;
    list->ReloadData();
    EXPECT_FLOAT_EQ(list->scrollPosition(), 0);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"0", "1"}));
    // No rows, or no source: an empty list that answers -1 for its rows.
    rows->count = 0;
    list->ReloadData();
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(list->firstVisibleRow(), -1);
    EXPECT_EQ(list->lastRowIndex(), -1);
    list->SetDataSource(nullptr);
    list->ReloadData();
    list->JumpToRow(5, 0.3f);
    Frames(30);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(RecyclingListTest, JumpsPutTheRowAtTheTopAtOnceOrOverTheDuration) {
    MakeList(100);
    list->JumpToRow(6);  // rows 0 and 5 are short: 2 * 50 + 4 * 100
    EXPECT_FLOAT_EQ(list->scrollPosition(), list->RowTop(6));
    EXPECT_FLOAT_EQ(list->RowTop(6), 500);
    EXPECT_EQ(list->firstVisibleRow(), 6);

    list->JumpToRow(0, 0.5f);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 500) << "a timed jump starts from where the list is";
    Frames(10);
    EXPECT_GT(list->scrollPosition(), 0);
    EXPECT_LT(list->scrollPosition(), 500);
    Frames(40);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 0);
    EXPECT_FALSE(list->isJumping());
    // Past the end: as far as the content allows.
    list->JumpToRow(5000);
    EXPECT_FLOAT_EQ(list->scrollPosition(), list->maxScrollPosition());
    EXPECT_EQ(list->lastVisibleRow(), 99);
}

TEST_F(RecyclingListTest, DragAndWheelScrollTheListAndRefreshRemakesTheVisibleCells) {
    MakeList(50);
    // A finger dragged up by 120 pixels over the list scrolls it down (the canvas scale is 1).
    double at = Time::unscaledTime() + 0.01;
    Input::InjectTouch({0, TouchPhase::Began, {270, 480}, at, {}});
    Input::InjectTouch({0, TouchPhase::Moved, {270, 540}, at += 0.02, {}});
    Input::InjectTouch({0, TouchPhase::Moved, {270, 600}, at += 0.02, {}});
    Input::InjectTouch({0, TouchPhase::Ended, {270, 600}, at += 0.02, {}});
    Frames(8);
    const float dragged = list->scrollPosition();
    EXPECT_GT(dragged, 0);
    EXPECT_EQ(list->firstVisibleRow(), dragged < 50 ? 0 : 1);
    // A drag down past the top stops at 0.
    list->scrollRect->SetContentPosition({0, -400});
    EXPECT_FLOAT_EQ(list->scrollPosition(), 0);

    // The wheel over the list: one step down scrolls by wheelStep; away from the list nothing.
    Input::InjectMouseMove({270, 480}, Time::unscaledTime() + 0.001);
    Input::InjectMouseScroll({0, -1});
    Frames(2);
    EXPECT_FLOAT_EQ(list->scrollPosition(), list->wheelStep);
    Input::InjectMouseMove({10, 10}, Time::unscaledTime() + 0.001);
    Input::InjectMouseScroll({0, 1});
    Frames(2);
    EXPECT_FLOAT_EQ(list->scrollPosition(), list->wheelStep);

    rows->asked.clear();
    list->RefreshVisibleCells();
    std::vector<int> expected;
    for (int r = list->firstVisibleRow(); r <= list->lastVisibleRow(); ++r) expected.push_back(r);
    EXPECT_EQ(rows->asked, expected);
    list->SetPositionZ(220);
    EXPECT_FLOAT_EQ(list->GetComponent<RectTransform>()->anchoredPosition3D.z, 220);
}

TEST_F(RecyclingListTest, AHeadlessViewportOfKnownHeightDecidesTheVisibleRows) {
    MakeList(30);
    list->viewportHeight = 1000;
    list->ReloadData();
    // Row 10 (short) ends at 950 and row 11 starts there: rows 0 .. 11 meet the 1000-unit view.
    EXPECT_EQ(list->lastVisibleRow(), 11);
    EXPECT_EQ(Shown().size(), 12u);
}

TEST_F(RecyclingListTest, ARowHalfOutsideTheViewIsTouchedOnlyInsideIt) {
    MakeList(10);
    // Row 3 runs from 250 to 350 under the view's top: its lower half hangs below the view.
    GameObject* cell = list->CellAt(3);
    ASSERT_NE(cell, nullptr);
    const Rect view = UILayout::ScreenRect(list->GetComponent<RectTransform>());
    const Rect row = UILayout::ScreenRect(cell->GetComponent<RectTransform>());
    ASSERT_LT(row.yMin(), view.yMin());
    auto hits = [&](Vector2 at) {
        for (Graphic* g : EventSystem::RaycastAll(at))
            if (g->gameObject() == cell) return true;
        return false;
    };
    const float x = row.x + row.width / 2;
    EXPECT_TRUE(hits({x, view.yMin() + 10}));
    EXPECT_FALSE(hits({x, view.yMin() - 10}));
}

TEST_F(RecyclingListTest, ADragThatStartsOnAButtonScrollsWithoutClickingATapClicks) {
    MakeList(20, true);
    // Row 1 (50 to 150 under the view's top): the finger follows it up by 40 pixels.
    const Rect row = UILayout::ScreenRect(list->CellAt(1)->GetComponent<RectTransform>());
    const Vector2 at{row.x + row.width / 2, row.y + row.height / 2};
    double t = Time::unscaledTime() + 0.01;
    Input::InjectTouch({0, TouchPhase::Began, at, t, {}});
    Input::InjectTouch({0, TouchPhase::Moved, at + Vector2{0, 20}, t += 0.02, {}});
    Input::InjectTouch({0, TouchPhase::Moved, at + Vector2{0, 40}, t += 0.02, {}});
    Input::InjectTouch({0, TouchPhase::Ended, at + Vector2{0, 40}, t += 0.02, {}});
    Frames(8);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 40);
    EXPECT_EQ(clicks, 0) << "the drag scrolled, it did not press the row";
    // A small wobble is still a tap.
    const Rect moved = UILayout::ScreenRect(list->CellAt(1)->GetComponent<RectTransform>());
    const Vector2 tap{moved.x + moved.width / 2, moved.y + moved.height / 2};
    t = Time::unscaledTime() + 0.01;
    Input::InjectTouch({0, TouchPhase::Began, tap, t, {}});
    Input::InjectTouch({0, TouchPhase::Moved, tap + Vector2{0, 3}, t += 0.02, {}});
    Input::InjectTouch({0, TouchPhase::Ended, tap + Vector2{0, 3}, t += 0.02, {}});
    Frames(8);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
