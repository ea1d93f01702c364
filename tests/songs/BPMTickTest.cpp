// The beat ticker: registration, which listeners hear a beat, its own clock and the tempo guard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "frame/core/IBeatTickReceiver.h"
#include "songs/BPMTick.h"
#include "support/EngineFixture.h"

using engine::GameObject;

namespace {

// Counts the beats it hears and ignores the argument, since these tests ask only whether a tick
// came.
class Receiver : public engine::Component, public IBeatTickReceiver {
public:
    int ticks = 0;
    void Tick(int) override { ++ticks; }
};

class BPMTickTest : public testsupport::EngineTest {
protected:
    std::vector<std::string> errors;
    int sink = 0;
    void SetUp() override {
        EngineTest::SetUp();
        // Collects only lines of level Error. The sink holds a pointer to this fixture, so
        // TearDown has to remove it.
        sink = engine::Debug::AddSink([this](const engine::LogLine& l) {
            if (l.level == engine::LogLevel::Error) errors.push_back(l.text);
        });
    }
    void TearDown() override {
        engine::Debug::RemoveSink(sink);
        EngineTest::TearDown();
    }
    static BPMTick* Ticker(int bpm) {
        auto* t = GameObject::Create("ticker")->AddComponent<BPMTick>();
        // Set before the first frame, so the ticker's own clock never runs at another tempo.
        t->bpm = bpm;
        return t;
    }
};

TEST_F(BPMTickTest, RegistersEachObjectWithAReceiverOnceInOrder) {
    BPMTick* ticker = Ticker(100);
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Receiver>();
    GameObject* b = GameObject::Create("b");
    b->AddComponent<Receiver>();
    GameObject* plain = GameObject::Create("plain");
    ticker->Add(a);
    // A repeat, an object without a receiver and null are all passed over silently.
    ticker->Add(a);
    ticker->Add(plain);
    ticker->Add(nullptr);
    // Follows the same rules as Add: b is new, a is known and plain has no receiver, so the list
    // becomes a, b.
    ticker->AddRange({b, a, plain});
    ASSERT_EQ(ticker->listTick.size(), 2u);
    EXPECT_EQ(ticker->listTick[0].get(), a);
    EXPECT_EQ(ticker->listTick[1].get(), b);
    // Removing an object that was never listed changes nothing.
    ticker->Remove(plain);
    ticker->Remove(a);
    ASSERT_EQ(ticker->listTick.size(), 1u);
    EXPECT_EQ(ticker->listTick[0].get(), b);
}

TEST_F(BPMTickTest, AnInactiveObjectIsSkippedAndStaysOnlyTheFirstReceiverTicks) {
    BPMTick* ticker = Ticker(100);
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(parent->transform());
    auto* first = child->AddComponent<Receiver>();
    // A second receiver on the same object, which must stay silent.
    auto* second = child->AddComponent<Receiver>();
    GameObject* off = GameObject::Create("off");
    auto* offReceiver = off->AddComponent<Receiver>();
    ticker->Add(child);
    ticker->Add(off);
    // Switched off after it was added. It misses the beat but keeps its place in the list.
    off->SetActive(false);
    parent->SetActive(false);
    // Called directly with no frame run, so the ticker's own clock adds no beats to the counts.
    ticker->TickAll(100);
    // The object's own flag counts: a child of an inactive parent still ticks.
    EXPECT_EQ(first->ticks, 1);
    EXPECT_EQ(second->ticks, 0);
    EXPECT_EQ(offReceiver->ticks, 0);
    EXPECT_EQ(ticker->listTick.size(), 2u);
}

TEST_F(BPMTickTest, ItsOwnClockTicksAtMostOnceAFrame) {
    BPMTick* ticker = Ticker(120);
    GameObject* a = GameObject::Create("a");
    auto* r = a->AddComponent<Receiver>();
    ticker->Add(a);
    // A long first frame (a slow scene load) is not cut short.
    const float cap = engine::World::Get().maximumDeltaTime;
    engine::World::Get().maximumDeltaTime = 2.0f;
    // At 120 bpm a beat lasts 0.5 s, so 1.5 s covers beats 0 to 3. They give one tick together,
    // and beatIndex moves on to 4, the next beat due.
    Frames(1, 1.5);
    engine::World::Get().maximumDeltaTime = cap;
    EXPECT_EQ(r->ticks, 1);
    EXPECT_EQ(ticker->beatIndex, 4);
    EXPECT_FLOAT_EQ(ticker->timePerBeat, 0.5f);
    // A step is a quarter of a beat: 0.5 / 4.
    EXPECT_FLOAT_EQ(ticker->stepLength(), 0.125f);
    Frames(1, 0.4);  // 1.9 s: not past beat 4 at 2.0 s
    EXPECT_EQ(r->ticks, 1);
    // The clock reaches 2.1 s and passes beat 4, which gives the second tick.
    Frames(1, 0.2);
    EXPECT_EQ(r->ticks, 2);
    EXPECT_EQ(ticker->beatIndex, 5);
}

TEST_F(BPMTickTest, ATempoOfZeroOrLessTicksNothingAndLogsOneError) {
    for (int bpm : {0, -60}) {
        errors.clear();
        BPMTick* ticker = Ticker(bpm);
        GameObject* a = GameObject::Create("a");
        auto* r = a->AddComponent<Receiver>();
        ticker->Add(a);
        Frames(3, 0.5);
        // Asks once more by hand. Three frames and this call together may log only one error.
        ticker->TickAll(bpm);
        EXPECT_EQ(r->ticks, 0);
        EXPECT_EQ(errors.size(), 1u) << bpm;
        // Without a usable tempo the length falls back to 0.5 s, which avoids a division by zero
        // and a negative beat.
        EXPECT_FLOAT_EQ(BPMTick::SecondsPerBeat(bpm), 0.5f);
        // Switched off so that this ticker stays out of the next round and its error count.
        ticker->gameObject()->SetActive(false);
    }
    EXPECT_FLOAT_EQ(BPMTick::SecondsPerBeat(60), 1.0f);
}

}  // namespace
