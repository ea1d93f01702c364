// 2D trigger physics: enter, stay and exit once a fixed step, the shapes' overlap rules, and
// the point and ray queries that return every hit.
#include "engine/physics/Physics2D.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/core/Transform.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Runs small scenes of boxes and circles through the 2D trigger system and its queries. Colliders
// made by the helpers carry a recorder that writes owner, event and partner into one shared log; a
// test moves, disables or deactivates an object and compares that log. Clearing the log between
// phases keeps each comparison to a single change. Overlap changes caused by movement need a Step
// to show, while contacts ended by switching something off are logged at once and queries answer
// directly.
class Recorder : public Component, public TriggerReceiver2D {
public:
    // Add dereferences this without a check, so it has to be set as soon as the component is
    // added, before an event can fire.
    std::vector<std::string>* log = nullptr;
    void OnTriggerEnter2D(Collider2D* other) override { Add("enter", other); }
    void OnTriggerStay2D(Collider2D* other) override { Add("stay", other); }
    void OnTriggerExit2D(Collider2D* other) override { Add("exit", other); }

private:
    void Add(const char* what, Collider2D* other) {
        log->push_back(name() + " " + what + " " + (other ? other->name() : std::string("-")));
    }
};

class Physics2DTest : public testsupport::EngineTest {
protected:
    std::vector<std::string> log;

    // The box is centred on pos, so the default size at x 0 spans -0.5 to 0.5.
    BoxCollider2D* Box(const std::string& name, Vector2 pos, Vector2 size = {1, 1}) {
        auto* go = GameObject::Create(name);
        go->transform()->setPosition({pos.x, pos.y, 0});
        auto* box = go->AddComponent<BoxCollider2D>();
        box->size = size;
        go->AddComponent<Recorder>()->log = &log;
        return box;
    }
    // One frame of exactly one fixed step.
    void Step() { Frames(1, 0.02); }
};

TEST_F(Physics2DTest, EnterStayAndExitComeOnceAStepToBothSides) {
    auto* a = Box("a", {0, 0});
    auto* b = Box("b", {5, 0});
    Step();
    EXPECT_TRUE(log.empty());
    // b now spans 0 to 1 and overlaps a by half a unit.
    b->transform()->setPosition({0.5f, 0, 0});
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a enter b", "b enter a"}));
    log.clear();
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a stay b", "b stay a"}));
    log.clear();
    b->transform()->setPosition({5, 0, 0});
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a exit b", "b exit a"}));
    log.clear();
    b->transform()->setPosition({0.9f, 0, 0});
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a enter b", "b enter a"})) << "re-entry enters again";
    log.clear();
    // No Step follows: both exits, a's own included, must be logged inside this call.
    a->setEnabled(false);
    EXPECT_EQ(log, (std::vector<std::string>{"a exit b", "b exit a"})) << "disabling ends the contact at once";
    EXPECT_EQ(Physics2D::contactCount(), 0);
}

TEST_F(Physics2DTest, SharedEdgesDoNotOverlapAndCirclesUseTheirRoundShape) {
    Box("a", {0, 0});
    Box("edge", {1, 0});  // touches a's right edge exactly
    auto circle = [this](const std::string& name, Vector2 at) {
        auto* c = GameObject::Create(name);
        c->transform()->setPosition({at.x, at.y, 0});
        c->AddComponent<CircleCollider2D>()->radius = 0.5f;
        c->AddComponent<Recorder>()->log = &log;
    };
    // The gap of 0.4 is less than the radius of 0.5, so these two overlap. Box a's nearest corner
    // (0.5, 0.5) is about 0.98 away, so it stays out.
    circle("circle", {1.4f, 0.9f});   // 0.4 above the edge box's top
    // The nearest corner is (1.5, -0.5), 0.4 away on both axes, which is about 0.57 and more than
    // the radius.
    circle("round", {1.9f, -0.9f});   // its square overlaps the box's corner, its circle does not
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"edge enter circle", "circle enter edge"}));
}

TEST_F(Physics2DTest, QueriesReturnEveryHitNearestFirst) {
    // The far box is created first, so the order of the hits cannot come from the order of
    // creation.
    Box("far", {5, 0});
    Box("near", {2, 0});
    Box("off", {2, 3});
    auto hits = Physics2D::RaycastAll({0, 0}, {1, 0});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->name(), "near");
    EXPECT_NEAR(hits[0].distance, 1.5f, 1e-5);
    EXPECT_EQ(hits[1].collider->name(), "far");
    // The far box begins at x 4.5, beyond the length of 3, which leaves only the near one.
    EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 3.0f).size(), 1u);

    Box("overlap", {2.2f, 0});
    auto at = Physics2D::OverlapPointAll({2.1f, 0.1f});
    EXPECT_EQ(at.size(), 2u);
    // The ray starts in front of the plane and runs along z, so it crosses z 0 at the same point
    // as the query above.
    auto through = Physics2D::GetRayIntersectionAll({{2.1f, 0.1f, -10}, {0, 0, 1}});
    EXPECT_EQ(through.size(), 2u);
    EXPECT_TRUE(Physics2D::OverlapPointAll({9, 9}).empty());
}

TEST_F(Physics2DTest, InactiveObjectsTakeNoPartAndScaleGrowsTheShape) {
    auto* a = Box("a", {0, 0});
    a->transform()->setLocalScale({3, 3, 1});
    // b spans 0.9 to 1.9, so it meets a only because of the scale; unscaled, a would end at 0.5.
    Box("b", {1.4f, 0});
    Step();
    EXPECT_EQ(log.size(), 2u) << "a spans -1.5..1.5 at scale 3";
    log.clear();
    a->gameObject()->SetActive(false);
    // Only b reports. With its whole object inactive, a's recorder is not called, unlike when just
    // the collider is disabled.
    EXPECT_EQ(log, (std::vector<std::string>{"b exit a"}));
    EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0}).empty());
}

TEST_F(Physics2DTest, PrefabsCarryColliderFields) {
    auto prefab = Prefab::FromJson(nlohmann::json::parse(R"({
        "name": "button",
        "components": [{"type": "BoxCollider2D", "size": [2, 1], "offset": [0.5, 0], "isTrigger": false}],
        "children": [{"name": "ring", "components": [{"type": "CircleCollider2D", "radius": "wrong kind"}]}]
    })"));
    // The text given as the child's radius must not make the whole prefab fail to load.
    ASSERT_TRUE(prefab);
    GameObject* go = Instantiate(*prefab);
    ASSERT_TRUE(go);
    auto* box = go->GetComponent<BoxCollider2D>();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->size, (Vector2{2, 1}));
    EXPECT_EQ(box->offset, (Vector2{0.5f, 0}));
    EXPECT_FALSE(box->isTrigger);
    auto* circle = go->transform()->Find("ring")->gameObject()->GetComponent<CircleCollider2D>();
    ASSERT_TRUE(circle);
    EXPECT_FLOAT_EQ(circle->radius, 0.5f) << "a value of the wrong kind keeps the default";
}

}  // namespace
