// The challenge road map as a player reaches it: mode select's Challenge button opens the map
// of the packaged content inside mode select, a node's achievement opens its detail, Escape
// goes back to the mode buttons; and the map as the window draws it, with its fork and its
// locked nodes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameScenesFixture.h"
#include "app/GameWindowShotFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessReset.h"
#include "engine/input/Input.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UI.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/ui/TabController.h"
#include "frame/ui/TabHeader.h"
#include "menus/ModeSelectController.h"
#include "modes/challenge/ChallengeScreens.h"
#include "support/WindowShot.h"

using engine::SceneManager;

namespace {

// Tests the road map in two ways: scene tests click through the object tree and read controller
// state, while the window test shoots a picture and counts pixels of known colours. Most tests
// enter through mode select's Challenge button; the one for the layout with a scene per mode loads
// the map's scene directly. Nodes are addressed by their place in the list, 0 for the root, 1 for
// the chain and 2 to 4 for the fork, so a change in the packaged order touches both kinds of test.
std::vector<std::string> NodeIds(const ChallengeController& screen) {
    std::vector<std::string> out;
    for (ChallengeItemController* item : screen.Items()) out.push_back(item->Challenge()->id);
    return out;
}

class ChallengeRoadMapSceneTest : public scenetest::GameScenesTest {
protected:
    // The tests write static settings, which outlive the fixture. They go back to defaults after
    // the base teardown, so the next test in the process does not inherit them.
    void TearDown() override {
        GameScenesTest::TearDown();
        GameSettings::ResetToDefaults();
    }
    // Returns null when the start fails or mode select is not the active scene after the tap, so
    // callers must assert on the result before using it. The setting and the play count are
    // written before the start.
    ChallengeController* OpenRoadMap() {
        // The mode is open from the start (no story week to clear first).
        GameSettings::CHALLENGE_MODE_UNLOCK_WEEK = -1;
        PlayerProgressStore::SetGamePlayCount(1);
        if (!StartAtHome()) return nullptr;
        Click("TapToPlay");
        RunFor(1.0);
        if (SceneManager::GetActiveScene().name != "ModeSelect4") return nullptr;
        CloseLoginBonus();
        Click("ChallengeButton");
        Frames(2);
        return engine::FindObjectOfType<ChallengeController>();
    }
};

TEST_F(ChallengeRoadMapSceneTest, TheChallengeButtonOpensThePackagedRoadMapInsideModeSelectAndEscapeLeavesIt) {
    ChallengeController* screen = OpenRoadMap();
    ASSERT_NE(screen, nullptr);
    ModeSelectController* modeSelect = ModeSelectController::ins.get();
    ASSERT_NE(modeSelect, nullptr);
    EXPECT_EQ(modeSelect->currentSubScene, "Challenge");
    EXPECT_TRUE(screen->gameObject()->activeInHierarchy());
    // The comparison covers order as well as content, because the checks below pick nodes by
    // index.
    EXPECT_EQ(NodeIds(*screen), (std::vector<std::string>{"root", "chain", "fork-left", "fork-center", "fork-right"}));
    const auto items = screen->Items();
    ASSERT_EQ(items.size(), 5u);
    EXPECT_FALSE(items[0]->lockObject->activeSelf());
    for (std::size_t i = 1; i < items.size(); ++i) EXPECT_TRUE(items[i]->lockObject->activeSelf()) << i;
    EXPECT_EQ(items[2]->Position(), ChallengeItemPosition::Left());
    EXPECT_EQ(items[3]->Position(), ChallengeItemPosition::Center());
    EXPECT_EQ(items[4]->Position(), ChallengeItemPosition::Right());

    // The root's accuracy achievement on the tutorial: its detail.
    const auto achievements = items[0]->AchievementItems();
    ASSERT_FALSE(achievements.empty());
    ASSERT_EQ(achievements[0]->Achievement()->Id(), "acc");
    achievements[0]->GetComponent<engine::Button>()->Click();
    Frames(1);
    ChallengeAchievementDetail* detail = screen->challengeAchievementDetail.get();
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->gameObject()->activeInHierarchy());
    EXPECT_EQ(detail->Challenge()->id, "root");
    EXPECT_TRUE(detail->noteDownButton->gameObject()->activeSelf());
    EXPECT_FALSE(detail->noteUpButton->gameObject()->activeSelf());

    // One Escape is enough while the detail is open: it leaves the whole sub scene and does not
    // step back to the map first.
    engine::Input::InjectKeyDown("escape");
    Frames(2);
    EXPECT_EQ(modeSelect->currentSubScene, "");
    EXPECT_FALSE(screen->gameObject()->activeInHierarchy());
    // Opened again: the map without the detail.
    Click("ChallengeButton");
    Frames(2);
    EXPECT_TRUE(screen->gameObject()->activeInHierarchy());
    // The screen is active again here, so activeSelf shows that the detail itself was switched
    // off, not merely hidden by an inactive parent.
    EXPECT_FALSE(detail->gameObject()->activeSelf());
    // Still 5 and not 10: opening the map a second time must not add its nodes again.
    EXPECT_EQ(screen->Items().size(), 5u);
}

TEST_F(ChallengeRoadMapSceneTest, InTheLayoutWithAScenePerModeTheRoadMapIsItsOwnSceneAndBackReturns) {
    // Registered again from the start under the other layout.
    engine::ProcessReset::RunAll();
    // The order matters: the version is set after the process reset and before RegisterAll, with
    // the scene names reset in between, so that names and registration both follow this layout.
    GameSettings::MODE_SELECT_VERSION = 0;
    SceneController::ResetSceneNamesForTests();
    ASSERT_TRUE(app::RegisterAll());
    ASSERT_EQ(SceneController::SCENE_CHALLENGE(), "Challenge");
    SceneManager::LoadScene("Challenge");
    Frames(2);
    ChallengeController* screen = engine::FindObjectOfType<ChallengeController>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Items().size(), 5u);
    Click("BackButton");
    RunFor(1.0);
    EXPECT_EQ(SceneManager::GetActiveScene().name, SceneController::SCENE_MODE_SELECT());
    SceneController::ResetSceneNamesForTests();
}

using ChallengeRoadMapShotTest = scenetest::GameWindowShotTest;

TEST_F(ChallengeRoadMapShotTest, TheMapDrawsTheOpenRootTheLockedChainAndTheForkWithItsConnectors) {
    GameSettings::CHALLENGE_MODE_UNLOCK_WEEK = -1;
    ASSERT_TRUE(EnterModeSelect());
    Press("ChallengeButton");
    Frames(3);
    ChallengeController* screen = engine::FindObjectOfType<ChallengeController>();
    ASSERT_NE(screen, nullptr);
    const auto items = screen->Items();
    ASSERT_EQ(items.size(), 5u);
    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(testsupport::ShootWindow(dataDir() + "/challenge-road-map.png", 6, picture));
    const engine::Color32 node{61, 77, 117, 255};
    const engine::Color32 connector{242, 204, 77, 255};
    // Every node is measured over its lock object's rectangle, also the root, whose lock object is
    // inactive. Open and locked nodes are thus compared over the same part of the panel.
    auto panelOf = [](ChallengeItemController* item) { return RectOf(item->lockObject.get()); };
    // The root is open: its panel's blue shows; the locked nodes are shaded over.
    const engine::Rect root = panelOf(items[0]);
    // The limits are shares of the area, since other things may be drawn on the panel. For a
    // rectangle of 200 by 100 the root needs more than 5000 blue pixels, and a locked node must
    // stay under 1000.
    EXPECT_GT(Count(picture, root, node, 10), Area(root) / 4);
    for (std::size_t i = 1; i < items.size(); ++i) {
        SCOPED_TRACE(items[i]->Challenge()->id);
        const engine::Rect locked = panelOf(items[i]);
        // A node outside the picture would have no blue pixels and pass the next check for the
        // wrong reason.
        ASSERT_GT(locked.y, 0) << "on the screen";
        EXPECT_LT(Count(picture, locked, node, 10), Area(locked) / 20);
    }
    // Connectors: down from the root, and across the fork only inside it.
    EXPECT_GT(Count(picture, RectOf(items[0]->bottom.get()), connector, 16), Area(RectOf(items[0]->bottom.get())) / 2);
    struct Side {
        std::size_t item;
        bool left, right;
    };
    // Each fork node draws a connector only towards a sibling: the left one to its right, the
    // centre one both ways, the right one to its left.
    for (const Side& s : {Side{2, false, true}, Side{3, true, true}, Side{4, true, false}}) {
        SCOPED_TRACE(items[s.item]->Challenge()->id);
        const engine::Rect l = RectOf(items[s.item]->left.get());
        const engine::Rect r = RectOf(items[s.item]->right.get());
        // Comparing two booleans catches a missing connector and a stray one alike. For a strip of
        // 400 pixels, 201 matching ones count as drawn and 200 do not.
        EXPECT_EQ(Count(picture, l, connector, 16) > Area(l) / 2, s.left);
        EXPECT_EQ(Count(picture, r, connector, 16) > Area(r) / 2, s.right);
    }
}

}  // namespace
