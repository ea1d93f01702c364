// The music-time triggers: asked once a frame by their manager, each fires its list once
// after its moment of the music.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "frame/core/DoTrigger.h"
#include "frame/core/SharedRandom.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/TimeMusicTrigger.h"
#include "gameplay/TimeMusicTriggerManager.h"
#include "support/CountingTrigger.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using testsupport::CountingTrigger;

// Replaces the controller's music time with a number the tests set, so triggers can be checked at
// exact moments. A TimeMusicTriggerManager asks the triggers that were enabled after it, once a
// frame, and those whose moment has passed fire their lists. The CountingTrigger targets write to
// one shared log, which shows what fired and in which order. The last test calls a trigger
// directly, with no manager or controller.
class ClockController : public GameController {
public:
    float now = 0;
    float GetCurrentTimePlay() const override { return now; }
};

class TimeMusicTriggerTest : public testsupport::EngineTest {
protected:
    std::vector<std::string> log;

    // Names the targets t0, t1 and so on, so the log tells them apart. They hold a pointer to the
    // fixture's log, which therefore has to outlive them.
    TimeMusicTrigger* MakeTrigger(float at, int triggers) {
        auto* go = GameObject::Create("timed");
        auto* t = go->AddComponent<TimeMusicTrigger>();
        t->timeTrigger = at;
        for (int i = 0; i < triggers; ++i) {
            auto* c = GameObject::Create("t" + std::to_string(i))->AddComponent<CountingTrigger>();
            c->log = &log;
            t->listTrigger.emplace_back(c);
        }
        return t;
    }
};

TEST_F(TimeMusicTriggerTest, FiresOnlyAfterItsTimeOnceAndNeverWithoutAGameController) {
    // Created before the trigger on purpose: a trigger enabled earlier would not be asked.
    GameObject::Create("manager")->AddComponent<TimeMusicTriggerManager>();
    TimeMusicTrigger* trigger = MakeTrigger(10, 2);
    Frames(5);
    EXPECT_TRUE(log.empty()) << "no game controller";
    auto* controller = GameObject::Create("game")->AddComponent<ClockController>();
    controller->now = 10;
    Frames(2);
    EXPECT_TRUE(log.empty()) << "exactly 10 is not after 10";
    controller->now = 10.01f;
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"t0", "t1"}));
    controller->now = 20;
    Frames(3);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_TRUE(trigger->isTriggered);
}

TEST_F(TimeMusicTriggerTest, TriggersEnabledBeforeTheManagerAreNotAsked) {
    TimeMusicTrigger* early = MakeTrigger(1, 1);
    GameObject::Create("manager")->AddComponent<TimeMusicTriggerManager>();
    GameObject::Create("game")->AddComponent<ClockController>()->now = 5;
    Frames(3);
    EXPECT_FALSE(early->isTriggered);
    // Switching the object off and on enables the trigger again, this time with a manager present
    // to take it in.
    early->gameObject()->SetActive(false);
    early->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_TRUE(early->isTriggered);
}

TEST_F(TimeMusicTriggerTest, RandomCountIsLoweredToTheListAndTheDebugCheckReArms) {
    SharedRandom::SetSeed(3);
    TimeMusicTrigger* t = MakeTrigger(2, 2);
    t->numTriggerRandom = 3;
    // Asks for three random targets out of two: the count is lowered to 2 and both fire.
    t->CheckAndTrigger(3);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(t->numTriggerRandom, 2);
    t->CheckAndTrigger(1);
    EXPECT_TRUE(t->isTriggered) << "the plain check never re-arms";
    // A time before the trigger's 2 seconds clears the flag without firing, so 2.5 fires both
    // targets again and the log grows from 2 to 4.
    t->DebugCheckAndTrigger(1);
    EXPECT_FALSE(t->isTriggered);
    t->DebugCheckAndTrigger(2.5f);
    EXPECT_EQ(log.size(), 4u);
}

}  // namespace
