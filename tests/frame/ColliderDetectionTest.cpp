// Overlap detection of UI elements by id once a fixed step, physics contacts between detectors,
// and the music-time triggers asked once a frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/BoxCollider2D.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "frame/ColliderDetector.h"
#include "frame/SharedRandom.h"
#include "frame/UIColliderDetector.h"
#include "frame/UIColliderDetectorManager.h"
#include "gameplay/GameController.h"
#include "gameplay/TimeMusicTrigger.h"
#include "gameplay/TimeMusicTriggerManager.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Keeps a count per trigger and, when a log is given, adds the object's name to it, so that the
// order of firing across several triggers can be checked as well.
class CountingTrigger : public DoTrigger {
public:
    std::vector<std::string>* log = nullptr;
    int fired = 0;
    void Trigger() override {
        ++fired;
        if (log) log->push_back(gameObject()->name());
    }
};

class ColliderDetectionTest : public testsupport::EngineTest {
protected:
    std::vector<std::string> log;

    // Builds a detector on a 1 by 1 box. Two of these at the same height overlap while their
    // centres are less than 1 apart. The id is also the object's name, so the log lists detector
    // ids in firing order.
    UIColliderDetector* Detector(const std::string& id, std::vector<std::string> reactsTo, Vector2 at,
                                 bool withTrigger = true) {
        auto* go = GameObject::Create(id);
        go->transform()->setPosition({at.x, at.y, 0});
        go->AddComponent<BoxCollider2D>()->size = {1, 1};
        auto* d = go->AddComponent<UIColliderDetector>();
        d->myID = id;
        d->otherIDs = std::move(reactsTo);
        if (withTrigger) {
            auto* t = go->AddComponent<CountingTrigger>();
            t->log = &log;
            d->triggers.emplace_back(t);
        }
        return d;
    }
    // Only for detectors made with a trigger; one made with withTrigger false has no
    // CountingTrigger to read.
    static int Fired(UIColliderDetector* d) { return d->GetComponent<CountingTrigger>()->fired; }
    // One frame holding exactly one fixed step.
    void Step(int n = 1) { Frames(n, 0.02); }
};

TEST_F(ColliderDetectionTest, MutualDetectorsFireOnceEachInOneStep) {
    auto* a = Detector("a", {"b"}, {0, 0});
    auto* b = Detector("b", {"a"}, {5, 0});
    // The first steps let both detectors start and find their colliders while they are 5 apart.
    // Otherwise the check after the move could fail merely because they were not ready.
    Step(2);
    EXPECT_TRUE(log.empty());
    b->transform()->setPosition({0.5f, 0, 0});
    Step();
    // Both directions fire in the same step, in the order the detectors were created.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    Step(3);
    EXPECT_EQ(log.size(), 2u) << "one firing per contact";
    EXPECT_EQ(Fired(a), 1);
}

TEST_F(ColliderDetectionTest, SharedEdgesDoNotFireAndReentryFiresAgain) {
    auto* a = Detector("a", {"b"}, {0, 0});
    // At a distance of 1, one box ends at 0.5 and the other begins there, so they share an edge
    // with no area in common. At 0.999 they overlap by 0.001, and that is enough.
    auto* b = Detector("b", {}, {1, 0}, false);
    Step(2);
    EXPECT_EQ(Fired(a), 0) << "edges that only touch";
    b->transform()->setPosition({0.999f, 0, 0});
    Step();
    EXPECT_EQ(Fired(a), 1);
    b->transform()->setPosition({3, 0, 0});
    // This step is needed while the boxes are apart, since parting is noticed only in a step.
    // Moving straight from 0.999 to 0.2 would count as one long contact and fire nothing new.
    Step();
    b->transform()->setPosition({0.2f, 0, 0});
    Step();
    EXPECT_EQ(Fired(a), 2);
}

TEST_F(ColliderDetectionTest, OwnIdNeverMatchesAndRelationsAreOneWay) {
    // The first lists its own id and the second an id that nobody has, so neither fires although
    // the boxes overlap by 0.8.
    auto* a = Detector("x", {"x"}, {0, 0});
    auto* b = Detector("y", {"z"}, {0.2f, 0});
    Step(3);
    EXPECT_EQ(Fired(a), 0);
    EXPECT_EQ(Fired(b), 0);
}

TEST_F(ColliderDetectionTest, ADetectorIsNotTestedBeforeItsColliderIsKnown) {
    UIColliderDetectorManager::Instance();
    Step(2);  // the manager has started
    auto* a = Detector("a", {"b"}, {0, 0});
    Detector("b", {}, {0.2f, 0}, false);
    // Detectors are in the manager's list as soon as they are added, before any frame has run.
    // Being listed is therefore not enough to be tested; the collider must be known too.
    ASSERT_EQ(UIColliderDetectorManager::Instance()->detectors.size(), 2u);
    Step();  // the fixed step runs before the detectors start
    EXPECT_EQ(Fired(a), 0);
    EXPECT_TRUE(a->boxCollider) << "found when it started";
    Step();
    EXPECT_EQ(Fired(a), 1);
}

TEST_F(ColliderDetectionTest, ReEnabledWhileStillOverlappingWaitsForTheElementsToPart) {
    auto* a = Detector("a", {"b"}, {0, 0});
    auto* b = Detector("b", {}, {0.2f, 0}, false);
    Step(2);
    EXPECT_EQ(Fired(a), 1);
    a->setEnabled(false);
    // Disabling takes the detector off the list at once, and enabling it puts it back.
    EXPECT_EQ(UIColliderDetectorManager::Instance()->detectors.size(), 1u);
    a->setEnabled(true);
    Step(2);
    // Coming back does not count as a new contact while the other box is still in place. The count
    // rises only after a step spent apart and another one overlapping.
    EXPECT_EQ(Fired(a), 1);
    b->transform()->setPosition({4, 0, 0});
    Step();
    b->transform()->setPosition({0.2f, 0, 0});
    Step();
    EXPECT_EQ(Fired(a), 2);
}

TEST_F(ColliderDetectionTest, PhysicsDetectorsFireOnContactBeginWithAMatchingId) {
    // Differs from Detector above in using ColliderDetector, which is told of contacts by physics,
    // and in leaving the box at its default size.
    auto make = [this](const std::string& id, std::vector<std::string> reactsTo, Vector2 at) {
        auto* go = GameObject::Create(id);
        go->transform()->setPosition({at.x, at.y, 0});
        go->AddComponent<BoxCollider2D>();
        auto* d = go->AddComponent<ColliderDetector>();
        d->myID = id;
        d->otherIDs = std::move(reactsTo);
        auto* t = go->AddComponent<CountingTrigger>();
        t->log = &log;
        d->triggers.emplace_back(t);
        return d;
    };
    auto* ball = make("ball", {"wall"}, {0, 0});
    auto* wall = make("wall", {"goal"}, {5, 0});
    Step();
    wall->transform()->setPosition({0.5f, 0, 0});
    // The contact begins in the first of these steps and goes on in the others, so a single entry
    // in the log shows that only the beginning fires.
    Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"ball"})) << "the wall reacts to goals only; staying fires nothing";
    wall->transform()->setPosition({5, 0, 0});
    Step();
    EXPECT_EQ(log.size(), 1u) << "an ending contact fires nothing";

    // Calls the handler directly with the wall's collider, as no 3D contact takes place here. The
    // id is found through the collider that is passed in.
    ball->OnTriggerEnter(wall->GetComponent<BoxCollider2D>());
    EXPECT_EQ(log.size(), 2u) << "the 3D contact fires the same way";
    // The ball's own collider carries the id "ball", which is not among the ids it reacts to.
    ball->OnTriggerEnter(ball->GetComponent<BoxCollider2D>());
    EXPECT_EQ(log.size(), 2u);
}

// ------------------------------------------------------------------ music-time triggers

class ClockController : public GameController {
public:
    float now = 0;
    // Replaces the play time with a number set by hand, so the moments around a trigger's time can
    // be hit exactly.
    float GetCurrentTimePlay() const override { return now; }
};

class TimeMusicTriggerTest : public ColliderDetectionTest {
protected:
    // Each counting trigger sits on its own object, named t0, t1 and so on, so the log shows the
    // order in which the list was run.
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
    // The manager has to come before the trigger, because a trigger signs up when it is enabled
    // and one enabled earlier is not asked.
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
    // The time is still past 10, but isTriggered is already set, so the list does not run again.
    controller->now = 20;
    Frames(3);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_TRUE(trigger->isTriggered);
}

TEST_F(TimeMusicTriggerTest, TriggersEnabledBeforeTheManagerAreNotAsked) {
    TimeMusicTrigger* early = MakeTrigger(1, 1);
    GameObject::Create("manager")->AddComponent<TimeMusicTriggerManager>();
    // A play time of 5 is well past the trigger's 1, so the flag staying false can only mean that
    // it was not asked.
    GameObject::Create("game")->AddComponent<ClockController>()->now = 5;
    Frames(3);
    EXPECT_FALSE(early->isTriggered);
    // Switching the object off and on enables the trigger again, this time with a manager there to
    // take it.
    early->gameObject()->SetActive(false);
    early->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_TRUE(early->isTriggered);
}

TEST_F(TimeMusicTriggerTest, RandomCountIsLoweredToTheListAndTheDebugCheckReArms) {
    SharedRandom::SetSeed(3);
    TimeMusicTrigger* t = MakeTrigger(2, 2);
    // Asks for 3 out of a list of 2. The count is lowered to 2 and written back to the field, and
    // both triggers fire, so the result does not hang on the seed.
    t->numTriggerRandom = 3;
    t->CheckAndTrigger(3);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(t->numTriggerRandom, 2);
    t->CheckAndTrigger(1);
    EXPECT_TRUE(t->isTriggered) << "the plain check never re-arms";
    // Given a time before timeTrigger, the debug check clears the flag, so the next call at 2.5
    // fires both triggers a second time and the log grows from 2 to 4.
    t->DebugCheckAndTrigger(1);
    EXPECT_FALSE(t->isTriggered);
    t->DebugCheckAndTrigger(2.5f);
    EXPECT_EQ(log.size(), 4u);
}

}  // namespace
