// The note tile: its sizes, sprites, tint and sorting orders, the reset between uses and the
// once-per-use steps of its frame update.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Transform.h"
#include "frame/core/GameSettings.h"
#include "frame/ui/ImageAnimate.h"
#include "frame/core/SceneObjectPool.h"
#include "gameplay/assists/AutoPlaySkill.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/notes/BoxBase.h"
#include "gameplay/notes/NoteSpriteList.h"
#include "songs/LevelController.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::SpriteRenderer;
using engine::Vector3;

namespace {

// A controller whose line answers the test sets; its object stays inactive, so none of the
// play's own steps run.
class LineGame : public GameController {
public:
    bool passArea = false;
    bool exitBottom = false;
    bool atLine = false;
    int perfectSteps = 0;
    bool IsBoxPassTouchArea(BoxBase*) override { return passArea; }
    bool isTriggerExitBottom1(BoxBase*) override { return exitBottom; }
    bool IsBoxTouchLine(BoxBase*) override { return atLine; }
    // Mirrors the once-per-use rule: it refuses when the tile is off the line or already marked,
    // and otherwise counts a step and lets OnTriggerPerfect mark the tile. Without the check of
    // the tile's own flag, perfectSteps would grow on every frame spent at the line.
    bool isTriggerPerfect(BoxBase* box) override {
        if (!atLine || box->isTriggerPerfect) return false;
        ++perfectSteps;
        box->OnTriggerPerfect();
        return true;
    }
    // The argument is ignored, so both sides share one perfect position, which stays at the origin
    // unless a test moves it.
    engine::Vector3 GetPerfectAreaPosition(bool) override { return perfect; }
    engine::Vector3 perfect{};
};

// A tile that counts the judging steps it is asked for.
class CountingBox : public BoxBase {
public:
    int misses = 0, touches = 0, holds = 0, ends = 0;
    void TriggerMiss() override { ++misses; }
    // This override replaces the base step entirely, so it has to set isTouched itself for the
    // tile's frame update to see the touch.
    bool touchedBox(float, float) override {
        ++touches;
        isTouched = true;
        return true;
    }
    void longTouchedBox(float) override { ++holds; }
    // As with touchedBox, the state flag is set by hand because the base version does not run.
    void touchEnd() override {
        ++ends;
        isTouchEnded = true;
    }
};

std::shared_ptr<engine::Sprite> MakeSprite(const std::string& name) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = name;
    return s;
}

class BoxBaseTest : public testsupport::EngineTest {
protected:
    LineGame* game = nullptr;

    // The settings, the auto-play flag and the level instance are static and outlive a test, so
    // they are put back before each one. The holder is made inactive before the controller is
    // added, and the state is set to PLAYING because the tile's judging steps run only then.
    void SetUp() override {
        EngineTest::SetUp();
        GameSettings::ResetToDefaults();
        AutoPlaySkill::TRIGGERED_AUTO_PLAY = false;
        LevelController::ins = nullptr;
        GameObject* holder = GameObject::Create("game");
        holder->SetActive(false);
        game = holder->AddComponent<LineGame>();
        game->boxsContainer = GameObject::Create("boxes");
        game->gameState = GameState::PLAYING;
    }
    // The same statics are reset again here. Otherwise LevelController::ins would keep referring
    // to an object of the finished test, and the auto-play switches would make later tiles touch
    // themselves.
    void TearDown() override {
        EngineTest::TearDown();
        AutoPlaySkill::TRIGGERED_AUTO_PLAY = false;
        LevelController::ins = nullptr;
        GameSettings::ResetToDefaults();
    }

    static SpriteRenderer* Renderer(const std::string& name, engine::Transform* parent, int order) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent, false);
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sortingOrder = order;
        return r;
    }

    // Builds a wired tile with every renderer at sorting order 10 and four icons for each side.
    // The two counts set how many lanes have hold-line and hold-end sprites, so passing fewer than
    // four leaves the higher lanes without one. SetInfo comes last, once the renderers and lists
    // are in place.
    template <class Box = CountingBox>
    Box* MakeBox(int lines = 4, int lineEnds = 4) {
        GameObject* go = GameObject::Create("box");
        auto* box = go->AddComponent<Box>();
        box->icon = Renderer("icon", go->transform(), 10);
        GameObject* hold = GameObject::Create("lineObj");
        hold->transform()->SetParent(go->transform(), false);
        box->lineObj = hold;
        box->line = Renderer("line", hold->transform(), 10);
        box->lineEnd = Renderer("lineEnd", go->transform(), 10);
        for (int i = 0; i < 4; ++i) {
            box->iconSpriteList.push_back(MakeSprite("icon" + std::to_string(i)));
            box->iconSpriteListOpponent.push_back(MakeSprite("opIcon" + std::to_string(i)));
        }
        for (int i = 0; i < lines; ++i) box->lineSpriteList.push_back(MakeSprite("line" + std::to_string(i)));
        for (int i = 0; i < lineEnds; ++i) box->lineEndSpriteList.push_back(MakeSprite("end" + std::to_string(i)));
        box->SetInfo(game);
        return box;
    }

    // Starts one use of the tile at y 5, a height that later checks build on. The lane is passed
    // in two positions, and the size is not among the values set here, so tests call setScaleBox
    // separately.
    static void Init(BoxBase* box, int lane, bool opponent) {
        box->initBox(1, 0.0f, Vector3{0, 5, 0}, lane, 0, opponent, true, "", 1.0f, lane, 60);
    }
};

TEST_F(BoxBaseTest, AFreshTileHoldsItsAuthoredAndRunTimeDefaults) {
    BoxBase* box = GameObject::Create("t")->AddComponent<BoxBase>();
    EXPECT_EQ(box->priorityCheckTouch, 10);
    EXPECT_EQ(box->customColor, engine::Color::white());
    EXPECT_EQ(box->linePressSortingOrder, 99);
    EXPECT_EQ(box->lineEndPressSortingOrder, 100);
    EXPECT_TRUE(box->isMustTouch);
    EXPECT_FALSE(box->isMustTouchExactly);
    EXPECT_EQ(box->noteId, -1);
    EXPECT_EQ(box->touchIndex, -1);
    EXPECT_EQ(box->judgeResult, JudgeResult::BAD);
    EXPECT_TRUE(box->isShowNote);
    EXPECT_FALSE(box->isBonus());
}

TEST_F(BoxBaseTest, SetInfoPutsTheTileUnderTheBoxContainer) {
    BoxBase* box = MakeBox();
    EXPECT_EQ(box->gameController.get(), game);
    EXPECT_EQ(box->transform()->parent(), game->boxsContainer->transform());
}

TEST_F(BoxBaseTest, SizeFromTwoPointEightIsALongTileFallingAndRising) {
    struct Case {
        float size;
        bool rising;
    };
    // The limit of 2.8 is inclusive. A long tile keeps its own scale at 1 and stretches lineObj by
    // the size instead, while the hold end gets the reciprocal, negative when falling: size 5
    // falling gives -1/5 = -0.2, and size 2.8 rising gives about 0.357.
    for (Case c : {Case{2.8f, false}, Case{2.8f, true}, Case{5.0f, false}}) {
        BoxBase* box = MakeBox();
        box->isNoteDownToUp = c.rising;
        box->setScaleBox(c.size);
        SCOPED_TRACE(testing::Message() << c.size << (c.rising ? " rising" : " falling"));
        EXPECT_TRUE(box->IsLongNote());
        EXPECT_EQ(box->transform()->localScale(), (Vector3{1, 1, 1}));
        EXPECT_FLOAT_EQ(box->lineObj->transform()->localScale().y, c.size);
        EXPECT_TRUE(box->lineObj->activeSelf());
        EXPECT_FLOAT_EQ(box->lineEnd->transform()->localScale().y, (c.rising ? 1.0f : -1.0f) / c.size);
        EXPECT_FLOAT_EQ(box->lineEnd->transform()->localScale().z, 0.0f);
    }
    BoxBase* tap = MakeBox();
    // Just under the limit the tile is a tap: it is scaled to 1.6 in x and y whatever its size,
    // yet sizeY still records 2.79.
    tap->setScaleBox(2.79f);
    EXPECT_FALSE(tap->IsLongNote());
    EXPECT_FLOAT_EQ(tap->sizeY, 2.79f);
    EXPECT_EQ(tap->transform()->localScale(), (Vector3{1.6f, 1.6f, 0}));
    EXPECT_TRUE(BoxBase::IsLongNote(2.8f));
    EXPECT_FALSE(BoxBase::IsLongNote(2.79f));
}

TEST_F(BoxBaseTest, ATemplateWithoutHoldLineOrHoldEndSkipsThoseSteps) {
    // No icon, hold line or hold end is assigned, so scaling and initialising must both cope with
    // null renderers.
    BoxBase* box = GameObject::Create("bare")->AddComponent<BoxBase>();
    box->SetInfo(game);
    box->setScaleBox(4.0f);
    Init(box, 2, false);
    EXPECT_FLOAT_EQ(box->sizeY, 4.0f);
    // The top anchor is the start height 5 plus the size 4 plus a margin of 0.1, so 9.1. The size
    // was set before Init, which shows that Init leaves it alone.
    EXPECT_FLOAT_EQ(box->getTopAnchorLocal(), 5.0f + 4.0f + 0.1f);
}

TEST_F(BoxBaseTest, SortingOrdersAddTheNoteOffsetAndFiveForThePlayerRecordedOnce) {
    BoxBase* box = MakeBox();
    box->boxBaseData = std::make_shared<BoxBaseData>();
    box->boxBaseData->offsetSortingOrder = 3;
    // For the player the order is 10 authored + 3 from the note data + 5 = 18.
    Init(box, 0, false);
    EXPECT_EQ(box->icon->sortingOrder, 18);
    EXPECT_EQ(box->line->sortingOrder, 18);
    EXPECT_EQ(box->lineEnd->sortingOrder, 18);
    // The opponent gets no extra 5, so 10 + 3 = 13. Each Init starts from the order recorded at
    // first use; adding to the current value instead would give 21 here and drift upwards with
    // every reuse.
    Init(box, 0, true);
    EXPECT_EQ(box->icon->sortingOrder, 13);
    box->boxBaseData->offsetSortingOrder = 0;
    Init(box, 0, false);
    EXPECT_EQ(box->icon->sortingOrder, 15);
    Init(box, 0, true);
    EXPECT_EQ(box->lineEnd->sortingOrder, 10);
    EXPECT_EQ(box->baseIconSortingOrder, 10);
}

TEST_F(BoxBaseTest, AReusedTileStartsUntouchedAndIsClearedAgainAfterTheNextPhysicsStep) {
    CountingBox* box = MakeBox();
    int inits = 0;
    box->onInit.AddListener([&] { ++inits; });
    Init(box, 1, false);
    // Every per-use flag is dirtied, the icon is hidden and the verdict is changed, as if a
    // previous note had been played. The second Init must undo each of these.
    box->isTouched = box->isTouchEnded = box->canTouchLong = box->isJudged = true;
    box->isTriggerPerfect = box->isTriggerMissed = box->isExitedBottom = true;
    box->judgeResult = JudgeResult::PERFECT;
    box->touchIndex = 2;
    box->icon->gameObject()->SetActive(false);
    Init(box, 1, false);
    EXPECT_EQ(inits, 2);
    EXPECT_EQ(box->judgeResult, JudgeResult::BAD);
    EXPECT_EQ(box->touchIndex, -1);
    EXPECT_FALSE(box->isTouched || box->isTouchEnded || box->canTouchLong || box->isJudged);
    EXPECT_FALSE(box->isTriggerPerfect || box->isTriggerMissed || box->isExitedBottom);
    // A touch left over from the frame the tile was taken in is cleared a step later.
    box->isTouched = true;
    box->icon->gameObject()->SetActive(false);
    // Outside PLAYING the judging steps do not run, so what clears the touch and shows the icon
    // again is the delayed reset itself.
    game->gameState = GameState::PREPARING;
    // The second clearing waits for a physics step, so frames have to pass before it can be seen.
    Frames(2);
    EXPECT_FALSE(box->isTouched);
    EXPECT_TRUE(box->icon->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(box->boxPosition.y, 5.0f);
}

TEST_F(BoxBaseTest, TintKeepsEachSpritesOwnAlpha) {
    BoxBase* box = MakeBox();
    box->icon->color = engine::Color(0.2f, 0.3f, 0.4f, 0.5f);
    box->customColor = engine::Color(1, 0, 0, 1);
    // Only red, green and blue come from customColor. The icon keeps its alpha of 0.5 although the
    // tint's own alpha is 1, so a half-transparent sprite stays that way.
    box->ApplyCustomColor();
    EXPECT_EQ(box->icon->color, engine::Color(1, 0, 0, 0.5f));
    EXPECT_EQ(box->line->color, engine::Color(1, 0, 0, 1));
}

TEST_F(BoxBaseTest, LaneSpritesComeFromTheSidesOwnArraysEachTestedAgainstItsOwnLength) {
    std::vector<std::string> warnings;
    const int sink = engine::Debug::AddSink([&](const engine::LogLine& l) {
        if (l.level == engine::LogLevel::Warning) warnings.push_back(l.text);
    });
    // Lane 3 is within the four icons and four hold lines but beyond the two hold ends. Only the
    // hold end therefore keeps its earlier sprite, and exactly one warning names the lane.
    BoxBase* box = MakeBox(4, 2);
    auto keep = MakeSprite("kept");
    box->lineEnd->sprite = keep;
    Init(box, 3, false);
    EXPECT_EQ(box->icon->sprite->name, "icon3");
    EXPECT_EQ(box->line->sprite->name, "line3");
    EXPECT_EQ(box->lineEnd->sprite, keep);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("lane 3"), std::string::npos);
    Init(box, 1, true);
    EXPECT_EQ(box->icon->sprite->name, "opIcon1");
    // With this switch on, an opponent tile takes the player's icon array: lane 1 changes from
    // "opIcon1" to "icon1".
    game->opNoteSameWithPlayer = true;
    Init(box, 1, true);
    EXPECT_EQ(box->icon->sprite->name, "icon1");
    // The sink writes into a local vector, so it must be removed before that vector goes out of
    // scope.
    engine::Debug::RemoveSink(sink);
}

TEST_F(BoxBaseTest, ANoteSpriteListAnimatesTheLanesItHasAndFallsBackToTheTilesOwnArray) {
    BoxBase* box = MakeBox();
    auto* list = box->gameObject()->AddComponent<NoteSpriteList>();
    // Only lane 0 has animation frames. Lane 2 is past the end of this list, so the tile uses
    // "icon2" from its own array.
    list->iconSpriteList.resize(1);
    list->iconSpriteList[0].sprites = {MakeSprite("a0"), MakeSprite("a1")};
    // The animator sits on the icon's object and is not handed to the tile, which has to find it
    // there.
    auto* animator = box->icon->gameObject()->AddComponent<ImageAnimate>();
    Init(box, 0, false);
    EXPECT_EQ(animator->currentList().size(), 2u);
    EXPECT_EQ(animator->currentList()[0]->name, "a0");
    Init(box, 2, false);
    EXPECT_EQ(box->icon->sprite->name, "icon2");
}

TEST_F(BoxBaseTest, MissAndBottomExitFireOncePerUseOnlyWhilePlaying) {
    CountingBox* box = MakeBox();
    SceneObjectPool pool;
    box->setPool(pool);
    // The pool must know the tile as active before the exit hands it back; the later check looks
    // for it among the free objects.
    pool.AddActiveObject(box->gameObject());
    Init(box, 0, false);
    box->setScaleBox(1.0f);
    game->passArea = true;
    game->atLine = true;
    // The line answers are already true in all four states, so the zero counts come from the game
    // state alone.
    for (GameState state : {GameState::PREPARING, GameState::PAUSE, GameState::GAME_OVER, GameState::PRE_GAME_OVER}) {
        game->gameState = state;
        Frames(1);
    }
    EXPECT_EQ(box->misses, 0);
    EXPECT_EQ(game->perfectSteps, 0);
    game->gameState = GameState::PLAYING;
    // Three frames with unchanged answers must still give one miss and one perfect step, since the
    // per-use flags stop repeats.
    Frames(3);
    EXPECT_EQ(box->misses, 1);
    EXPECT_EQ(game->perfectSteps, 1);
    EXPECT_TRUE(box->isTriggerPerfect);
    game->exitBottom = true;
    // Leaving the bottom ends the use: the tile is switched off, returned to the pool and counted
    // as passed, and its hold line is hidden for the next use.
    Frames(1);
    EXPECT_TRUE(box->isExitedBottom);
    EXPECT_FALSE(box->gameObject()->activeSelf());
    ASSERT_EQ(pool.freeObjects().size(), 1u);
    EXPECT_EQ(pool.freeObjects()[0].get(), box->gameObject());
    EXPECT_EQ(game->boxPassCount, 1);
    EXPECT_FALSE(box->lineObj->activeSelf());
}

TEST_F(BoxBaseTest, WithAutoPlayALongTileLeavingTheBottomIsHeldForItsFullSize) {
    GameSettings::AUTO_PLAY_FLAG = true;
    CountingBox* box = MakeBox();
    Init(box, 0, false);
    box->setScaleBox(4.5f);
    // The tile never reports being at the line, so the single touchEnd and the full hold distance
    // of 4.5 come from the exit step under auto-play.
    game->exitBottom = true;
    Frames(1);
    EXPECT_FLOAT_EQ(box->maxHoldDistance, 4.5f);
    EXPECT_EQ(box->ends, 1);
}

TEST_F(BoxBaseTest, OpponentTilesAreTouchedAtTheLineAndBotPlayTouchesThePlayers) {
    CountingBox* op = MakeBox();
    Init(op, 0, true);
    CountingBox* player = MakeBox();
    Init(player, 1, false);
    game->atLine = true;
    Frames(1);
    EXPECT_EQ(op->touches, 1);
    // The opponent tile is touched without any switch, while the player's tile at the same line
    // waits for one.
    EXPECT_EQ(player->touches, 0);
    auto* level = GameObject::Create("level")->AddComponent<LevelController>();
    LevelController::ins = level;
    level->isBotPlay = true;
    Frames(1);
    EXPECT_EQ(player->touches, 1);
    CountingBox* skill = MakeBox();
    Init(skill, 2, false);
    // Bot play is turned off again so that the skill's flag alone accounts for the touch on the
    // third tile.
    level->isBotPlay = false;
    AutoPlaySkill::TRIGGERED_AUTO_PLAY = true;
    Frames(1);
    EXPECT_EQ(skill->touches, 1);
}

TEST_F(BoxBaseTest, APlayerLongTileEndsItsTouchOnceItsTailPassesThePerfectLine) {
    struct Case {
        bool rising;
        float y;
        bool past;
    };
    // Perfect line at y 0, tile size 3.
    for (Case c : {Case{false, -3.0f, true}, Case{false, -2.9f, false}, Case{true, 3.0f, true}, Case{true, 2.9f, false}}) {
        CountingBox* box = MakeBox();
        box->isNoteDownToUp = c.rising;
        Init(box, 0, false);
        box->setScaleBox(3.0f);
        // The height has to be set after Init, which was given a start at y 5.
        box->transform()->setPosition({0, c.y, 0});
        SCOPED_TRACE(testing::Message() << c.y << (c.rising ? " rising" : " falling"));
        EXPECT_EQ(box->IsTailPastPerfectLine(), c.past);
        Frames(2);  // past the next-step reset
        // Set only now because the delayed reset would have wiped an earlier touch, and then no
        // tail check could end it.
        box->isTouched = true;
        Frames(1);
        EXPECT_EQ(box->ends, c.past ? 1 : 0);
    }
}

}  // namespace
