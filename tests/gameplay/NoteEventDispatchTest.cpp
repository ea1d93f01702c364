/*
 * Runs note events through the dispatcher of a small test scene and checks which listener takes an
 * event, what the call answers and when callbacks run. Events enter through HandleEvent with the
 * note's values as JSON, or through DispatchNoteEvent with the same values as plain arguments. The
 * scene also holds a game controller that records the timed events it is handed, and two tests
 * destroy one of these objects to see the answer without it. The tests at the end build items
 * without a scene and check trimming, name lookup, sorted positions and the text form.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "gameplay/notes/NoteEvents.h"
#include "songs/EventHandler.h"
#include "songs/NoteEventItem.h"
#include "support/EngineFixture.h"
#include "EventTestScene.h"

namespace {

using nlohmann::json;
using Rilo::NoteEventItem;

// Builds the three values a listener is compared with. The kind of event is not among them,
// because HandleEvent takes it as its own argument.
json NoteData(int id, const std::string& tag, bool playerSide) {
    return {{"note_id", id}, {"note_tag", tag}, {"mustHitSection", playerSide}};
}

// The closing -1 values are start time, step and beat; a negative one adds no position, so the
// item's three position lists stay empty.
std::shared_ptr<NoteEventItem> Listener(int id, const std::string& tag, bool playerSide, NoteEventType type) {
    return std::make_shared<NoteEventItem>(id, tag, "Play Animation", "", "", "", playerSide, type, -1.0f, -1, -1);
}

class NoteEventDispatchTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = std::make_unique<eventtest::Scene>();
    }
    void TearDown() override {
        // Released before the base teardown, the reverse of SetUp. Left to the member's
        // destructor, the scene would outlive EngineTest::TearDown.
        scene.reset();
        EngineTest::TearDown();
    }

    // Adds a listener whose callbacks count into `counter`.
    std::shared_ptr<NoteEventItem> AddCounted(int id, const std::string& tag, bool side, NoteEventType type,
                                              int& counter) {
        auto item = Listener(id, tag, side, type);
        // The callback holds a reference, so the counter must live as long as the event can still
        // fire, delayed events included. The item is returned after being listed, and callers
        // still set delayTime or ignoreGenerateNote on it, which works because the list shares the
        // same object.
        item->onTrigger.AddListener([&counter] { ++counter; });
        scene->dispatcher->AppendNoteEventListener({item});
        return item;
    }

    std::unique_ptr<eventtest::Scene> scene;
};

}  // namespace

// Note 4 fits both listeners, the first by its own id and the second by the id for all notes. The
// one added earlier wins, so the counts end at 1 and 0, and GetEvent returns that same front item.
TEST_F(NoteEventDispatchTest, OnlyTheFirstMatchingListenerActs) {
    int first = 0;
    int second = 0;
    AddCounted(4, "hey", true, NoteEventType::TOUCHED_NOTE, first);
    AddCounted(Rilo::EventHandler::ID_FOR_ALL_NOTE, "hey", true, NoteEventType::TOUCHED_NOTE, second);

    EXPECT_TRUE(scene->dispatcher->HandleEvent(nullptr, NoteEventType::TOUCHED_NOTE, NoteData(4, "hey", true)));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(scene->dispatcher->GetEvent(NoteEventType::TOUCHED_NOTE, NoteData(4, "hey", true)),
              scene->dispatcher->noteEvents.front());
}

// A listener id of -2 takes each note id tried, even -1, while a listener of id 5 refuses -1: the
// wildcard works on the listener's side. The last three rows each change one value of the matching
// row, so tag case, side and kind are shown to count separately.
TEST_F(NoteEventDispatchTest, ListenersMatchOnIdTagSideAndKind) {
    const struct {
        int listenerId;
        int noteId;
        std::string noteTag;
        bool playerSide;
        NoteEventType type;
        bool matches;
    } cases[] = {
        {-2, 0, "hey", true, NoteEventType::MISS_NOTE, true},
        {-2, 5, "hey", true, NoteEventType::MISS_NOTE, true},
        {-2, -1, "hey", true, NoteEventType::MISS_NOTE, true},
        {5, 5, "hey", true, NoteEventType::MISS_NOTE, true},
        {5, -1, "hey", true, NoteEventType::MISS_NOTE, false},
        {5, 5, "Hey", true, NoteEventType::MISS_NOTE, false},
        {5, 5, "hey", false, NoteEventType::MISS_NOTE, false},
        {5, 5, "hey", true, NoteEventType::TOUCHED_NOTE, false},
    };
    for (const auto& c : cases) {
        // Replacing the whole list keeps a listener of the previous round from answering for this
        // one.
        scene->dispatcher->noteEvents = {Listener(c.listenerId, "hey", true, NoteEventType::MISS_NOTE)};
        EXPECT_EQ(scene->dispatcher->HandleEvent(nullptr, c.type, NoteData(c.noteId, c.noteTag, c.playerSide)),
                  c.matches)
            << c.listenerId << " / " << c.noteId << " / " << c.noteTag << " / " << c.playerSide;
    }
}

// For this kind the answer is the item's ignoreGenerateNote, not whether a listener was found:
// with the flag false the callback has run once and the call still returns false. A caller reads
// true as "do not create the note".
TEST_F(NoteEventDispatchTest, GenerateNoteAnswersWhetherTheNoteIsSuppressed) {
    for (bool ignore : {true, false}) {
        int runs = 0;
        scene->dispatcher->noteEvents.clear();
        AddCounted(1, "", false, NoteEventType::GENERATE_NOTE, runs)->ignoreGenerateNote = ignore;
        EXPECT_EQ(scene->dispatcher->HandleEvent(nullptr, NoteEventType::GENERATE_NOTE, NoteData(1, "", false)),
                  ignore);
        EXPECT_EQ(runs, 1) << "the callbacks run either way";
    }
}

TEST_F(NoteEventDispatchTest, AKindOfNoneIsRefused) {
    int runs = 0;
    // Id, tag, side and even the kind fit the NONE event dispatched below, so a plain comparison
    // would find this listener. The null result shows that NONE is turned away before matching
    // counts.
    AddCounted(1, "hey", true, NoteEventType::NONE, runs);
    for (auto type : {NoteEventType::NONE, static_cast<NoteEventType>(7)}) {
        EXPECT_EQ(scene->dispatcher->GetEvent(type, NoteData(1, "hey", true)), nullptr);
        EXPECT_FALSE(scene->dispatcher->HandleEvent(nullptr, type, NoteData(1, "hey", true)));
    }
    EXPECT_EQ(runs, 0);
}

TEST_F(NoteEventDispatchTest, ADelayedTimedEventReachesTheGameControllerAfterItsDelay) {
    int callbacks = 0;
    AddCounted(-2, "Zoom", true, NoteEventType::DATA_MUSIC_TRIGGER, callbacks)->delayTime = 0.5f;

    // True means the event was taken, not that it was carried out; the controller's record is
    // still empty on the next line.
    EXPECT_TRUE(scene->dispatcher->HandleEvent(nullptr, NoteEventType::DATA_MUSIC_TRIGGER, NoteData(-1, "Zoom", true)));
    EXPECT_TRUE(scene->game->handled.empty());
    // The two runs bracket the 0.5 s delay: nothing has arrived after 0.45 s, and the event is
    // there after 0.55 s.
    RunFor(0.45);
    EXPECT_TRUE(scene->game->handled.empty());
    RunFor(0.1);
    EXPECT_EQ(scene->game->handled, std::vector<std::string>{"Zoom"});
    // A timed event's item goes to the game controller, which decides about the callbacks.
    EXPECT_EQ(callbacks, 0);
    // A further second gives a repeated delivery time to show up; the record must stay at one
    // entry.
    RunFor(1.0);
    EXPECT_EQ(scene->game->handled.size(), 1u);
}

// A delayed note event is answered true at once, as an undelayed one is, but its own callbacks
// wait: none at the call, one after 0.3 s with a delay of 0.25 s.
TEST_F(NoteEventDispatchTest, ADelayedNoteEventRunsItsCallbacksLater) {
    int runs = 0;
    AddCounted(2, "", true, NoteEventType::TOUCHED_NOTE, runs)->delayTime = 0.25f;
    EXPECT_TRUE(scene->dispatcher->HandleEvent(nullptr, NoteEventType::TOUCHED_NOTE, NoteData(2, "", true)));
    EXPECT_EQ(runs, 0);
    RunFor(0.3);
    EXPECT_EQ(runs, 1);
}

// The answer depends on the matching listener alone, so it stays true although no controller is
// left to receive the item.
TEST_F(NoteEventDispatchTest, WithoutAGameControllerATimedEventIsStillTakenButGoesNowhere) {
    engine::Object::DestroyImmediate(scene->game->gameObject());
    scene->dispatcher->AppendNoteEventListener({eventtest::TimedListener("Zoom")});
    EXPECT_TRUE(scene->dispatcher->HandleEvent(nullptr, NoteEventType::DATA_MUSIC_TRIGGER, NoteData(-1, "Zoom", true)));
}

TEST_F(NoteEventDispatchTest, ANoteEventReachesTheDispatcherOnlyThroughAListenerOfItsKind) {
    struct Listed {
        int id;
        NoteEventType type;
        bool ignoreGenerateNote;
    };
    const struct {
        const char* what;
        std::vector<Listed> listeners;
        NoteEventType type;
        bool answer;
        // Callbacks counted over the case's listeners together. It is separate from the answer: a
        // generated note that is kept runs one callback and still answers false.
        int runs;
    } cases[] = {
        {"no listener", {}, NoteEventType::TOUCHED_NOTE, false, 0},
        {"only other kinds", {{3, NoteEventType::MISS_NOTE, false}, {3, NoteEventType::GENERATE_NOTE, false}},
         NoteEventType::TOUCHED_NOTE, false, 0},
        {"the kind, another note", {{4, NoteEventType::TOUCHED_NOTE, false}}, NoteEventType::TOUCHED_NOTE, false, 0},
        {"the kind after another", {{3, NoteEventType::MISS_NOTE, false}, {3, NoteEventType::TOUCHED_NOTE, false}},
         NoteEventType::TOUCHED_NOTE, true, 1},
        {"a miss", {{-2, NoteEventType::MISS_NOTE, false}}, NoteEventType::MISS_NOTE, true, 1},
        {"a generated note kept", {{3, NoteEventType::GENERATE_NOTE, false}}, NoteEventType::GENERATE_NOTE, false, 1},
        {"a generated note dropped", {{3, NoteEventType::GENERATE_NOTE, true}}, NoteEventType::GENERATE_NOTE, true,
         1},
    };
    for (const auto& c : cases) {
        scene->dispatcher->noteEvents.clear();
        // An empty slot in the list is passed over.
        scene->dispatcher->noteEvents.push_back(nullptr);
        // A new counter each round goes with the clear above, which drops the items whose
        // callbacks refer to the old one.
        int runs = 0;
        for (const Listed& l : c.listeners)
            AddCounted(l.id, "tag", true, l.type, runs)->ignoreGenerateNote = l.ignoreGenerateNote;
        // The same note, id 3 with "tag" on the player's side, is sent in each case, so just the
        // listeners and the kind vary.
        EXPECT_EQ(DispatchNoteEvent(nullptr, c.type, 3, "tag", true), c.answer) << c.what;
        EXPECT_EQ(runs, c.runs) << c.what;
    }
}

TEST_F(NoteEventDispatchTest, WithoutADispatcherANoteEventIsNotTaken) {
    int runs = 0;
    // This listener would take the note below, by id -2, the empty tag and the same side, so the
    // false answer comes from the missing dispatcher.
    AddCounted(-2, "", true, NoteEventType::TOUCHED_NOTE, runs);
    engine::Object::DestroyImmediate(scene->dispatcher->gameObject());
    EXPECT_FALSE(DispatchNoteEvent(nullptr, NoteEventType::TOUCHED_NOTE, 1, "", true));
    EXPECT_EQ(runs, 0);
}

// The lookup is exact in case and spacing. It uses the name as passed in, so " Lyric" gives None
// even though the constructor stores a trimmed eventName.
TEST(NoteEventItemTest, TheNameChoosesTheTriggerType) {
    const struct {
        const char* name;
        NoteEventTriggerType type;
    } cases[] = {
        {"Change Character", NoteEventTriggerType::Change_Character},
        {"Set Cam Zoom", NoteEventTriggerType::Set_Cam_Zoom},
        {"Add Camera Zoom", NoteEventTriggerType::Add_Camera_Zoom},
        {"Lyric", NoteEventTriggerType::Lyric},
        {"change character", NoteEventTriggerType::None},
        {" Lyric", NoteEventTriggerType::None},
        {"Dance Off", NoteEventTriggerType::None},
        {"", NoteEventTriggerType::None},
    };
    for (const auto& c : cases) {
        NoteEventItem item(1, "tag", c.name, "", "", "", true, NoteEventType::DATA_MUSIC_TRIGGER, -1.0f, -1, -1);
        EXPECT_EQ(item.triggerType, c.type) << '"' << c.name << '"';
    }
}

// Spaces and tabs are trimmed at both ends, and the mapped values start as copies of the trimmed
// ones. The tag also becomes the item's name.
TEST(NoteEventItemTest, TheConstructorTrimsAndCopiesTheValuesToTheMappedOnes) {
    NoteEventItem item(3, "Lyric-1", "  Lyric ", " hello ", "world\t", "", false, NoteEventType::DATA_MUSIC_TRIGGER,
                       1.5f, 8, 2);
    EXPECT_EQ(item.name, "Lyric-1");
    EXPECT_EQ(item.eventName, "Lyric");
    EXPECT_EQ(item.eventData1, "hello");
    EXPECT_EQ(item.eventData2, "world");
    EXPECT_EQ(item.mappingEventData1, "hello");
    EXPECT_EQ(item.mappingEventData2, "world");
    EXPECT_EQ(item.mappingEventData3, "");
    EXPECT_TRUE(item.mappingEventData2List.empty());
    EXPECT_EQ(item.startTimes, std::vector<float>{1.5f});
    EXPECT_EQ(item.curSteps, std::vector<int>{8});
    EXPECT_EQ(item.curBeats, std::vector<int>{2});

    NoteEventItem untimed(3, "t", "Lyric", "", "", "", false, NoteEventType::DATA_MUSIC_TRIGGER, -1.0f, -1, -1);
    EXPECT_TRUE(untimed.startTimes.empty());
    EXPECT_TRUE(untimed.curSteps.empty());
    EXPECT_TRUE(untimed.curBeats.empty());
}

TEST(NoteEventItemTest, AddedPositionsStayAscendingAndUnique) {
    NoteEventItem item;
    // Out of 2, 0.5, 2, -0.5, NAN and 0, the repeated 2, the negative value and NAN are dropped,
    // and the rest is sorted to 0, 0.5, 2.
    for (float t : {2.0f, 0.5f, 2.0f, -0.5f, NAN, 0.0f}) item.AddStartTime(t);
    EXPECT_EQ(item.startTimes, (std::vector<float>{0.0f, 0.5f, 2.0f}));
    // Unlike a start time, a step or beat of 0 is refused, so 16, 0, 4, 16, -3 leaves 4 and 16.
    for (int s : {16, 0, 4, 16, -3}) item.AddCurStep(s);
    EXPECT_EQ(item.curSteps, (std::vector<int>{4, 16}));
    for (int b : {0, 7, 3, 7}) item.AddCurBeat(b);
    EXPECT_EQ(item.curBeats, (std::vector<int>{3, 7}));
}

TEST(NoteEventItemTest, TheTextFormListsTheItem) {
    NoteEventItem item(-2, "Zoom-1", "Set Cam Zoom", "1.2", "0.5", "", true, NoteEventType::DATA_MUSIC_TRIGGER, 2.0f,
                       -1, -1);
    // Added after 2 but printed before it, since the list is kept ascending. Steps and beats are
    // empty here and have no part in the text.
    item.AddStartTime(0.25f);
    EXPECT_EQ(item.ToString(),
              "name = Zoom-1 - eventType = DATA_MUSIC_TRIGGER - noteID = -2 - noteTag = Zoom-1 - eventName = Set Cam "
              "Zoom - eventData1 = 1.2 - eventData2 = 0.5 - eventData3 =  - mustHitSection = True - triggerType = "
              "Set_Cam_Zoom - ignoreGenerateNote = False - startTimes = 0.25,2");
}
