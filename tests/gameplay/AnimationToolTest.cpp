// The stage's animation event actions: health with the damage ratio and the swap, the guard of
// the modes that ignore them, score, camera size, random placement, note mapping, malformed
// numbers, and the dispatch by argument kind from an animation clip's events.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/core/Transform.h"
#include "frame/core/GameMode.h"
#include "frame/core/GameSettings.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/stage/AnimationTool.h"
#include "gameplay/stage/HealthBar.h"
#include "gameplay/stage/MapData.h"
#include "songs/GameStatic.h"
#include "songs/LevelController.h"
#include "songs/MusicController.h"
#include "songs/NoteMappingData.h"
#include "songs/NoteMappingItem.h"
#include "support/EngineFixture.h"

using engine::GameObject;

namespace {

// The empty override keeps GameController's own start from running during Frames, so the actions
// meet the bar, map and score that the tests set.
class QuietGame : public GameController {
public:
    void Start() override {}
};

// The tool is given no reference to the game: its actions reach the controller through GameStatic,
// and the mode and swap flag come from the level controller. SetUp therefore has to build and link
// these objects before a test calls an action.
class AnimationToolTest : public testsupport::EngineTest {
protected:
    GameController* game = nullptr;
    HealthBar* bar = nullptr;
    MapData* map = nullptr;
    AnimationTool* tool = nullptr;
    LevelController* level = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        GameSettings::ResetToDefaults();
        RegisterAnimationToolMessages();
        level = GameObject::Create("LevelController")->AddComponent<LevelController>();
        level->gameMode = GameMode::FreePlay;
        game = GameObject::Create("game")->AddComponent<QuietGame>();
        bar = GameObject::Create("bar")->AddComponent<HealthBar>();
        // 20 of 50 leaves room on both sides: a gain of 10 stays under the maximum, and a share of
        // the current health gives another number than a share of the maximum.
        bar->MAX_HEALTH = 50;
        bar->currentHealth = 20;
        game->healthBar = bar;
        map = GameObject::Create("stage")->AddComponent<MapData>();
        map->myPlayer = GameObject::Create("bf")->AddComponent<Character>();
        map->opPlayer = GameObject::Create("dad")->AddComponent<Character>();
        game->mapData = map;
        GameObject::Create("GameStatic")->AddComponent<GameStatic>()->gameController = game;
        tool = GameObject::Create("animated")->AddComponent<AnimationTool>();
    }
    void TearDown() override {
        // The pointer is static, so whatever the test left in it would otherwise still be there
        // for the next one.
        LevelController::ins = nullptr;
        EngineTest::TearDown();
    }
};

TEST_F(AnimationToolTest, HealthActionsApplyTheRatioOnlyToWhatHurtsThePlayer) {
    struct Case {
        const char* name;
        std::function<void(AnimationTool&)> act;
        bool swap;
        float expected;
    };
    // The ChangeHeroHealthPercent rows take a share of the current 20, not of the maximum 50, and
    // no ratio: -0.5 gives 20 - 10 = 10, or 30 with swap. ChangeMainPlayerHealthPercent multiplies
    // instead: 20 x 0.25 = 5. The last row loses 100 x 0.5 = 50, and 20 - 50 = -30 is held at 0.
    const Case cases[] = {
        // -3 x 0.5 = -1.5, truncated toward zero: a loss of 1.
        {"int main -3", [](AnimationTool& t) { t.ChangeMainPlayerHealth(-3); }, false, 19.0f},
        {"float main -3", [](AnimationTool& t) { t.ChangeMainPlayerHealth(-3.0f); }, false, 18.5f},
        {"int main +3", [](AnimationTool& t) { t.ChangeMainPlayerHealth(3); }, false, 23.0f},
        // With swap a negative change helps the player: no ratio, the sign flipped.
        {"hero -10 swap", [](AnimationTool& t) { t.ChangeHeroHealth(-10.0f); }, true, 30.0f},
        {"hero -10", [](AnimationTool& t) { t.ChangeHeroHealth(-10.0f); }, false, 15.0f},
        {"hero +10 swap", [](AnimationTool& t) { t.ChangeHeroHealth(10.0f); }, true, 15.0f},
        {"percent -0.5", [](AnimationTool& t) { t.ChangeHeroHealthPercent(-0.5f); }, false, 10.0f},
        {"percent -0.5 swap", [](AnimationTool& t) { t.ChangeHeroHealthPercent(-0.5f); }, true, 30.0f},
        {"main percent 0.25", [](AnimationTool& t) { t.ChangeMainPlayerHealthPercent(0.25f); }, false, 5.0f},
        // "No minimum" never lets the health below 0.
        {"int main -100", [](AnimationTool& t) { t.ChangeMainPlayerHealth(-100); }, false, 0.0f},
    };
    for (const Case& c : cases) {
        // The cases share one bar, so health, ratio and swap are set anew for each; no row depends
        // on the one before it.
        bar->currentHealth = 20;
        game->heroDamageReceivedRatio = 0.5f;
        level->isSwapCharacter = c.swap;
        c.act(*tool);
        EXPECT_FLOAT_EQ(bar->currentHealth, c.expected) << c.name;
    }
}

TEST_F(AnimationToolTest, TheMinimumOfTheStageHoldsForTheHasMinHpForms) {
    // Both losses would end below this floor: 20 - 15 = 5, and 20 - 0.9 x 20 = 2. Each result is
    // raised to 12.
    map->minHPRemainWhenEnemyDamage = 12;
    game->heroDamageReceivedRatio = 1.0f;
    tool->ChangeHeroHealthHasMinHp(-15.0f);
    EXPECT_FLOAT_EQ(bar->currentHealth, 12.0f);
    bar->currentHealth = 20;
    tool->ChangeHeroHealthPercentHasMinHp(-0.9f);
    EXPECT_FLOAT_EQ(bar->currentHealth, 12.0f);
}

TEST_F(AnimationToolTest, ModesThatIgnoreStageHealthChangesKeepTheHealth) {
    level->gameMode = GameMode::TwoBrakkan;
    ASSERT_TRUE(level->IsIgnoreHealthChangeFromTool());
    // A ratio of 1 lets a loss that got past the guard show in full. The six calls below are all
    // losses, so one cannot cancel out another.
    game->heroDamageReceivedRatio = 1.0f;
    tool->ChangeMainPlayerHealth(-3);
    tool->ChangeMainPlayerHealth(-3.0f);
    tool->ChangeHeroHealth(-3.0f);
    tool->ChangeHeroHealthHasMinHp(-3.0f);
    tool->ChangeHeroHealthPercent(-0.5f);
    tool->ChangeHeroHealthPercentHasMinHp(-0.5f);
    EXPECT_FLOAT_EQ(bar->currentHealth, 20.0f);
    // Not guarded.
    tool->ChangeMainPlayerHealthPercent(0.5f);
    EXPECT_FLOAT_EQ(bar->currentHealth, 10.0f);
}

TEST_F(AnimationToolTest, ScoreIsAddedByIntAndMultipliedByFloat) {
    // The argument's type picks the operation. 101 x 1.5 = 151.5 is cut to 151, and the int 9 is
    // then added to give 160.
    game->score = 101;
    tool->AddGameScore(1.5f);
    EXPECT_EQ(game->score, 151);
    tool->AddGameScore(9);
    EXPECT_EQ(game->score, 160);
    // 160 x -0.01 = -1.6 becomes -1: the fraction is dropped toward zero, not rounded down to -2.
    // The score may go below 0.
    tool->AddGameScore(-0.01f);
    EXPECT_EQ(game->score, -1);
}

TEST_F(AnimationToolTest, MainCameraZoomOfSizeZeroStopsTheRunningTweenAndKeepsTheSize) {
    auto* camera = GameObject::Create("main")->AddComponent<engine::Camera>();
    camera->orthographicSize = 5.0f;
    game->mainCamera = camera;
    // The text is size, colon, seconds: go to size 8 within 1 s. After 20 frames the tween must
    // still be under way, or the stop below would have nothing to stop.
    tool->SetMainCamZoom46("8:1");
    Frames(20);
    const float midway = camera->orthographicSize;
    ASSERT_GT(midway, 5.0f);
    ASSERT_LT(midway, 8.0f);
    tool->SetMainCamZoom46("0:1");
    // A tween that was still running would move the size away from midway during these frames.
    Frames(80);
    EXPECT_FLOAT_EQ(camera->orthographicSize, midway);
    tool->SetMainCamZoom46("6.5:0");
    Frames(3);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 6.5f);
}

TEST_F(AnimationToolTest, AMalformedNumberAbortsOnlyThatEvent) {
    auto* camera = GameObject::Create("main")->AddComponent<engine::Camera>();
    camera->orthographicSize = 5.0f;
    game->mainCamera = camera;
    engine::LogCapture log;
    // In turn: a bad size, a bad duration, no colon, nothing at all, and a number with a letter
    // after it. The last shows that a number must fill its whole part; reading just the leading 1
    // would start a zoom.
    for (const char* spec : {"abc:1", "8:abc", "8", "", "8:1x"}) {
        tool->SetMainCamZoom46(spec);
        Frames(3);
        EXPECT_FLOAT_EQ(camera->orthographicSize, 5.0f) << spec;
    }
    // Each of the five texts gives one warning, so none is dropped silently.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 5);
    // The next event runs.
    tool->SetMainCamZoom46("7:0");
    Frames(3);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 7.0f);
}

TEST_F(AnimationToolTest, RandomPlacementNeedsTwoCorners) {
    tool->transform()->setPosition({9, 9, 9});
    // Each text lacks something: the second corner, both corners, a coordinate, or readable
    // numbers. The position must stay whole, with no axis already moved.
    for (const char* spec : {"1,2,3", "", "1,2:3,4,5", "a,b,c:1,2,3"}) {
        tool->RandomPosition(spec);
        EXPECT_EQ(tool->transform()->position(), (engine::Vector3{9, 9, 9})) << spec;
    }
    for (int i = 0; i < 20; ++i) {
        // The corners need not be in order: z runs from 3 down to -3 and still falls between them,
        // and equal y values give exactly 2. A single draw could land inside by luck, so twenty
        // are checked.
        tool->RandomPosition("1,2,3:3,2,-3");
        const engine::Vector3 p = tool->transform()->position();
        EXPECT_GE(p.x, 1.0f);
        EXPECT_LE(p.x, 3.0f);
        EXPECT_FLOAT_EQ(p.y, 2.0f);
        EXPECT_GE(p.z, -3.0f);
        EXPECT_LE(p.z, 3.0f);
    }
    tool->RandomRotation("0,0,10:0,0,20");
    const float z = tool->transform()->eulerAngles().z;
    // The angle is read back through eulerAngles, which need not return it to the last bit, hence
    // the small tolerance.
    EXPECT_GE(z, 10.0f - 1e-3f);
    EXPECT_LE(z, 20.0f + 1e-3f);
}

TEST_F(AnimationToolTest, MappingNoteMergesRulesAndDoesNothingOnACustomStage) {
    map->noteMappingData = std::make_shared<NoteMappingData>();
    auto rule = [](int id, const std::string& tag, int type, int to) {
        auto item = std::make_shared<NoteMappingItem>();
        item->id = id;
        item->tag = tag;
        item->noteType = type;
        item->mappingId = to;
        return item;
    };
    map->noteMappingData->listRuntime = {rule(1, "a", 0, 10), rule(2, "", 0, 20), rule(1, "a", 2, 30)};
    auto added = std::make_shared<NoteMappingData>();
    // The first rule matches a runtime rule in id, tag and type and must replace it; the second
    // matches none and is added. The merge reads from list and writes to the stage's listRuntime.
    added->list = {rule(1, "a", 0, 11), rule(3, "", 0, 33)};

    // The custom stage comes first because the same data is merged afterwards; in the other order
    // the list would already have changed.
    game->isUseCustomMap = true;
    tool->MappingNote(added);
    EXPECT_EQ(map->noteMappingData->listRuntime.size(), 3u);

    game->isUseCustomMap = false;
    tool->MappingNote(added);
    const auto& runtime = map->noteMappingData->listRuntime;
    // The replaced rule is taken out and its successor goes to the end, so the targets read 20,
    // 30, 11, 33. The ASSERT also guards the indexing below.
    ASSERT_EQ(runtime.size(), 4u);
    EXPECT_EQ(runtime[0]->mappingId, 20);
    EXPECT_EQ(runtime[1]->mappingId, 30);  // another side: kept
    EXPECT_EQ(runtime[2]->mappingId, 11);
    EXPECT_EQ(runtime[3]->mappingId, 33);
}

TEST_F(AnimationToolTest, NoControllerMakesTheControllerActionsIdle) {
    // Only the link to the controller is cleared. GameStatic, the bar and the game still exist, so
    // the unchanged health and score show that the actions did nothing.
    GameStatic::ins->gameController = nullptr;
    tool->ChangeMainPlayerHealth(-5);
    tool->AddGameScore(5);
    tool->SetCameraZoom("2:0");
    tool->FocusCharacter(1);
    tool->NextLevel();
    EXPECT_FLOAT_EQ(bar->currentHealth, 20.0f);
    EXPECT_EQ(game->score, 0);
}

// An animation clip's events reach the operation of their own argument kind.
TEST_F(AnimationToolTest, ClipEventsReachTheOperationOfTheirKindAndAnIntZeroArrives) {
    auto* animator = tool->gameObject()->AddComponent<engine::Animator>();
    // The kind field decides between the int and float forms of the same function name. The
    // malformed zoom at 0.5 s must not keep the event at 0.6 s from running.
    animator->SetController(engine::AnimatorController::Parse(R"({"states": [{"name": "go", "length": 1, "events": [
        {"time": 0.1, "function": "ChangeMainPlayerHealth", "kind": "int", "int": -3},
        {"time": 0.2, "function": "ChangeMainPlayerHealth", "kind": "float", "float": -3},
        {"time": 0.3, "function": "AddGameScore", "kind": "int", "int": 0},
        {"time": 0.4, "function": "AddGameScore", "kind": "float", "float": 2},
        {"time": 0.5, "function": "SetMainCamZoom46", "kind": "string", "string": "abc"},
        {"time": 0.6, "function": "AddGameScore", "kind": "int", "int": 4}]}]})"));
    animator->Play("go");
    game->heroDamageReceivedRatio = 0.5f;
    // A score other than 0 is needed here: from 0, a wrong multiplication by 0 would look the same
    // as adding 0.
    game->score = 10;
    // Long enough to pass the event at 0.6 s. The totals below hold only if each event fires once
    // and in time order; adding 4 before doubling would give 28.
    Frames(70);
    // -1 (int, truncated), then -1.5 (float).
    EXPECT_FLOAT_EQ(bar->currentHealth, 17.5f);
    // 10 + 0 (an int 0 does not turn into a float multiplication by 0), x 2, then + 4.
    EXPECT_EQ(game->score, 24);
}

}  // namespace
