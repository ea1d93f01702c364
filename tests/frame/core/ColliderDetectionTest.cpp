// Overlap detection of UI elements by id once a fixed step and physics contacts between
// detectors. (The music-time triggers are tested in gameplay.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "frame/core/ColliderDetector.h"
#include "frame/ui/UIColliderDetector.h"
#include "frame/ui/UIColliderDetectorManager.h"
#include "support/CountingTrigger.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using testsupport::CountingTrigger;

class ColliderDetectionTest : public testsupport::EngineTest {
protected:
    std::vector<std::string> log;

    // Builds a unit box centred on the given point, so two of them on one line overlap when their
    // centres are less than 1 apart. Without a trigger the element can only be detected by others,
    // and Fired() must not be called on it, because that reads the trigger unchecked.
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
    static int Fired(UIColliderDetector* d) { return d->GetComponent<CountingTrigger>()->fired; }
    // One frame holding exactly one fixed step.
    void Step(int n = 1) { Frames(n, 0.02); }
};

TEST_F(ColliderDetectionTest, MutualDetectorsFireOnceEachInOneStep) {
    auto* a = Detector("a", {"b"}, {0, 0});
    auto* b = Detector("b", {"a"}, {5, 0});
    // Two steps, because detectors are not tested until they have started, which happens after the
    // first fixed step.
    Step(2);
    EXPECT_TRUE(log.empty());
    b->transform()->setPosition({0.5f, 0, 0});
    Step();
    // Both fire in the same step, in the order in which they were created.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    Step(3);
    EXPECT_EQ(log.size(), 2u) << "one firing per contact";
    EXPECT_EQ(Fired(a), 1);
}

TEST_F(ColliderDetectionTest, SharedEdgesDoNotFireAndReentryFiresAgain) {
    auto* a = Detector("a", {"b"}, {0, 0});
    auto* b = Detector("b", {}, {1, 0}, false);
    Step(2);
    EXPECT_EQ(Fired(a), 0) << "edges that only touch";
    // At a distance of 1 the edges meet at 0.5 and do not count. At 0.999 the boxes share a strip
    // 0.001 wide, which is enough.
    b->transform()->setPosition({0.999f, 0, 0});
    Step();
    EXPECT_EQ(Fired(a), 1);
    // Moving apart for one step ends the contact, so the overlap at 0.2 counts as a new one.
    b->transform()->setPosition({3, 0, 0});
    Step();
    b->transform()->setPosition({0.2f, 0, 0});
    Step();
    EXPECT_EQ(Fired(a), 2);
}

TEST_F(ColliderDetectionTest, OwnIdNeverMatchesAndRelationsAreOneWay) {
    // The boxes overlap by 0.8, so only the ids can prevent a firing: one lists just itself and
    // the other an id that nobody has.
    auto* a = Detector("x", {"x"}, {0, 0});
    auto* b = Detector("y", {"z"}, {0.2f, 0});
    Step(3);
    EXPECT_EQ(Fired(a), 0);
    EXPECT_EQ(Fired(b), 0);
}

TEST_F(ColliderDetectionTest, ADetectorIsNotTestedBeforeItsColliderIsKnown) {
    UIColliderDetectorManager::Instance();
    // Starting the manager beforehand leaves the detectors' own start as the only reason for the
    // missing first firing.
    Step(2);  // the manager has started
    auto* a = Detector("a", {"b"}, {0, 0});
    Detector("b", {}, {0.2f, 0}, false);
    // Detectors are listed as soon as they are added, before their collider is known, so the
    // manager has to cope with entries that lack one.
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
    // Disabling removes the detector from the list, yet the contact that already fired is still
    // remembered: the count stays at 1 after enabling, until the boxes have been apart for a step.
    a->setEnabled(false);
    EXPECT_EQ(UIColliderDetectorManager::Instance()->detectors.size(), 1u);
    a->setEnabled(true);
    Step(2);
    EXPECT_EQ(Fired(a), 1);
    b->transform()->setPosition({4, 0, 0});
    Step();
    b->transform()->setPosition({0.2f, 0, 0});
    Step();
    EXPECT_EQ(Fired(a), 2);
}

TEST_F(ColliderDetectionTest, PhysicsDetectorsFireOnContactBeginWithAMatchingId) {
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
    Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"ball"})) << "the wall reacts to goals only; staying fires nothing";
    // Separating them ends the contact. The log has to stay at one entry, as only the beginning of
    // a contact fires.
    wall->transform()->setPosition({5, 0, 0});
    Step();
    EXPECT_EQ(log.size(), 1u) << "an ending contact fires nothing";

    // The handler is called directly, so no 3D physics is needed. The second call passes the
    // ball's own collider, whose id is not among those it reacts to.
    ball->OnTriggerEnter(wall->GetComponent<BoxCollider2D>());
    EXPECT_EQ(log.size(), 2u) << "the 3D contact fires the same way";
    ball->OnTriggerEnter(ball->GetComponent<BoxCollider2D>());
    EXPECT_EQ(log.size(), 2u);
}

}  // namespace
