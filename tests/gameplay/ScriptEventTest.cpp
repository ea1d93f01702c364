/*
 * Checks how script text becomes timed note events, first on the parser alone and then through the
 * track that loads and fires them. The parser reads the same text in two passes, one for step
 * conditions and one for beat conditions, and turns the command lines of a block into events for
 * the steps or beats its condition names. The track puts the events of its JSON file first, then
 * those of the step pass, then those of the beat pass. A format error ends the pass it occurs in,
 * is logged once, and keeps what was gathered before. Event times depend on the tempo list that
 * the fixture gives the track, so it has to be set before parsing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "songs/DataEventHandler.h"
#include "songs/ScriptEventParser.h"
#include "support/EngineFixture.h"
#include "support/SmallStack.h"
#include "EventTestScene.h"

namespace {

using Parser = ScriptEventParser;

// Keeps order and repeats, so a comparison also shows how many events were made.
std::vector<int> StepsOf(const std::vector<NoteEventData>& events) {
    std::vector<int> steps;
    for (const auto& e : events) steps.push_back(e.curStep);
    return steps;
}

std::vector<int> BeatsOf(const std::vector<NoteEventData>& events) {
    std::vector<int> beats;
    for (const auto& e : events) beats.push_back(e.curBeat);
    return beats;
}

std::vector<std::string> TagsOf(const std::vector<NoteEventData>& events) {
    std::vector<std::string> tags;
    for (const auto& e : events) tags.push_back(e.tag);
    return tags;
}

class ScriptEventTest : public testsupport::EngineTest {
protected:
    // The base fixture comes up first, because the scene is built on the engine it prepares.
    void SetUp() override {
        EngineTest::SetUp();
        scene = std::make_unique<eventtest::Scene>();
        track = scene->track;
        // 120 beats per minute: a beat is 0.5 s, a step 0.125 s.
        track->listBPMChanged = {eventtest::SteadyTempo(120)};
    }
    // The reverse of SetUp: the scene goes while the engine is still there, and `track` must not
    // be used afterwards.
    void TearDown() override {
        scene.reset();
        EngineTest::TearDown();
    }

    std::unique_ptr<eventtest::Scene> scene;
    // Borrowed from `scene`, which owns it.
    DataEventHandler* track = nullptr;
};

}  // namespace

TEST_F(ScriptEventTest, AStepBlockMakesOneEventPerStepOfItsCondition) {
    const std::string script =
        "function onStepHit()\n"
        "    if curStep == 16 or curStep == 32 then\n"
        "        cameraShake('game', 0.01, 0.2)\n"
        "    end\n"
        "end\n";
    const auto events = Parser::ParseStepBlocks(script);
    ASSERT_EQ(StepsOf(events), (std::vector<int>{16, 32}));
    for (const auto& e : events) {
        EXPECT_EQ(e.eventName, "Screen Shake");
        // The first argument, the camera, is dropped. The others keep the space that followed
        // their comma, which is why the tag reads "- 0.01" and the data " 0.01".
        EXPECT_EQ(e.tag, "Screen Shake- 0.01- 0.2");
        EXPECT_EQ(e.eventData1, " 0.01");
        EXPECT_EQ(e.eventData2, " 0.2");
        EXPECT_EQ(e.eventData3, "");
        EXPECT_EQ(e.id, -1);
        EXPECT_TRUE(e.mustHitSection);
        // A step event carries -1 as its beat, and a beat event carries -1 as its step.
        EXPECT_EQ(e.curBeat, -1);
    }
    // Step 16 at 0.125 s a step is 2 s, and step 32 is 4 s.
    EXPECT_FLOAT_EQ(events[0].startTime, 2.0f);
    EXPECT_FLOAT_EQ(events[1].startTime, 4.0f);
    EXPECT_TRUE(Parser::ParseBeatBlocks(script).empty()) << "a file of step blocks only has no beat events";
}

TEST_F(ScriptEventTest, BeatConditionsNameTheirBeats) {
    // A range includes both ends, may be written in either order, and gives nothing when its ends
    // cross. Equalities keep the order written, so 6 comes before 2. A bare remainder lists the
    // multiples below 1000, and a beat named by two of them appears once: 250 gives 0, 250, 500,
    // 750, and 500 adds nothing new.
    const struct {
        const char* condition;
        std::vector<int> beats;
    } cases[] = {
        {"if curBeat >= 8 and curBeat <= 11 then", {8, 9, 10, 11}},
        {"if curBeat <= 11 and curBeat >= 8 then", {8, 9, 10, 11}},
        {"if curBeat >= 12 and curBeat <= 11 then", {}},
        // A remainder compared with "==" reads as an equality: only the number after it.
        {"if curBeat % 4 == 0 then", {0}},
        {"if curBeat == 6 or curBeat == 2 then", {6, 2}},
        {"if curBeat % 250 or curBeat % 500 then", {0, 250, 500, 750}},
    };
    for (const auto& c : cases) {
        const auto events = Parser::ParseBeatBlocks(std::string(c.condition) + "\n  playSound('hey')\nend");
        EXPECT_EQ(BeatsOf(events), c.beats) << c.condition;
        for (const auto& e : events) {
            EXPECT_EQ(e.curStep, -1);
            EXPECT_FLOAT_EQ(e.startTime, e.curBeat * 0.5f);
        }
    }
    const auto everyFourth = Parser::ParseBeatBlocks("if curBeat % 4 then\nplaySound('hey')\nend");
    // Must hold before front and back are read, which is undefined on an empty list. Multiples of
    // 4 from 0 to 996 make 250.
    ASSERT_EQ(everyFourth.size(), 250u);
    EXPECT_EQ(everyFourth.front().curBeat, 0);
    EXPECT_EQ(everyFourth.back().curBeat, 996);
}

TEST_F(ScriptEventTest, AStepNamedTwiceMakesOneEventPerLine) {
    const auto events =
        Parser::ParseStepBlocks("if curStep == 16 or curStep == 16 then\nplaySound('a')\nplaySound('b')\nend");
    // The repeated step collapses to one, so two command lines give two events and not four.
    EXPECT_EQ(TagsOf(events), (std::vector<std::string>{"playSound('a')", "playSound('b')"}));
    EXPECT_EQ(StepsOf(events), (std::vector<int>{16, 16}));
}

TEST_F(ScriptEventTest, AFunctionHeaderInsideABlockIsACall) {
    const auto events = Parser::ParseStepBlocks(
        "if curStep == 8 then\n  playSound('a')\nend\nend\nfunction onBeatHit()\n  playSound('b')\nend\n");
    // Neither `end` closes the block, so the header and the second playSound still belong to step
    // 8. The `end` lines themselves make no events.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1].tag, "function onBeatHit()");
    EXPECT_EQ(events[1].eventName, "function onBeatHit");
    EXPECT_EQ(events[1].eventData1, "");
    EXPECT_EQ(events[1].eventData2, "");
    EXPECT_EQ(events[1].eventData3, "");
    EXPECT_EQ(events[1].curStep, 8);
}

TEST_F(ScriptEventTest, EachCommandRuleBuildsItsEvent) {
    // Quotes are removed, but the space after a comma stays in the data, except for Change
    // Character and Play Animation, where it is trimmed. doTweenZoom becomes Set Cam Zoom for
    // camGame; for camHUD it falls to the general rule, which names the event after the function
    // and skips the first of several arguments. A single argument, as in playSound, is kept. Other
    // triggerEvent lines take their name from the first argument.
    const struct {
        const char* line;
        const char* tag;
        const char* name;
        const char* data1;
        const char* data2;
        const char* data3;
    } cases[] = {
        {"makeLuaText('lyric1', 'Hello there', 0, 0)", "makeLuaText- Hello there", "Lyric", "", " Hello there", " 0"},
        {"setTextString('sung', 'la la')", "makeLuaText- la la", "Lyric", "sung", " la la", ""},
        {"cameraShake(\"hud\", 0.05, 1)", "Screen Shake- 0.05- 1", "Screen Shake", " 0.05", " 1", ""},
        {"doTweenZoom('z', 'camGame', 1.2, 0.5, 'sineOut')", "doTweenZoom- camGame- 1.2", "Set Cam Zoom", " 1.2",
         " 0.5", ""},
        {"  doTweenZoom('z', 'camHUD', 1.2, 0.5)", "doTweenZoom('z', 'camHUD', 1.2, 0.5)", "doTweenZoom", " camHUD",
         " 1.2", " 0.5"},
        {"doTweenAlpha('a', 'boyfriend', 0, 1)", "doTweenAlpha('a', 'boyfriend', 0, 1)", "doTweenAlpha",
         " boyfriend", " 0", " 1"},
        {"triggerEvent('Lyric', 'Hello', 'Ciao', 'x')", "makeLuaText- Hello- Ciao", "Lyric", " Hello", " Ciao", " x"},
        {"triggerEvent('lyric', 'Hi', 'Salut')", "makeLuaText- Hi- Salut", "Lyric", " Hi", " Salut", ""},
        {"triggerEvent('Change Character', 'dad spooky', 'bf pico')", "Change Character- dad spooky- bf pico",
         "Change Character", "dad spooky", "bf pico", ""},
        {"triggerEvent('Play Animation', 'hey', 'bf')", "Play Animation- hey- bf", "Play Animation", "hey", "bf", ""},
        {"triggerEvent('Hey!', 'BF', '0.6')", "triggerEvent('Hey!', 'BF', '0.6')", "Hey!", " BF", " 0.6", ""},
        {"\tplaySound('confirm') ", "playSound('confirm')", "playSound", "confirm", "", ""},
    };
    for (const auto& c : cases) {
        // One step and one beat are passed, so a line gives two events with the same content, the
        // step event first.
        const auto events = Parser::ParseCommandLine(c.line, {4}, {2});
        ASSERT_EQ(events.size(), 2u) << c.line;
        EXPECT_EQ(events[0].curStep, 4);
        EXPECT_EQ(events[1].curBeat, 2);
        for (const auto& e : events) {
            EXPECT_EQ(e.tag, c.tag) << c.line;
            EXPECT_EQ(e.eventName, c.name) << c.line;
            EXPECT_EQ(e.eventData1, c.data1) << c.line;
            EXPECT_EQ(e.eventData2, c.data2) << c.line;
            EXPECT_EQ(e.eventData3, c.data3) << c.line;
        }
    }
    // Block ends, comments and conditions are skipped without an error.
    for (const char* quiet : {"end", "-- just a comment", "if curStep == 4 then"})
        EXPECT_TRUE(Parser::ParseCommandLine(quiet, {4}, {2}).empty()) << quiet;
}

TEST_F(ScriptEventTest, TheBeatPassReadsFromTheFirstBeatBlockToTheEnd) {
    const std::string script =
        "if curStep == 4 then\nplaySound('step')\nend\n"
        "if curBeat == 2 then\nplaySound('beat')\nend\n"
        "if curStep == 64 then\nplaySound('later')\nend\n";
    const auto steps = Parser::ParseStepBlocks(script);
    // The step pass stops at the first beat block, so the command under step 64 is not among its
    // events.
    EXPECT_EQ(TagsOf(steps), std::vector<std::string>{"playSound('step')"});
    const auto beats = Parser::ParseBeatBlocks(script);
    // In the beat pass a step condition opens no new block. The command under step 64 therefore
    // joins the block of beat 2 and gets that beat.
    EXPECT_EQ(TagsOf(beats), (std::vector<std::string>{"playSound('beat')", "playSound('later')"}));
    EXPECT_EQ(BeatsOf(beats), (std::vector<int>{2, 2}));
}

TEST_F(ScriptEventTest, SpacesAndArgumentsAreReadAsWritten) {
    // Runs of blanks shrink to one space and the ends are trimmed, but the line break inside is
    // kept, carriage return included.
    EXPECT_EQ(Parser::NormalizeSpaces("  a \t b\r\n \t c  \n"), "a b\r\n c");
    // Reading stops at the first closing bracket, so the trailing (x) is ignored. Empty brackets
    // give one empty argument, while a text without brackets gives no arguments at all.
    EXPECT_EQ(Parser::SplitArguments("f(\"a\", 'b' , c) -- (x)"), (std::vector<std::string>{"a", " b ", " c"}));
    EXPECT_EQ(Parser::SplitArguments("f()"), std::vector<std::string>{""});
    EXPECT_TRUE(Parser::SplitArguments("no call here").empty());
}

TEST_F(ScriptEventTest, LongRunsOfBlanksReadOnASmallStack) {
    // A run of blanks as long as the line cap allows is scanned in one pass; reading it must not
    // need stack in proportion to its length. A longer line is refused by the cap.
    const std::string formFeeds(4000, '\f');
    // The command line comes to 4014 characters and is accepted, while the 4240 form feeds below
    // are refused, so the cap lies between the two.
    const std::string script = "if curStep == 4 then\nplaySound(" + formFeeds.substr(0, 2000) + "'a'" + std::string(2000, ' ') +
                               ")\nend\n";
    std::vector<NoteEventData> events;
    testsupport::RunWithSmallStack([&] {
        EXPECT_EQ(Parser::NormalizeSpaces("a" + formFeeds + "\t \vb"), "a b");
        events = Parser::ParseStepBlocks(script);
        EXPECT_THROW(Parser::ParseStepBlocks(std::string(4240, '\f')), Parser::FormatError);
    });
    // Each run of 2000 blanks has become a single space, on both sides of the argument.
    EXPECT_EQ(TagsOf(events), std::vector<std::string>{"playSound( 'a' )"});
}

TEST_F(ScriptEventTest, AFormatErrorEndsOnlyItsPassAndTheTrackEventsStay) {
    const std::string goodSteps = "if curStep == 4 then\nplaySound('step')\nend\n";
    const std::string goodBeats = "if curBeat == 2 then\nplaySound('beat')\nend\n";
    // Builds beat blocks as well as step blocks, since the condition is passed in whole.
    const auto stepBlock = [](const std::string& condition, const std::string& line) {
        return condition + "\n" + line + "\nend\n";
    };
    // The rows cover commands with too few arguments, conditions without `then` or with an
    // unsupported comparison, numbers that are fractional, missing, zero as a divisor or too large
    // for an int, a range of 50 million beats, brackets in the wrong order, and a line over the
    // length cap.
    const struct {
        std::string script;
        std::vector<std::string> tags;  // after the track file's event
    } cases[] = {
        // Errors in the step pass: the beat pass is not run.
        {stepBlock("if curStep == 4 then", "cameraShake('game', 0.01)") + goodBeats, {}},
        {stepBlock("if curStep == 4 then", "makeLuaText('only')") + goodBeats, {}},
        {stepBlock("if curStep == 4 then", "triggerEvent") + goodBeats, {}},
        {stepBlock("if curStep == 4 then", "doTweenColor('a', 'b')") + goodBeats, {}},
        {stepBlock("if curStep == 4", "playSound('x')") + goodBeats, {}},
        {stepBlock("if curStep >= 4 then", "playSound('x')") + goodBeats, {}},
        {stepBlock("if curStep == 4.5 then", "playSound('x')") + goodBeats, {}},
        {stepBlock("if curStep == 99999999999 then", "playSound('x')") + goodBeats, {}},
        {stepBlock("if curStep == 4 then", "playSound)'x'(") + goodBeats, {}},
        {stepBlock("if curStep == 4 then", "playSound('" + std::string(5000, 'x') + "')") + goodBeats, {}},
        // Errors in the beat pass: the step events stay.
        {goodSteps + stepBlock("if curBeat == then", "playSound('x')"), {"playSound('step')"}},
        {goodSteps + stepBlock("if curBeat % 0 then", "playSound('x')"), {"playSound('step')"}},
        {goodSteps + stepBlock("if curBeat % four then", "playSound('x')"), {"playSound('step')"}},
        {goodSteps + stepBlock("if curBeat >= 0 and curBeat <= 50000000 then", "playSound('x')"),
         {"playSound('step')"}},
        {goodSteps + stepBlock("if curBeat == 2 then", "triggerEvent('Lyric', 'only')"), {"playSound('step')"}},
    };
    for (const auto& c : cases) {
        // One track serves all rows, so events of the previous row are removed first.
        track->listNoteEventsDataRuntime.clear();
        track->eventJsonV2 = eventtest::Text("v2", R"({"song": {"events": [[500, [["Hey", "BF", "1"]]]]}})");
        track->eventLua = eventtest::Text("script", c.script);
        engine::LogCapture log;
        track->ExportNoteEventDataFromJson();

        std::vector<std::string> expected = {"Hey-BF-1"};
        expected.insert(expected.end(), c.tags.begin(), c.tags.end());
        EXPECT_EQ(TagsOf(track->listNoteEventsDataRuntime), expected) << c.script.substr(0, 120);
        // Exactly one error, whichever pass failed: a failed step pass is not followed by a second
        // message from the beat pass.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << c.script.substr(0, 120);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "script")) << c.script.substr(0, 120);
    }
}

TEST_F(ScriptEventTest, WithoutATempoListScriptEventsCannotBeTimed) {
    // Without a tempo, step 4 has no time in seconds. The result is an error and no event, not an
    // event at time 0.
    track->listBPMChanged.clear();
    track->eventLua = eventtest::Text("script", "if curStep == 4 then\nplaySound('a')\nend\n");
    engine::LogCapture log;
    track->ExportNoteEventDataFromJson();
    EXPECT_TRUE(track->listNoteEventsDataRuntime.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(ScriptEventTest, ScriptEventsFireAtTheirStepsThroughTheListeners) {
    // The listener is matched by tag. The script has no spaces after its commas, so the tag has
    // none either, and the first argument 'x' is dropped as before.
    track->listNoteEvents = {eventtest::TimedListener("Screen Shake-game-0.5")};
    DataEventHandler::AttachStage(track->gameObject());
    track->eventLua = eventtest::Text("script", "if curStep == 16 then\ncameraShake('x','game','0.5')\nend\n");
    Frames(1);  // the stage starts and reads its script
    ASSERT_EQ(track->listNoteEventsDataRuntime.size(), 1u);
    // Step 16 falls at 16 x 0.125 = 2 s. At 1.9 s nothing may fire, and at exactly 2 s the event
    // is already due.
    track->TriggerEvent(1.9f);
    EXPECT_TRUE(scene->game->handled.empty());
    track->TriggerEvent(2.0f);
    EXPECT_EQ(scene->game->handled, std::vector<std::string>{"Screen Shake-game-0.5"});
}
