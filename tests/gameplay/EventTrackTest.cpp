/*
 * Checks how a stage's event track is built, from listener items or from chart files, and when its
 * events then fire. The fixture gives each test a fresh scene; a test fills the track by hand or
 * through the export calls and moves the play time with TriggerEvent or whole frames. Results are
 * read in two places: the track's runtime list and the tags recorded by the scene's game.
 * Listeners must be attached before time moves, because an event is marked as fired even when
 * nothing listens for it. Chart files give times in milliseconds, the runtime list in seconds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "songs/DataEventHandler.h"
#include "support/EngineFixture.h"
#include "EventTestScene.h"

namespace {

using eventtest::Text;
using eventtest::TimedListener;

// A version 2 track with one entry at 1500 ms holding one event array.
std::string V2Track(const std::string& eventArray) {
    // The argument is pasted in as raw JSON, so it must bring its own brackets: ["A"] gives the
    // entry [1500, [["A"]]], a time followed by a list of event arrays.
    return R"({"song": {"events": [[1500, [)" + eventArray + "]]]}}";
}

class EventTrackTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        // The base set-up goes first because the scene's constructor creates game objects straight
        // away.
        EngineTest::SetUp();
        scene = std::make_unique<eventtest::Scene>();
        track = scene->track;
    }
    void TearDown() override {
        // Scene holds plain pointers and has no destructor of its own, so this frees only the
        // struct, not the game objects it points at.
        scene.reset();
        EngineTest::TearDown();
    }

    // Builds the track from the listener items (or the files) as its start does.
    void StartTrack() {
        // Listener items take precedence: the files are read only when the items gave no event at
        // all. One item with a single time is enough to leave both files unread.
        track->ExportNoteEventData();
        if (track->listNoteEventsDataRuntime.empty()) track->ExportNoteEventDataFromJson();
    }

    // The stage's items listen; the dispatcher knows them.
    void Attach(std::vector<std::shared_ptr<Rilo::NoteEventItem>> items) {
        // The items are put on the track before AttachStage is called on its object, so that they
        // are there to be taken up.
        track->listNoteEvents = std::move(items);
        DataEventHandler::AttachStage(track->gameObject());
    }

    void AddTimedEvent(const std::string& tag, float time) {
        // This constructor takes the time before the side and has no step or beat. Events stay in
        // the order they are added; nothing here sorts them.
        track->listNoteEventsDataRuntime.emplace_back(-1, tag, "Lyric", "", "", "", time, true);
    }

    std::unique_ptr<eventtest::Scene> scene;
    DataEventHandler* track = nullptr;
};

}  // namespace

TEST_F(EventTrackTest, ListenerItemsWithTimesIgnoreTheFiles) {
    // An item yields one event for each time, step and beat added to it, so these two items with
    // two entries each make the four events expected below.
    auto lyric = TimedListener("late");
    lyric->AddStartTime(3.0f);
    lyric->AddCurBeat(8);
    auto zoom = TimedListener("early");
    zoom->AddStartTime(1.0f);
    zoom->AddCurStep(4);
    track->listNoteEvents = {lyric, zoom};
    // The version 2 file holds a valid event of its own, so a fifth entry in the list would show
    // that the files had been read as well.
    track->eventJsonV2 = Text("v2", V2Track(R"(["A", "B", "C"])"));
    track->eventLua = Text("lua", "if curStep == 16 then\ncameraShake('game', 0.01, 0.2)\nend");

    StartTrack();

    const auto& events = track->listNoteEventsDataRuntime;
    ASSERT_EQ(events.size(), 4u);
    // Events given by beat or step (no time) first, in item order; then by time.
    EXPECT_EQ(events[0].tag, "late");
    EXPECT_EQ(events[0].curBeat, 8);
    EXPECT_EQ(events[1].tag, "early");
    EXPECT_EQ(events[1].curStep, 4);
    EXPECT_FLOAT_EQ(events[2].startTime, 1.0f);
    EXPECT_FLOAT_EQ(events[3].startTime, 3.0f);
    for (const auto& e : events) EXPECT_EQ(e.id, Rilo::EventHandler::ID_FOR_ALL_NOTE);
}

TEST_F(EventTrackTest, AVersion2EntryGivesOneEventPerEventArray) {
    const struct {
        const char* eventArray;
        const char* data3;
    } cases[] = {{R"(["A", "B", "C"])", ""}, {R"(["A", "B", "C", "D"])", "\"D\""}};
    for (const auto& c : cases) {
        // The runtime list is not cleared between the rounds. The second round can pass only if
        // ExportNoteEventData drops the first round's event; otherwise the list would not be empty
        // and the second file would not be read.
        track->listNoteEvents = {TimedListener("unrelated")};  // an item without times
        track->eventJsonV2 = Text("v2", V2Track(c.eventArray));
        StartTrack();
        ASSERT_EQ(track->listNoteEventsDataRuntime.size(), 1u) << c.eventArray;
        const NoteEventData& e = track->listNoteEventsDataRuntime.front();
        EXPECT_FLOAT_EQ(e.startTime, 1.5f);
        // The tag joins the name and the first two data values with dashes. A fourth value is left
        // out of it and goes to eventData3 as JSON text, which is why the expected "D" keeps its
        // quotes.
        EXPECT_EQ(e.tag, "A-B-C");
        EXPECT_EQ(e.eventName, "A");
        EXPECT_EQ(e.eventData1, "B");
        EXPECT_EQ(e.eventData2, "C");
        EXPECT_EQ(e.eventData3, c.data3);
        EXPECT_EQ(e.id, -1);
        EXPECT_TRUE(e.mustHitSection);
        EXPECT_EQ(e.curStep, -1);
        EXPECT_EQ(e.curBeat, -1);
    }
}

TEST_F(EventTrackTest, Version1SectionsGiveTheirSideAndTheTagFormChosen) {
    const std::string file = R"({"song": {"notes": [
        {"mustHitSection": false, "sectionNotes": [[2000, 3, "A", "B", "C"]]},
        {"mustHitSection": true, "sectionNotes": []},
        {"sectionNotes": [[500.5, 1, 42]]}]}})";
    // Unconverted, the tag is the event name alone. Converted, it takes the three-part form of
    // version 2 with missing parts left empty, so the number 42 becomes "42--".
    const struct {
        bool convert;
        const char* firstTag;
        const char* secondTag;
    } cases[] = {{false, "A", "42"}, {true, "A-B-C", "42--"}};
    for (const auto& c : cases) {
        // Cleared by hand, since this test calls the file step directly and not through
        // StartTrack.
        track->listNoteEventsDataRuntime.clear();
        track->asset = Text("v1", file);
        track->isConvertEventV1ToV2 = c.convert;
        track->ExportNoteEventDataFromJson();
        const auto& events = track->listNoteEventsDataRuntime;
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].tag, c.firstTag);
        EXPECT_EQ(events[0].id, 3);
        // The event at 2 s stays ahead of the one at 0.5005 s: events read from a file keep the
        // file's order. The empty section between them adds nothing.
        EXPECT_FLOAT_EQ(events[0].startTime, 2.0f);
        EXPECT_FALSE(events[0].mustHitSection);
        EXPECT_EQ(events[0].eventData2, "C");
        EXPECT_EQ(events[0].eventData3, "");
        EXPECT_EQ(events[1].tag, c.secondTag);
        EXPECT_FLOAT_EQ(events[1].startTime, 0.5005f);
        EXPECT_FALSE(events[1].mustHitSection) << "a missing side is the opponent's";
    }
}

TEST_F(EventTrackTest, OneFileSetAsBothLayoutsYieldsBothKindsOfEvents) {
    // SetData hands the same text to both readers: the "notes" key serves version 1 and the
    // "events" key version 2. The first tag has no dashes because conversion is left off here.
    track->SetData(Text("both", R"({"song": {"notes": [{"sectionNotes": [[1000, 2, "V1"]]}],
                                             "events": [[3000, [["V2", "x", "y"]]]]}})"));
    track->ExportNoteEventDataFromJson();
    const auto& events = track->listNoteEventsDataRuntime;
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].tag, "V1");
    EXPECT_EQ(events[1].tag, "V2-x-y");
}

TEST_F(EventTrackTest, DueEventsFireInListOrderAndAnEventAtThePlayTimeIsDue) {
    Attach({TimedListener("b"), TimedListener("a"), TimedListener("later")});
    // The list is deliberately out of time order, so the expected b, a can only come from walking
    // it as it stands. At 1.5 s the event at exactly 1.5 is due and the one at 1.6 is not.
    AddTimedEvent("b", 1.5f);
    AddTimedEvent("a", 1.0f);
    AddTimedEvent("later", 1.6f);

    track->TriggerEvent(1.5f);

    EXPECT_EQ(scene->game->handled, (std::vector<std::string>{"b", "a"}));
    const auto& events = track->listNoteEventsDataRuntime;
    EXPECT_TRUE(events[0].isTrigger);
    EXPECT_EQ(events[0].name, NoteEventData::MakeLabel(1.5f, "b") + DataEventHandler::DONE_SUFFIX);
    EXPECT_FALSE(events[2].isTrigger);
}

TEST_F(EventTrackTest, AJumpForwardFiresEverythingPassedOnceAndABackwardSeekFiresNothing) {
    Attach({TimedListener("e")});
    for (float t : {5.0f, 12.0f, 20.0f, 30.0f, 31.0f}) AddTimedEvent("e", t);

    // At 10 s only the event at 5 has passed. The jump to 30 adds those at 12, 20 and 30, making
    // four; repeating 30 adds none, as fired events are marked, and the one at 31 stays open.
    track->TriggerEvent(10.0f);
    EXPECT_EQ(scene->game->handled.size(), 1u);
    track->TriggerEvent(30.0f);
    EXPECT_EQ(scene->game->handled.size(), 4u);
    track->TriggerEvent(30.0f);
    track->TriggerEvent(2.0f);
    EXPECT_EQ(scene->game->handled.size(), 4u);
    EXPECT_FALSE(track->listNoteEventsDataRuntime.back().isTrigger);
}

TEST_F(EventTrackTest, AnEventWithoutTimeStepOrBeatNeverFires) {
    Attach({TimedListener("never")});
    // This constructor takes the side before the time, step and beat, and -1 in each of the three
    // means not set. A bare "start time <= play time" test would fire this event at once, since -1
    // lies before any play time.
    track->listNoteEventsDataRuntime.emplace_back(-1, "never", "Lyric", "", "", "", true, -1.0f, -1, -1);
    track->TriggerEvent(100000.0f);
    EXPECT_TRUE(scene->game->handled.empty());
    EXPECT_FALSE(track->listNoteEventsDataRuntime.front().isTrigger);
}

TEST_F(EventTrackTest, UnmatchedEventsAreMarkedFiredAndSkippedEventsAreNotSent) {
    Attach({TimedListener("heard")});
    AddTimedEvent("unheard", 1.0f);
    AddTimedEvent("heard", 2.0f);
    track->TriggerEvent(1.0f);
    // An event nobody listens for is still marked, so it is not tried again on later calls.
    EXPECT_TRUE(track->listNoteEventsDataRuntime[0].isTrigger);
    // Skipping marks events as done just as firing does, label included, but hands nothing to the
    // game.
    track->SkipEventToTime(5.0f);
    EXPECT_TRUE(track->listNoteEventsDataRuntime[1].isTrigger);
    EXPECT_EQ(track->listNoteEventsDataRuntime[1].name, NoteEventData::MakeLabel(2.0f, "heard") + " - Done");
    EXPECT_TRUE(scene->game->handled.empty());
}

TEST_F(EventTrackTest, EventsGivenByStepOrBeatFireWhenThePlayReachesThem) {
    // At 120 beats per minute a step is 0.125 s and a beat 0.5 s.
    auto item = TimedListener("counted");
    // Step 16 falls at 16 * 0.125 = 2.0 s and beat 6 at 6 * 0.5 = 3.0 s. At 1.99 s the play is
    // still in step 15.
    item->AddCurStep(16);
    item->AddCurBeat(6);
    Attach({item});
    track->ExportNoteEventData();

    track->TriggerEvent(1.99f);
    EXPECT_TRUE(scene->game->handled.empty());
    track->TriggerEvent(2.0f);
    EXPECT_EQ(scene->game->handled.size(), 1u);
    EXPECT_TRUE(track->listNoteEventsDataRuntime[0].isTrigger);  // step 16
    track->TriggerEvent(3.0f);
    EXPECT_EQ(scene->game->handled.size(), 2u);
}

TEST_F(EventTrackTest, TheGameFiresDueEventsEachFrameWhilePlaying) {
    Attach({TimedListener("e")});
    Frames(1);  // the stage starts: its item has no times and there are no files
    // Added after the first frame, because the building done at the start makes the runtime list
    // anew.
    AddTimedEvent("e", 1.0f);
    // The event is already due by time, so the game state alone holds it back during the next two
    // frames.
    scene->game->musicTime = 1.0f;
    Frames(2);
    EXPECT_TRUE(scene->game->handled.empty()) << "not playing yet";
    scene->game->gameState = GameState::PLAYING;
    Frames(1);
    EXPECT_EQ(scene->game->handled.size(), 1u);
}

TEST_F(EventTrackTest, StepsAndBeatsAtATimeCountThroughTheChartSegments) {
    // No segments: counted from 0 at the given tempo.
    EXPECT_EQ(track->GetCurBeatByTime(1.9f, 120), 3);
    EXPECT_EQ(track->GetCurStepByTime(1.9f, 120), 15);

    // A song at 100 with changes at 10 s (to 150) and 20 s (to 100).
    BPMInfo first(0.0f, 10.0f, 100, 150);
    // The totals are cut down too: at 100 a step lasts 0.15 s and a beat 0.6 s, so 10 s hold 66
    // whole steps and 16 whole beats.
    first.curStepAtEndTime = 66;
    first.curBeatAtEndTime = 16;
    BPMInfo second(10.0f, 20.0f, 150, 100);
    second.curStepAtStartTime = 66;
    second.curBeatAtStartTime = 16;
    second.curStepAtEndTime = 166;
    second.curBeatAtEndTime = 41;
    scene->game->chartSegments = {first, second};
    // 2 s into the second segment at 150: 20 steps and 5 beats after its start.
    EXPECT_EQ(track->GetCurStepByTime(12.0f, 150), 86);
    EXPECT_EQ(track->GetCurBeatByTime(12.0f, 150), 21);
    // Past every segment: from 0 again.
    EXPECT_EQ(track->GetCurBeatByTime(30.0f, 100), 50);
}

TEST_F(EventTrackTest, StepsAndBeatsBecomeSecondsThroughTheHandlersOwnTempoList) {
    EXPECT_FLOAT_EQ(track->GetTimeByCurBeat(4.0f), -1.0f) << "no tempo list, no time";

    // Both tempos of this segment are equal, so it does not matter here which of them is used; the
    // next segment tells them apart.
    track->listBPMChanged = {eventtest::SteadyTempo(120)};
    EXPECT_FLOAT_EQ(track->GetTimeByCurBeat(4.0f), 2.0f);
    EXPECT_FLOAT_EQ(track->GetTimeByCurStep(8.0f), 1.0f);

    // Inside a segment the time counts from its start at the segment's toBpm.
    BPMInfo segment(10.0f, 20.0f, 150, 100);
    segment.curBeatAtStartTime = 16;
    segment.curBeatAtEndTime = 41;
    segment.curStepAtStartTime = 66;
    segment.curStepAtEndTime = 166;
    track->listBPMChanged = {segment};
    // toBpm is 100, so a beat lasts 0.6 s: 10 + (20 - 16) * 0.6 = 12.4. For the step below it is
    // 10 + (76 - 66) * 0.15 = 11.5.
    EXPECT_FLOAT_EQ(track->GetTimeByCurBeat(20.0f), 12.4f);
    EXPECT_FLOAT_EQ(track->GetTimeByCurStep(76.0f), 11.5f);
    // Outside it: from 0 at the first segment's toBpm.
    EXPECT_FLOAT_EQ(track->GetTimeByCurBeat(10.0f), 6.0f);
}

TEST_F(EventTrackTest, ADamagedTrackFileStopsTheBuildingAndKeepsWhatCameBefore) {
    // "kept" counts the events read before the damage. Text that is cut off yields none, since it
    // fails as a whole; a bad note or section keeps those before it. A section with a wrong side
    // yields none of its notes, although they come first in the text.
    const struct {
        const char* v1;
        std::size_t kept;
    } cases[] = {
        {R"({"song": {"notes": [{"sectionNotes": [[1000, 1, "ok"]]}, {"sectionNotes": [[)", 0},
        {R"({"song": {"notes": [{"sectionNotes": [[1000, 1, "ok"], ["soon", 1, "bad"], [3000, 1, "after"]]}]}})", 1},
        {R"({"song": {"notes": [{"sectionNotes": [[1000, 1, "ok"]]}, 7]}})", 1},
        {R"({"song": {"notes": [{"sectionNotes": [[1000, 1, "ok"]], "mustHitSection": "yes"}]}})", 0},
        {R"({"song": {"notes": {"sectionNotes": []}}})", 0},
        {"\xff\xfe{", 0},
    };
    for (const auto& c : cases) {
        track->listNoteEventsDataRuntime.clear();
        track->asset = Text("v1", c.v1);
        // A valid version 2 file is set as well. Its event must not appear in the count, which
        // shows that a failure in the first file also stops the second from being read.
        track->eventJsonV2 = Text("v2", V2Track(R"(["later", "file"])"));
        engine::LogCapture log;
        track->ExportNoteEventDataFromJson();
        EXPECT_EQ(track->listNoteEventsDataRuntime.size(), c.kept) << c.v1;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << c.v1;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "v1")) << c.v1;
    }

    const char* badV2[] = {R"({"song": {"events": [[1000, [["ok"]]], [2000, "x"]]}})",
                           R"({"song": {"events": [[1000, [["ok"]]], [[1], []]]}})",
                           R"({"song": {"events": [[1000, [["ok"]]], [2000, [3]]]}})"};
    for (const char* text : badV2) {
        track->listNoteEventsDataRuntime.clear();
        // The last damaged version 1 file is still set from the loop above and would end the
        // building before the version 2 file was reached.
        track->asset.reset();
        track->eventJsonV2 = Text("v2", text);
        engine::LogCapture log;
        track->ExportNoteEventDataFromJson();
        ASSERT_EQ(track->listNoteEventsDataRuntime.size(), 1u) << text;
        EXPECT_EQ(track->listNoteEventsDataRuntime[0].tag, "ok--");
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << text;
    }
}

TEST_F(EventTrackTest, FilesWithoutTheirLayoutsKeysYieldNothingQuietly) {
    // These are valid JSON without a usable layout, and count as having no events. A "notes" of
    // null is treated like a missing one, while a "notes" that is an object is logged as an error
    // in the test for damaged files.
    for (const char* text : {"{}", "[]", "42", R"({"song": "x"})", R"({"song": {"notes": null}})"}) {
        track->listNoteEventsDataRuntime.clear();
        track->SetData(Text("empty", text));
        engine::LogCapture log;
        track->ExportNoteEventDataFromJson();
        EXPECT_TRUE(track->listNoteEventsDataRuntime.empty()) << text;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << text;
    }
}

TEST_F(EventTrackTest, AHugelyNestedTrackIsRefused) {
    // The brackets balance, so the text is well-formed JSON and only its depth can be the reason
    // for refusal. A reader that recursed once per level without a limit could exhaust the stack
    // here.
    const std::string deep = R"({"song": {"events": [[1000, [["a", "b", "c", )" + std::string(200000, '[') +
                             std::string(200000, ']') + "]]]]}}";
    track->eventJsonV2 = Text("v2", deep);
    engine::LogCapture log;
    track->ExportNoteEventDataFromJson();
    EXPECT_TRUE(track->listNoteEventsDataRuntime.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}
