/*
 * Checks the poses, idling, tint, geometry, icons, voice and field copying of a Character on
 * figures built in memory. A test turns lists of names into controller JSON, makes a figure over
 * it, calls the figure's methods and reads back triggers, animator state and public fields. Checks
 * read the figure right after the call, and time passes only where RunFor or Frames moves it on.
 * Tests that depend on a running song also need a live play, which the figure can reach only
 * through the static GameController::THIS. The fixture therefore clears that pointer before and
 * after a test, and resets the static settings before it.
 */
#include "gameplay/stage/Character.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Time.h"
#include "frame/core/GameSettings.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/cosmetics/SelectedCharacter.h"
#include "songs/PianoSoundController.h"
#include "songs/LevelData.h"
#include "songs/MusicController.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// A controller JSON with the given trigger parameters and states (name, length).
std::string ControllerJson(const std::vector<std::string>& triggers,
                           const std::vector<std::pair<std::string, float>>& states,
                           const std::vector<std::string>& floats = {}) {
    // The text is pasted together without escaping, so a name must not hold a quote or a
    // backslash. One trigger "Idle" and one state "idle" of 1.0 give a parameters array with
    // {"name": "Idle", "type": "Trigger"} and a states array with {"name": "idle", "length":
    // 1.000000, "loop": true}.
    std::string json = R"({"parameters": [)";
    bool first = true;
    for (const std::string& t : triggers) {
        json += std::string(first ? "" : ",") + R"({"name": ")" + t + R"(", "type": "Trigger"})";
        first = false;
    }
    // `first` carries over from the trigger loop because both loops fill the same array: the first
    // float gets a comma after a trigger, and none when there were no triggers.
    for (const std::string& f : floats) {
        json += std::string(first ? "" : ",") + R"({"name": ")" + f + R"(", "type": "Float"})";
        first = false;
    }
    json += R"(], "states": [)";
    // The states are a new array, so the comma rule starts afresh.
    first = true;
    for (const auto& [name, length] : states) {
        // No transitions are written. A trigger that a pose sets therefore stays set as a plain
        // flag, which is what the tests read.
        json += std::string(first ? "" : ",") + R"({"name": ")" + name + R"(", "length": )" + std::to_string(length) +
                R"(, "loop": true})";
        first = false;
    }
    return json + "]}";
}

// MissNote4, MissNote6 and MissNote7 are left out, and so are the long-note triggers. A call that
// would need one of these leaves no mark that SetTriggers could report from this list.
const std::vector<std::string> kAllTriggers = {"Sing0",     "Sing1",     "Sing2",     "Sing3",    "Sing4",
                                               "Sing5",     "Sing6",     "Sing7",     "MissNote0", "MissNote1",
                                               "MissNote2", "MissNote3", "MissNote5", "Idle"};

class CharacterTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Settings are static and outlive a test. TintAlphaSortingAndTheSpriteSetting changes one
        // and does not put it back, so the next test relies on this reset.
        GameSettings::ResetToDefaults();
        // No play is live until a test calls LivePlay.
        GameController::THIS = nullptr;
    }
    void TearDown() override {
        GameController::THIS = nullptr;
        EngineTest::TearDown();
    }

    // A figure with an animator over `controllerJson` and, unless told otherwise, a sprite
    // 200 x 100 pixels (2 x 1 world units) on a child named "sprite".
    Character* Make(const std::string& controllerJson, bool withSprite = true, const std::string& name = "figure") {
        // The Character goes on last. Tests use its animator and spriteRenderer straight after
        // Make without running a frame, so both parts have to be in place when it is created.
        GameObject* object = GameObject::Create(name);
        auto* animator = object->AddComponent<Animator>();
        animator->SetController(AnimatorController::Parse(controllerJson, name));
        if (withSprite) {
            GameObject* child = GameObject::Create("sprite");
            child->transform()->SetParent(object->transform(), false);
            auto* sprite = child->AddComponent<SpriteRenderer>();
            // No texture is needed, since only the rectangle and pivot count here. The pivot is
            // half across and zero up, so the object's position is the bottom middle of the
            // picture and its centre lies half a unit higher.
            sprite->sprite = Sprite::Create(nullptr, Rect{0, 0, 200, 100}, {0.5f, 0.0f});
        }
        return object->AddComponent<Character>();
    }
    // A figure with an ordinary idle and one clip, "taunt", to play by name. Its 0.5 s is the
    // length that the named-animation test times against.
    Character* MakeSinger(const std::vector<std::string>& triggers) {
        return Make(ControllerJson(triggers, {{"idle", 1.0f}, {"taunt", 0.5f}}));
    }

    // The triggers of `names` that are set now.
    static std::vector<std::string> SetTriggers(const Character* c, const std::vector<std::string>& names) {
        // Reads without resetting, so an earlier pose still shows up in a later call. The result
        // keeps the order of `names`, and an expected list must follow that order too.
        std::vector<std::string> set;
        for (const std::string& n : names)
            if (c->animator->IsTriggerSet(n)) set.push_back(n);
        return set;
    }

    // A live play whose music counts `bpm` and stands at beat `beat`.
    void LivePlay(int bpm, int beat = 0) {
        // The holder goes inactive before the components are added, so that neither of them can
        // start up with its fields still unfilled. Calling this again builds another play and
        // makes it the live one.
        GameObject* holder = GameObject::Create("play");
        holder->SetActive(false);
        game = holder->AddComponent<GameController>();
        music = holder->AddComponent<MusicController>();
        music->bpm = bpm;
        // At 120 this is 0.5 s a beat. `bpm` must not be zero, or the beat would be infinitely
        // long.
        music->timePerBeat = 60.0f / static_cast<float>(bpm);
        music->beatIndex = beat;
        game->musicController = music;
        // Published last, when the game already has its music.
        GameController::THIS = game;
    }

    // Both stay null until LivePlay has run, so a test must call it before it touches `music`.
    GameController* game = nullptr;
    MusicController* music = nullptr;
};

}  // namespace

// Mirroring swaps the outer directions, 0 with 3 and 4 with 7, and leaves 1 and 5 where they are.
// Without triggers for 4 to 7 the direction drops by four. Mirrored 4 without them becomes 7 and
// then 3, so "Sing3" is set; dropping to 0 first and then mirroring would end at 3 as well.
TEST_F(CharacterTest, DirectionsPickTheirTriggerMirroredAndFallBackToTheBaseFour) {
    struct Case {
        bool mirrored;
        bool hasAlternatives;
        int direction;
        const char* expected;
    };
    const std::vector<std::string> base = {"Sing0", "Sing1", "Sing2", "Sing3"};
    const Case cases[] = {
        {true, true, 0, "Sing3"},   {true, true, 3, "Sing0"},   {true, true, 1, "Sing1"},
        {true, true, 4, "Sing7"},   {true, true, 5, "Sing5"},   {true, false, 5, "Sing1"},
        {true, false, 4, "Sing3"},  {false, true, 0, "Sing0"},  {false, true, 7, "Sing7"},
        {false, false, 6, "Sing2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.direction) + (c.mirrored ? " mirrored" : "") +
                     (c.hasAlternatives ? " with 4..7" : ""));
        std::vector<std::string> triggers = base;
        if (c.hasAlternatives) triggers.insert(triggers.end(), {"Sing4", "Sing5", "Sing6", "Sing7"});
        // A new figure for each case, because the trigger of the case before would still be set on
        // the old one.
        Character* figure = MakeSinger(triggers);
        figure->isSwapCharacter = c.mirrored;
        figure->Sing(c.direction);
        // Comparing against the full list also shows that no second pose, miss or idle trigger was
        // set along the way.
        EXPECT_EQ(SetTriggers(figure, kAllTriggers), std::vector<std::string>{c.expected});
    }
}

TEST_F(CharacterTest, MissPoseHasNoFallbackButAlwaysTintsWithTheOwnAlpha) {
    Character* figure = MakeSinger(kAllTriggers);
    figure->isSwapCharacter = true;
    // The fifth number is the fade time in seconds. Zero applies the colour at once, which matters
    // because no frame runs before the tint is read.
    figure->SetColor({1.0f, 1.0f, 1.0f, 0.5f, 0.0f});
    // Mirrored 5 stays 5; "MissNote5" exists here, and is left out below.
    figure->MissNote(5);
    EXPECT_EQ(SetTriggers(figure, kAllTriggers), std::vector<std::string>{"MissNote5"});

    // MissNote1 is present, so a fallback from 5 to 1 like the one Sing has would show up here.
    // The miss sets no trigger at all and still changes the tint.
    Character* plain = MakeSinger({"Sing0", "Sing1", "MissNote0", "MissNote1"});
    plain->isSwapCharacter = true;
    plain->SetColor({1.0f, 1.0f, 1.0f, 0.5f, 0.0f});
    plain->MissNote(5);
    EXPECT_TRUE(SetTriggers(plain, {"Sing0", "Sing1", "MissNote0", "MissNote1"}).empty());
    // A copy, taken before the next pose writes the renderer's colour again.
    const Color tint = plain->spriteRenderer->color;
    // Channels run from 0 to 1, so 85 is stored as about 0.3333 and is compared with a small
    // tolerance after scaling back.
    EXPECT_NEAR(tint.r * 255.0f, 85.0f, 0.01f);
    EXPECT_NEAR(tint.g * 255.0f, 40.0f, 0.01f);
    EXPECT_NEAR(tint.b * 255.0f, 193.0f, 0.01f);
    // The alpha is the 0.5 given to SetColor, so a half-transparent figure does not turn solid on
    // a miss.
    EXPECT_FLOAT_EQ(tint.a, 0.5f);
    // The next sing pose takes the character's own tint back.
    plain->Sing(1);
    EXPECT_EQ(plain->spriteRenderer->color, (Color{1.0f, 1.0f, 1.0f, 0.5f}));
}

TEST_F(CharacterTest, NamedAnimationBlocksPosesForItsClipLength) {
    Character* figure = MakeSinger(kAllTriggers);
    // No state name contains this text, so the call must leave both the flag and the current state
    // alone.
    figure->PlayAnimationByName("nothing-like-it");
    EXPECT_FALSE(figure->isPlayingNamedAnimation);
    EXPECT_EQ(figure->animator->currentState(), "idle");

    // A hold is begun first, so that the named animation has one to end.
    figure->SingLongStart(2);
    figure->PlayAnimationByName("taunt");
    EXPECT_TRUE(figure->isPlayingNamedAnimation);
    EXPECT_FALSE(figure->isHoldingLongNote);
    EXPECT_EQ(figure->animator->currentState(), "taunt");
    // The four pose calls are all dropped while "taunt" plays. The long start must not bring back
    // the hold that the animation ended either.
    figure->Sing(0);
    figure->MissNote(1);
    figure->SingLongStart(2);
    figure->Idle(120);
    EXPECT_TRUE(SetTriggers(figure, kAllTriggers).empty());
    EXPECT_FALSE(figure->isHoldingLongNote);

    // At 0.4 s of the 0.5 s clip the block still stands; the next 0.2 s carry the time to 0.6 s
    // and lift it. The poses asked for meanwhile are lost, not queued, so only the last Sing
    // shows.
    RunFor(0.4);
    figure->Sing(0);
    EXPECT_TRUE(SetTriggers(figure, kAllTriggers).empty());
    RunFor(0.2);  // past the clip's 0.5 s
    EXPECT_FALSE(figure->isPlayingNamedAnimation);
    figure->Sing(0);
    EXPECT_EQ(SetTriggers(figure, kAllTriggers), std::vector<std::string>{"Sing0"});
}

TEST_F(CharacterTest, DisablingEndsANamedAnimation) {
    Character* figure = MakeSinger(kAllTriggers);
    figure->PlayAnimationByName("tau");  // found by part of its name
    EXPECT_TRUE(figure->isPlayingNamedAnimation);
    // The flag falls within this call, as no frame runs before it is checked. Otherwise a figure
    // switched off in the middle of a clip could come back with its poses still blocked.
    figure->gameObject()->SetActive(false);
    EXPECT_FALSE(figure->isPlayingNamedAnimation);
    // An inactive figure plays nothing.
    figure->PlayAnimationByName("taunt");
    EXPECT_FALSE(figure->isPlayingNamedAnimation);
}

TEST_F(CharacterTest, ADancerHalvesItsBeatsAtTheFirstTempoOnlyAndAlternatesFromTheRight) {
    // danceIdle is never set by hand: the figure becomes a dancer through the "danceLeft" and
    // "danceRight" states in its controller.
    Character* dancer = Make(ControllerJson({"Idle"}, {{"idle_stop", 1.0f}, {"danceLeft", 0.5f}, {"danceRight", 0.5f}}));
    ASSERT_TRUE(dancer->danceIdle);
    std::vector<std::string> steps;
    for (int beat = 0; beat < 3; ++beat) {
        dancer->Tick(100);  // no live play: every beat is a step
        steps.push_back(dancer->animator->currentState());
    }
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(steps, (std::vector<std::string>{"danceRight", "danceLeft", "danceRight"}));
    // The usual two beats a step were halved to one by the first tick. Halving at each tempo would
    // give 1 / 2 = 0 in whole numbers, and a figure with 0 idles on no beat while a play is live.
    EXPECT_EQ(dancer->danceEveryNumBeats, 1);
    dancer->UpdateIdleSpeed(150.0f);
    EXPECT_EQ(dancer->danceEveryNumBeats, 1);
    // In a dance state the steps are played directly, so the Idle trigger stays untouched.
    EXPECT_FALSE(dancer->animator->IsTriggerSet("Idle"));

    // Outside a dance state the beat brings the dancer back to its idle.
    dancer->animator->Play("idle_stop");
    // The new controller has "sing" in place of "idle_stop", so it must be set before "sing" can
    // be played.
    dancer->animator->SetController(AnimatorController::Parse(
        ControllerJson({"Idle"}, {{"sing", 1.0f}, {"danceLeft", 0.5f}, {"danceRight", 0.5f}})));
    dancer->animator->Play("sing");
    dancer->Tick(150);
    // The beat only sets the trigger. Leaving "sing" would be up to a transition, and this
    // controller has none.
    EXPECT_EQ(dancer->animator->currentState(), "sing");
    EXPECT_TRUE(dancer->animator->IsTriggerSet("Idle"));
}

TEST_F(CharacterTest, BeatsPerStepDecideWhichBeatsIdleWhileAPlayLives) {
    struct Case {
        int beatsPerStep;
        std::vector<int> idleBeats;
    };
    // A beat idles when its index divides evenly by the beats per step: with 3, beats 0 and 3 of
    // the six. Zero and negative values mean no idling at all, and zero has to be caught before
    // the division, since a remainder by zero is undefined.
    const Case cases[] = {{2, {0, 2, 4}}, {3, {0, 3}}, {1, {0, 1, 2, 3, 4, 5}}, {0, {}}, {-1, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.beatsPerStep);
        LivePlay(120);
        Character* figure = MakeSinger(kAllTriggers);
        figure->danceEveryNumBeats = c.beatsPerStep;
        std::vector<int> idled;
        for (int beat = 0; beat < 6; ++beat) {
            // The music's beat index decides whether this tick idles; the argument of Tick is the
            // tempo, not the beat.
            music->beatIndex = beat;
            // Nothing else clears the trigger, so without this the first idle would be counted
            // again on each later beat.
            figure->animator->ResetTrigger("Idle");
            figure->Tick(120);
            if (figure->animator->IsTriggerSet("Idle")) idled.push_back(beat);
        }
        EXPECT_EQ(idled, c.idleBeats);
    }
}

TEST_F(CharacterTest, AHeldNoteAt120BpmRetriggersEvery0165Seconds) {
    LivePlay(120);
    Character* figure = MakeSinger({"SingLongStart1", "SingLongEnd1"});
    figure->SingLongStart(1);
    std::vector<double> retriggers;
    float last = 0.0f;
    const double step = 0.001;
    // 400 frames of 1 ms make 0.4 s. That holds restarts near 0.165 s and 0.33 s, while a third
    // would come near 0.495 s.
    for (int frame = 1; frame <= 400; ++frame) {
        Frames(1, step);
        // The timer grows while the note is held and falls back at a restart, so a value below
        // that of the last frame marks one. The trigger itself can't show it, as it stays set from
        // the first start.
        if (figure->longNoteTimer < last) retriggers.push_back(frame * step);
        last = figure->longNoteTimer;
    }
    ASSERT_EQ(retriggers.size(), 2u);
    // The tolerance is two and a half frames, since a restart can only land on a frame and the
    // timer adds up rounded steps.
    EXPECT_NEAR(retriggers[0], 0.165, 0.0025);
    EXPECT_NEAR(retriggers[1] - retriggers[0], 0.165, 0.0025);
    EXPECT_TRUE(figure->animator->IsTriggerSet("SingLongStart1"));
    figure->SingLongEnd(1);
    EXPECT_FALSE(figure->isHoldingLongNote);
    // The start trigger was still set one call earlier. Ending the note clears it as well as
    // setting the end trigger, so a start left over can't pull the figure back into the hold.
    EXPECT_EQ(SetTriggers(figure, {"SingLongStart1", "SingLongEnd1"}), std::vector<std::string>{"SingLongEnd1"});
}

TEST_F(CharacterTest, IdleSpeedFollowsTheTempoAndIgnoresABadOne) {
    Character* figure = Make(ControllerJson({"Idle"}, {{"idle", 1.0f}}, {"IdleSpeed", "SingLongSpeed0", "SingLongSpeed5"}));
    // The clip's 1.5 s differs from the 1.0 s of the "idle" state on purpose of the sum: with the
    // state's length the speed would be 2, not 3.
    figure->idleClip = std::make_shared<AnimationClip>(AnimationClip{"idle", 1.5f});
    figure->idleSpeedScale = 2.0f;
    // The index in this list is the direction. It has one entry, so direction 5 lies past its end
    // and its speed stays at 0.
    figure->singLongClip = {std::make_shared<AnimationClip>(AnimationClip{"hold0", 0.25f})};
    figure->UpdateIdleSpeed(120.0f);
    // 1.5 s x 2 per half-second beat, over two beats a step.
    EXPECT_FLOAT_EQ(figure->idleSpeed, 3.0f);
    EXPECT_FLOAT_EQ(figure->animator->GetFloat("IdleSpeed"), 3.0f);
    // The 0.25 s clip over the 0.5 s beat at 120 gives 0.5, so the clip is stretched to fill one
    // beat.
    EXPECT_FLOAT_EQ(figure->animator->GetFloat("SingLongSpeed0"), 0.5f);
    EXPECT_FLOAT_EQ(figure->animator->GetFloat("SingLongSpeed5"), 0.0f);  // no clip for 5
    // Zero would make the beat infinitely long and a negative tempo would turn the speed negative,
    // so both leave the last good speed and tempo in place.
    for (float bad : {0.0f, -60.0f}) {
        figure->UpdateIdleSpeed(bad);
        EXPECT_FLOAT_EQ(figure->idleSpeed, 3.0f);
        EXPECT_FLOAT_EQ(figure->currentBpm, 120.0f);
    }
    // With two beats a step, 60 would give 3 / (2 x 1) = 1.5. With zero there is nothing to divide
    // by, and the old speed of 3 is kept.
    figure->danceEveryNumBeats = 0;
    figure->UpdateIdleSpeed(60.0f);
    EXPECT_FLOAT_EQ(figure->idleSpeed, 3.0f);
}

TEST_F(CharacterTest, CharacterTypesAndNames) {
    struct Case {
        const char* name;
        int type;
    };
    // Names are trimmed and compared without regard to case. A name that is a whole number is its
    // own type, so " 12 " gives 12, while "7x" is not a number to its end and falls to 0 like an
    // unknown or empty name.
    const Case cases[] = {{" GF ", 2}, {"partner", 2}, {"dad", 1}, {"Opponent", 1}, {"7", 7},
                          {"x", 0},    {"", 0},        {"7x", 0}, {" 12 ", 12}};
    for (const Case& c : cases) EXPECT_EQ(Character::GetCharacterType(c.name), c.type) << "'" << c.name << "'";
    // Only the ends are trimmed, the tab included; the space between the words stays.
    EXPECT_EQ(Character::GetCharacterName("  Boy Friend\t"), "boy friend");
}

TEST_F(CharacterTest, PointsOfTheFigureComeFromItsSpriteAndFoot) {
    Character* figure = MakeSinger(kAllTriggers);
    figure->transform()->setPosition({3.0f, -1.0f, 0.0f});
    figure->offsetShowCam = 1.5f;
    // 2 x 1 units standing on its pivot at the bottom middle.
    const Vector3 centre = figure->GetCenterPosition();
    EXPECT_FLOAT_EQ(centre.x, 3.0f);
    EXPECT_FLOAT_EQ(centre.y, -0.5f);
    EXPECT_FLOAT_EQ(figure->GetTopPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(figure->GetBottomPosition().y, -1.0f);
    // Left and right lie offsetShowCam away from the middle, 3 - 1.5 and 3 + 1.5, and not at the
    // picture's own edges, which are at 2 and 4.
    EXPECT_FLOAT_EQ(figure->GetLeftPosition().x, 1.5f);
    EXPECT_FLOAT_EQ(figure->GetRightPosition().x, 4.5f);
    // Without a foot anchor the foot is the object's own position.
    EXPECT_FLOAT_EQ(figure->GetFootPosition().x, 3.0f);

    // A foot anchor: the figure moves so that its foot lands on the point.
    GameObject* anchor = GameObject::Create("anchor");
    anchor->transform()->setLocalPosition({0.5f, -0.25f, 0.0f});
    figure->SetFootTransform(anchor->transform());
    // The lines below go through this pointer, so a missing foot must end the test here.
    ASSERT_TRUE(figure->footTranform);
    EXPECT_EQ(figure->footTranform->gameObject()->name(), "foot");
    // As a child of the figure the foot moves along with it, which SetPosition relies on.
    EXPECT_EQ(figure->footTranform->parent(), figure->transform());
    figure->SetPosition(Vector3{10.0f, 10.0f, 0.0f});
    EXPECT_FLOAT_EQ(figure->GetFootPosition().x, 10.0f);
    EXPECT_FLOAT_EQ(figure->GetFootPosition().y, 10.0f);
    // The anchor's local offset of 0.5 is taken over, so the figure stops at 10 - 0.5 = 9.5 for
    // its foot to stand at 10.
    EXPECT_FLOAT_EQ(figure->transform()->position().x, 9.5f);

    // Until a focus transform is set the scale is one, whatever focusScaleFactor holds.
    EXPECT_EQ(figure->GetFocusScale(), Vector3::one());
    figure->SetFocusTransform(anchor->transform());
    figure->focusScaleFactor = 1.25f;
    EXPECT_FLOAT_EQ(figure->GetFocusScale().y, 1.25f);
}

TEST_F(CharacterTest, WithoutASpriteNothingIsTintedOrIdledAndPointsAreTheObjects) {
    Character* bare = Make(ControllerJson(kAllTriggers, {{"idle", 1.0f}}), false);
    bare->transform()->setPosition({2.0f, 4.0f, 0.0f});
    EXPECT_FALSE(bare->spriteRenderer);
    EXPECT_FALSE(bare->color);  // the creation step stops before the tint
    bare->Idle(120);
    EXPECT_FALSE(bare->animator->IsTriggerSet("Idle"));
    // Idle returns before it stores the tempo, so currentBpm is still 0 and not 120.
    EXPECT_FLOAT_EQ(bare->currentBpm, 0.0f);
    // These calls have no renderer to write to and must return quietly. The getters then give
    // fixed defaults: alpha 1 in spite of the 0.3 just asked for, and sorting order 0.
    bare->MissNote(0);
    bare->SetColor({0.2f, 0.2f, 0.2f, 0.2f, 1.0f});
    bare->SetAlpha(0.3f);
    bare->ResetSpritePosition();
    EXPECT_FLOAT_EQ(bare->GetAlpha(), 1.0f);
    EXPECT_EQ(bare->GetSortingOrder(), 0);
    for (const Vector3& p : {bare->GetCenterPosition(), bare->GetTopPosition(), bare->GetBottomPosition(),
                             bare->GetLeftPosition(), bare->GetRightPosition(), bare->GetFootPosition()})
        EXPECT_EQ(p, (Vector3{2.0f, 4.0f, 0.0f}));
}

TEST_F(CharacterTest, TintAlphaSortingAndTheSpriteSetting) {
    Character* figure = MakeSinger(kAllTriggers);
    EXPECT_EQ(figure->spriteRenderer->color, Color::white());
    EXPECT_TRUE(figure->spriteRenderer->enabled());
    figure->SetColor({1.0f, 0.0f, 0.0f, 1.0f, 1.0f});
    // Halfway through the one-second fade from white to red, green has fallen from 1 to about 0.5.
    // The tolerance allows for where the last frame lands.
    RunFor(0.5);
    EXPECT_NEAR(figure->spriteRenderer->color.g, 0.5f, 0.05f);
    RunFor(0.6);
    // At 1.1 s the fade is over and the colour must be exactly the target, with no rounding left
    // from the steps.
    EXPECT_EQ(figure->spriteRenderer->color, (Color{1.0f, 0.0f, 0.0f, 1.0f}));
    figure->SetAlpha(0.25f);
    EXPECT_FLOAT_EQ(figure->GetAlpha(), 0.25f);
    EXPECT_FLOAT_EQ(figure->spriteRenderer->color.r, 1.0f);
    figure->SetSortingOrder(7);
    EXPECT_EQ(figure->GetSortingOrder(), 7);
    figure->spriteRenderer->transform()->setLocalPosition({1.0f, 2.0f, 0.0f});
    figure->ResetSpritePosition();
    EXPECT_EQ(figure->spriteRenderer->transform()->localPosition(), Vector3::zero());

    // Set before the figure is made, because the renderer is already switched off when MakeSinger
    // returns.
    GameSettings::SHOW_CHARACTER_LEVEL = 0;
    Character* hidden = MakeSinger(kAllTriggers);
    EXPECT_FALSE(hidden->spriteRenderer->enabled());
}

TEST_F(CharacterTest, IconsAreFilledFromEachOther) {
    auto face = std::make_shared<Sprite>();
    auto lost = std::make_shared<Sprite>();
    GameObject* object = GameObject::Create("figure");
    auto* figure = object->AddComponent<Character>();
    figure->icon = face;
    figure->iconDie = lost;
    // Called by hand, since the icons were assigned only after the component had been created.
    figure->PrepareCharacterIcon();
    // A missing winning icon takes the normal one, and each empty animated list becomes a single
    // frame made of its still icon.
    EXPECT_EQ(figure->iconFull, face);
    EXPECT_EQ(figure->iconAnimated, std::vector<std::shared_ptr<Sprite>>{face});
    EXPECT_EQ(figure->iconFullAnimated, std::vector<std::shared_ptr<Sprite>>{face});
    EXPECT_EQ(figure->iconDieAnimated, std::vector<std::shared_ptr<Sprite>>{lost});
    // Animated icons given: the winning ones share them.
    auto* other = GameObject::Create("other")->AddComponent<Character>();
    auto a = std::make_shared<Sprite>(), b = std::make_shared<Sprite>();
    other->iconAnimated = {a, b};
    other->PrepareCharacterIcon();
    EXPECT_EQ(other->iconFullAnimated, (std::vector<std::shared_ptr<Sprite>>{a, b}));
}

TEST_F(CharacterTest, SidesSetTheMirrorByHowTheFigureWasDrawn) {
    struct Case {
        bool heroPrefab;
        CharacterRole side;
        bool mirrored;
    };
    // A figure is mirrored when it stands on the side it was not drawn for: a hero drawing as
    // opponent, or an opponent drawing as hero. A partner is not mirrored either way.
    const Case cases[] = {{true, CharacterRole::Opponent, true},  {false, CharacterRole::Opponent, false},
                          {true, CharacterRole::Hero, false},     {false, CharacterRole::Hero, true},
                          {true, CharacterRole::Partner, false},  {false, CharacterRole::Partner, false}};
    auto* figure = GameObject::Create("figure")->AddComponent<Character>();
    for (const Case& c : cases) {
        figure->isHeroPrefab = c.heroPrefab;
        // Starts from the opposite value, so a call that leaves the flag unwritten fails, for the
        // partner too.
        figure->isSwapCharacter = !c.mirrored;
        figure->SetSwapDirection(c.side);
        EXPECT_EQ(figure->isSwapCharacter, c.mirrored) << c.heroPrefab << " " << static_cast<int>(c.side);
    }
}

TEST_F(CharacterTest, VoiceNeedsBothAssetsAndForceOrTheChosenCharactersSetting) {
    auto* figure = GameObject::Create("figure")->AddComponent<Character>();
    auto resource = std::make_shared<CharacterResource>("voiced");
    struct Case {
        bool clip, text, force, chosen, settingOn;
        bool enabled;
    };
    // Both assets are required, and then either force or a chosen character whose setting is on.
    // The last two rows turn on force, character and setting together and still fail for the one
    // missing asset.
    const Case cases[] = {
        {true, true, true, false, false, true},  {true, true, false, true, true, true},
        {true, true, false, true, false, false}, {true, true, false, false, false, false},
        {true, false, true, true, true, false},  {false, true, true, true, true, false},
    };
    for (const Case& c : cases) {
        figure->SoundFontClip = c.clip ? AudioClip::Create("voice", 1, 1, 48000) : nullptr;
        figure->SoundFontTextAsset = c.text ? std::make_shared<TextAsset>() : nullptr;
        figure->forceVoice = c.force;
        figure->characterResource = c.chosen ? std::make_shared<SelectedCharacter>(resource, CharacterRole::Hero) : nullptr;
        // The chosen character wraps this same resource, so a setting written after wrapping still
        // counts. It also lasts into the next case and has to be written each time.
        resource->SetVoiceEnabled(c.settingOn);
        EXPECT_EQ(figure->IsVoiceEnabled(), c.enabled)
            << c.clip << c.text << c.force << c.chosen << c.settingOn;
    }
}

TEST_F(CharacterTest, InitSoundFontBuildsTheVoiceTunedToTheChartOnlyWithVoiceData) {
    auto* figure = GameObject::Create("figure")->AddComponent<Character>();
    LevelData* chart = GameObject::Create("chart")->AddComponent<LevelData>();
    chart->averageHeroMidi = 40;
    // The second argument is stored in forceVoice even when there is no voice to build.
    figure->InitSoundFont(*chart, true);
    EXPECT_TRUE(figure->forceVoice);
    EXPECT_FALSE(figure->SoundFontData);  // nothing to build without voice data
    figure->SoundFontClip = AudioClip::Create("voice", 1, 1, 48000);
    auto regions = std::make_shared<TextAsset>();
    regions->text = R"([{"key":60},{"key":64},{"key":68}])";
    figure->SoundFontTextAsset = regions;
    figure->soundFontSampleRate = 44100;
    // Neither force nor a chosen character is given, so IsVoiceEnabled would say no, yet the data
    // is built: building needs only the two assets.
    figure->InitSoundFont(*chart, false);
    EXPECT_FALSE(figure->forceVoice);
    ASSERT_TRUE(figure->SoundFontData);
    EXPECT_EQ(figure->SoundFontData->Items.size(), 3u);
    // The mean of the keys is (60 + 64 + 68) / 3 = 64, and the chart's average of 40 taken from it
    // leaves the offset of 24.
    EXPECT_EQ(figure->SoundFontData->averageKey, 64);
    EXPECT_EQ(figure->SoundFontData->offsetKey, 24);  // two octaves up to the voice
    EXPECT_EQ(figure->SoundFontData->soundSampleRate, 44100);
    // The rate comes from soundFontSampleRate and not from the 48000 given to the clip. It is also
    // written to the shared piano controller, so the figure set up last decides it for everyone
    // using that instance.
    EXPECT_EQ(PianoSoundController::Instance()->sampleRate, 44100);
    EXPECT_EQ(figure->SingerSoundFont(), figure->SoundFontData);
}

TEST_F(CharacterTest, FieldCopyLeavesTheObjectAlone) {
    Character* from = Make(ControllerJson(kAllTriggers, {{"idle", 1.0f}}), true, "loaded");
    // `tags` is the character's own list and is copied; the tag of its game object is a separate
    // thing and must stay "Stage".
    from->tags = {"duet"};
    from->danceEveryNumBeats = 3;
    from->isHeroPrefab = true;
    Character* to = Make(ControllerJson({}, {{"idle", 1.0f}}), true, "holder");
    to->gameObject()->setTag("Stage");
    to->transform()->setLocalPosition({1.0f, 2.0f, 3.0f});
    to->CopyCharacterFields(*from);
    EXPECT_EQ(to->tags, std::vector<std::string>{"duet"});
    EXPECT_EQ(to->danceEveryNumBeats, 3);
    EXPECT_TRUE(to->isHeroPrefab);
    EXPECT_EQ(to->gameObject()->name(), "holder");
    EXPECT_EQ(to->gameObject()->tag(), "Stage");
    EXPECT_EQ(to->transform()->localPosition(), (Vector3{1.0f, 2.0f, 3.0f}));
    // The fields are written into the existing component, so pointers held to it remain good.
    EXPECT_EQ(to->gameObject()->GetComponent<Character>(), to);
}
