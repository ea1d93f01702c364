/*
 * Checks how a NoteEventData gets its start time and label from the constructor that is used.
 * Script events pass a step and a beat, and their time is worked out through the DataEventHandler
 * that the fixture adds to a game object; track events pass a time, which is kept as given. The
 * last test runs without the fixture and clears DataEventHandler::ins itself, so the time falls
 * back to -1.
 */
#include "songs/NoteEventData.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "songs/DataEventHandler.h"
#include "support/EngineFixture.h"

namespace {

// A handler at a steady 120 beats per minute: a beat is 0.5 s, a step 0.125 s.
class SteadyTempoHandler : public DataEventHandler {
public:
    float GetTimeByCurBeat(float beat) override { return beat * 0.5f; }
    float GetTimeByCurStep(float step) override { return step * 0.125f; }
};

class NoteEventDataTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Adding the component is all the setup there is: the events find the handler without
        // being handed it.
        engine::GameObject::Create("map")->AddComponent<SteadyTempoHandler>();
    }
};

}  // namespace

TEST_F(NoteEventDataTest, ScriptEventsAreTimedByStepOrBeatAndTheBeatWins) {
    // -1 means not given, while 0 is a real step. {8, 6} takes the beat, 6 * 0.5 = 3.0, and not
    // the step's 8 * 0.125 = 1.0.
    const struct {
        int step;
        int beat;
        float time;
    } cases[] = {{8, -1, 1.0f}, {-1, 3, 1.5f}, {8, 6, 3.0f}, {-1, -1, -1.0f}, {0, -1, 0.0f}};
    for (const auto& c : cases) {
        NoteEventData event(4, "Zoom", "Camera", "1.2", "0.5", "", true, c.step, c.beat);
        EXPECT_FLOAT_EQ(event.startTime, c.time) << c.step << "/" << c.beat;
        EXPECT_EQ(event.curStep, c.step);
        EXPECT_EQ(event.curBeat, c.beat);
        EXPECT_EQ(event.name, NoteEventData::MakeLabel(c.time, "Zoom"));
        EXPECT_TRUE(event.mustHitSection);
        EXPECT_FALSE(event.isTrigger);
    }
}

TEST_F(NoteEventDataTest, TrackEventsKeepTheirTimeAndHaveNoStepOrBeat) {
    NoteEventData event(1, "Shake", "Screen", "a", "b", "c", 2.75f, false);
    EXPECT_FLOAT_EQ(event.startTime, 2.75f);
    EXPECT_EQ(event.curStep, -1);
    EXPECT_EQ(event.curBeat, -1);
    EXPECT_EQ(event.name, "2.75 - Shake");
    EXPECT_EQ(event.eventData3, "c");

    NoteEventData listener(2, "Lyric", "Text", "", "", "", true, 0.5f, 4, 1);
    EXPECT_FLOAT_EQ(listener.startTime, 0.5f);  // given values are not recomputed
    EXPECT_EQ(listener.curStep, 4);
    EXPECT_EQ(listener.name, "0.5 - Lyric");
}

TEST_F(NoteEventDataTest, LabelsWriteTheTimeInItsShortestForm) {
    EXPECT_EQ(NoteEventData::MakeLabel(-1.0f, "Tag"), "-1 - Tag");
    EXPECT_EQ(NoteEventData::MakeLabel(12.0f, ""), "12 - ");
    EXPECT_EQ(NoteEventData::MakeLabel(0.1f, "x"), "0.1 - x");
}

TEST(NoteEventDataWithoutHandlerTest, AScriptEventWithoutAHandlerHasNoTime) {
    // The pointer is static, so a handler left by an earlier test could still time the event: beat
    // 2 would give 1.0.
    DataEventHandler::ins = nullptr;
    NoteEventData event(1, "Zoom", "Camera", "", "", "", false, 8, 2);
    EXPECT_FLOAT_EQ(event.startTime, -1.0f);
    EXPECT_EQ(event.name, "-1 - Zoom");
}
