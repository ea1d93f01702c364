// The development tools around characters and plays: the keyboard tester of a character's poses,
// the in-game debug panel's buttons on the live game controller, and the test stage holder's
// instance across a process reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessReset.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/InputField.h"
#include "gameplay/RegisterGameplay.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/devtools/InGameDebugController.h"
#include "gameplay/devtools/TestCharacterController.h"
#include "gameplay/devtools/TestMap.h"
#include "gameplay/stage/Character.h"
#include "gameplay/stage/HealthBar.h"
#include "songs/BPMTick.h"
#include "songs/GameStatic.h"
#include "songs/LevelController.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::Input;

namespace {

// Four kinds of pose in four directions give 16 triggers, and Idle makes 17. The comma depends on
// whether `parameters` is still empty; Idle always follows others, so its comma is fixed. "jump"
// and "spin" last 0.5 s and are there to be played by name.
std::string PoseController() {
    std::string parameters;
    for (const char* kind : {"Sing", "SingLongStart", "SingLongEnd", "MissNote"})
        for (int d = 0; d < 4; ++d)
            parameters += std::string(parameters.empty() ? "" : ",") + R"({"name": ")" + kind + std::to_string(d) +
                          R"(", "type": "Trigger"})";
    parameters += R"(,{"name": "Idle", "type": "Trigger"})";
    return R"({"defaultState": "idle", "parameters": [)" + parameters +
           R"(], "states": [{"name": "idle", "length": 1.0, "loop": true}, {"name": "jump", "length": 0.5},
                            {"name": "spin", "length": 0.5}]})";
}

// Holds one character and one tester that finds it by itself. Keys are injected into the input and
// a frame is run, so a test drives the tester as a player would and reads the outcome from the
// character's triggers.
class KeyboardTesterTest : public testsupport::EngineTest {
protected:
    Character* character = nullptr;
    TestCharacterController* tester = nullptr;
    BPMTick* ticker = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        GameObject* figure = GameObject::Create("figure");
        figure->AddComponent<engine::Animator>()->SetController(engine::AnimatorController::Parse(PoseController()));
        // Idle does nothing on a character without a sprite renderer, so the beat test would see
        // no trigger. Like the animator, it has to be there before the Character is added.
        figure->AddComponent<engine::SpriteRenderer>();  // a figure to idle with
        character = figure->AddComponent<Character>();
        GameObject* host = GameObject::Create("tester");
        ticker = host->AddComponent<BPMTick>();
        ticker->bpm = 120;
        // Kept in step with the tempo by hand: 60 / 120 = 0.5 s.
        ticker->timePerBeat = 0.5f;
        tester = host->AddComponent<TestCharacterController>();
        // One frame for the tester to find the character and enter it with the ticker; the tests
        // rely on both from their first line.
        Frames(1);
    }
    // The frame is what lets the tester notice the key. The key stays down until Release is
    // called, which the hold test depends on.
    void Press(const std::string& key) {
        Input::InjectKeyDown(key);
        Frames(1);
    }
    void Release(const std::string& key) {
        Input::InjectKeyUp(key);
        Frames(1);
    }
    bool Set(const std::string& trigger) const { return character->animator->IsTriggerSet(trigger); }
    // Listed by kind and then by direction. Idle is left out because the running beat can set it
    // at any time and would disturb the comparisons.
    std::vector<std::string> SetTriggers() const {
        std::vector<std::string> set;
        for (const char* kind : {"Sing", "SingLongStart", "SingLongEnd", "MissNote"})
            for (int d = 0; d < 4; ++d)
                if (Set(kind + std::to_string(d))) set.push_back(kind + std::to_string(d));
        return set;
    }
    // Clears only what SetTriggers reports, so an Idle trigger survives it.
    void ClearTriggers() {
        for (const std::string& t : SetTriggers()) character->animator->ResetTrigger(t);
    }
};

}  // namespace

TEST_F(KeyboardTesterTest, TheCharacterUnderTestIsFoundAndIdlesOnTheBeat) {
    ASSERT_EQ(tester->character.get(), character);
    // Checked with ASSERT because the next line indexes the list.
    ASSERT_EQ(ticker->listTick.size(), 1u);
    EXPECT_EQ(ticker->listTick[0].get(), character->gameObject());
    // A little over two beats of 0.5 s.
    RunFor(1.1);
    EXPECT_TRUE(Set("Idle"));
}

TEST_F(KeyboardTesterTest, EachModeTurnsAnArrowIntoItsPose) {
    struct Case {
        const char* mode;
        const char* arrow;
        std::vector<std::string> pressed;
    };
    // Mode 1 sings, 2 misses and 0 holds. The arrows count left 0, down 1, up 2 and right 3, so
    // "2" then "right" gives MissNote3.
    const Case cases[] = {{"1", "left", {"Sing0"}},          {"1", "up", {"Sing2"}},
                          {"2", "right", {"MissNote3"}},     {"2", "down", {"MissNote1"}},
                          {"0", "down", {"SingLongStart1"}}, {"0", "left", {"SingLongStart0"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " then " + c.arrow);
        Press(c.mode);
        // Cleared after the mode key, so that what is set next comes from the arrow alone.
        ClearTriggers();
        Press(c.arrow);
        EXPECT_EQ(SetTriggers(), c.pressed);
        Release(c.arrow);
        // In hold mode letting go of the arrow sets an end trigger, so clearing has to follow the
        // release or it would leak into the next case.
        ClearTriggers();
    }
}

TEST_F(KeyboardTesterTest, HoldModeHoldsUntilTheArrowIsReleased) {
    Press("1");
    Press("0");
    Press("left");
    EXPECT_TRUE(Set("SingLongStart0"));
    EXPECT_TRUE(character->isHoldingLongNote);
    // Further frames with the key still down must not end the hold.
    Frames(5);
    EXPECT_TRUE(character->isHoldingLongNote) << "held while the key is down";
    Release("left");
    EXPECT_TRUE(Set("SingLongEnd0"));
    EXPECT_FALSE(character->isHoldingLongNote);

    // A release in tap mode ends nothing.
    Press("1");
    Press("up");
    character->animator->ResetTrigger("SingLongEnd0");
    Release("up");
    EXPECT_FALSE(Set("SingLongEnd2"));
}

TEST_F(KeyboardTesterTest, SpecialKeysPlayTheirNamedAnimations) {
    // With the tester's lists untouched, space plays "jump".
    Press("space");
    EXPECT_EQ(character->animator->currentState(), "jump");
    EXPECT_TRUE(character->isPlayingNamedAnimation);
    // Tap mode is chosen first, so that the arrow would set Sing0 if nothing blocked it.
    Press("1");
    Press("left");
    EXPECT_FALSE(Set("Sing0")) << "the named animation blocks the poses";

    // Lets "jump" run past its 0.5 s before the next key.
    RunFor(0.6);
    // Keys and animations are paired by position: "s" is second in its list and plays the second
    // animation, "spin". The two lists must stay in the same order.
    tester->specialAnims = {"jump", "spin"};
    tester->specialKeys = {"space", "s"};
    Press("s");
    EXPECT_EQ(character->animator->currentState(), "spin");
}

namespace {

// A game controller that records the debug steps it is asked for.
class RecordingGame : public GameController {
public:
    std::vector<int> nextGames;
    std::vector<float> skips;
    // Both overrides only note their argument and do not call the base class, so no game is
    // changed or time skipped.
    void DebugNextGame(int index) override { nextGames.push_back(index); }
    void SkipTime(float seconds) override { skips.push_back(seconds); }
};

// Counts forced redraws only; an ordinary update leaves the number as it was.
class CountingBar : public HealthBar {
public:
    int forcedUpdates = 0;
    void UpdateBar(bool forced) override { forcedUpdates += forced ? 1 : 0; }
};

// Wires a panel to a recording game and a level without starting a song. The panel gets at the
// game through GameStatic, so the tests can cut it off there while still reading the recorder
// through `game`.
class DebugPanelTest : public testsupport::EngineTest {
protected:
    RecordingGame* game = nullptr;
    InGameDebugController* panel = nullptr;
    engine::InputField* field = nullptr;
    LevelController* level = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        RegisterGameplayTypes();
        level = GameObject::Create("LevelController")->AddComponent<LevelController>();
        LevelController::ins = level;
        GameObject* holder = GameObject::Create("game");
        // Inactive before the game controller is added, so that it serves as a recorder and does
        // not run a play.
        holder->SetActive(false);
        game = holder->AddComponent<RecordingGame>();
        game->healthBar = GameObject::Create("bar")->AddComponent<CountingBar>();
        auto* statics = GameObject::Create("GameStatic")->AddComponent<GameStatic>();
        statics->gameController = game;
        GameObject* panelObject = GameObject::Create("DebugPanel");
        panel = panelObject->AddComponent<InGameDebugController>();
        field = GameObject::Create("Index")->AddComponent<engine::InputField>();
        panel->inputFieldNextGameIndex = field;
    }
};

}  // namespace

TEST_F(DebugPanelTest, TheNextGameButtonReadsTheFieldAsAWholeNumber) {
    struct Case {
        const char* text;
        std::vector<int> calls;
    };
    // The whole text has to be a number: "4x" is refused, not read as 4, and an empty field calls
    // nothing. The sign is accepted and -1 is passed on, so the panel itself sets no lower limit.
    const Case cases[] = {{"3", {3}}, {"12", {12}}, {"", {}}, {"two", {}}, {"4x", {}}, {"-1", {-1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        game->nextGames.clear();
        field->SetTextWithoutNotify(c.text);
        // Sent by name, the way a button reaches the panel, so renaming the method would break
        // this call without a compile error.
        panel->gameObject()->SendMessage("DebugNextGame");
        EXPECT_EQ(game->nextGames, c.calls);
    }
}

TEST_F(DebugPanelTest, SwapAndSkipReachTheGameController) {
    const bool before = level->isSwapCharacter;
    panel->gameObject()->SendMessage("DebugSwapCharacter");
    EXPECT_NE(level->isSwapCharacter, before);
    // The cast holds because SetUp put a CountingBar there.
    EXPECT_EQ(static_cast<CountingBar*>(game->healthBar.get())->forcedUpdates, 1) << "the bar is redrawn at once";
    // The whole number 7 arrives at SkipTime as 7.0 seconds.
    panel->gameObject()->SendMessage("DebugSkipTime", 7);
    EXPECT_EQ(game->skips, std::vector<float>{7.0f});
}

TEST_F(DebugPanelTest, TheModeButtonsStartTheSongInTheirMode) {
    struct Case {
        const char* button;
        GameMode mode;
    };
    const Case cases[] = {{"DebugLandscapeGame", GameMode::FreePlayLandscape},
                          {"DebugNoteUpGame", GameMode::FreePlayNoteUp},
                          {"DebugTwoBrakkanGame", GameMode::TwoBrakkan},
                          {"DebugShootingGame", GameMode::FreePlayShottingGame},
                          {"DebugFreePlayGame", GameMode::FreePlay}};
    // The level is shared by all cases. Free play comes last since it is also the mode of an
    // untouched level, so here the button has to switch back from another mode.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        panel->gameObject()->SendMessage(c.button);
        EXPECT_EQ(level->gameMode, c.mode);
    }
}

TEST_F(DebugPanelTest, WithoutALiveGameControllerTheButtonsDoNothing) {
    GameStatic::ins->gameController = nullptr;
    // A valid number, so that only the missing game can be the reason for DebugNextGame doing
    // nothing.
    field->SetTextWithoutNotify("2");
    for (const char* button : {"DebugNextGame", "DebugChangeCharacter", "DebugSwapCharacter", "DebugEndGame",
                               "DebugFreePlayGame", "DebugLandscapeGame", "DebugNoteUpGame", "DebugTwoBrakkanGame",
                               "DebugShootingGame", "DebugGameOver"})
        panel->gameObject()->SendMessage(button);
    panel->DebugSkipTime(3);
    EXPECT_TRUE(game->nextGames.empty());
    EXPECT_TRUE(game->skips.empty());
    // The level is still reachable, so these two show that the buttons stop before changing it.
    EXPECT_FALSE(level->isSwapCharacter);
    EXPECT_EQ(level->gameMode, GameMode::FreePlay);
}

class TestMapInstanceTest : public testsupport::EngineTest {};

TEST_F(TestMapInstanceTest, TheHolderIsTheInstanceUntilTheProcessReset) {
    // Must come before RunAll, which only runs the resets that have been registered.
    RegisterGameplayResets();
    GameObject* holder = GameObject::Create("TestMap");
    auto* test = holder->AddComponent<TestMap>();
    // The holder becomes the instance as soon as it is added, without a frame.
    EXPECT_EQ(TestMap::Instance.get(), test);
    engine::ProcessReset::RunAll();
    // The test destroys nothing itself; the reset alone must clear the static, or the next run
    // would begin with the holder of the last one.
    EXPECT_EQ(TestMap::Instance.get(), nullptr);
}
