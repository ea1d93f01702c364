// 3D physics through Bullet: ray casts and sphere overlaps honour layer masks, scale and
// distance; trigger contacts enter and exit once; rigid bodies switch between kinematic and
// dynamic and move by the fixed step only, whatever the frame rate.
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletBackend.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Recorder : public Component, public TriggerReceiver {
public:
    std::vector<std::string>* log = nullptr;
    void OnTriggerEnter(Collider* other) override { Add("enter", other); }
    void OnTriggerExit(Collider* other) override { Add("exit", other); }

private:
    void Add(const char* what, Collider* other) {
        log->push_back(name() + " " + what + " " + (other ? other->name() : std::string("-")));
    }
};

class PhysicsTest : public testsupport::EngineTest {
protected:
    std::vector<std::string> log;

    BoxCollider* Box(const std::string& name, Vector3 pos, Vector3 size, int layer = 0) {
        auto* go = GameObject::Create(name);
        go->layer = layer;
        go->transform()->setPosition(pos);
        auto* box = go->AddComponent<BoxCollider>();
        box->size = size;
        return box;
    }
    SphereCollider* Ball(const std::string& name, Vector3 pos, float radius, bool trigger = false) {
        auto* go = GameObject::Create(name);
        go->transform()->setPosition(pos);
        auto* sphere = go->AddComponent<SphereCollider>();
        sphere->radius = radius;
        sphere->isTrigger = trigger;
        return sphere;
    }
    void Listen(Component* c) { c->gameObject()->AddComponent<Recorder>()->log = &log; }
};

TEST_F(PhysicsTest, RayFindsTheNearestColliderOnTheMasksLayersWithinItsLength) {
    const int ground = LayerMask::NameToLayer("Ground");
    const int plates = LayerMask::NameToLayer("Platform");
    Box("Near", {0, 0, 5}, {2, 2, 2}, plates);
    Box("Far", {0, 0, 10}, {2, 2, 2}, ground);
    struct Case {
        int mask;
        float length;
        const char* hit;  // nullptr: no hit
        float distance;
    };
    const Case cases[] = {
        {Physics::AllLayers, 100, "Near", 4},
        {LayerMask::GetMask({"Ground"}), 100, "Far", 9},
        {LayerMask::GetMask({"Ground"}), 8, nullptr, 0},
        {LayerMask::GetMask({"Platform"}), 3.9f, nullptr, 0},
        {LayerMask::GetMask({"UI"}), 100, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mask) + " " + std::to_string(c.length));
        RaycastHit hit;
        const bool found = Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit, c.length, c.mask);
        ASSERT_EQ(found, c.hit != nullptr);
        if (!c.hit) continue;
        EXPECT_EQ(hit.collider->name(), c.hit);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
    }
}

TEST_F(PhysicsTest, RayFollowsAColliderMovedScaledOrSwitchedOff) {
    BoxCollider* box = Box("Box", {0, 0, 5}, {1, 1, 1});
    RaycastHit hit;
    box->transform()->setPosition({3, 0, 5});
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit));
    // Scaled six times wide it reaches back over the ray.
    box->transform()->setLocalScale({7, 1, 1});
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    // Standing still it answers alike; a new size, a new centre or a turn is seen at once.
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    // (A size changed after the shape was made shows through its scaling, margin and all.)
    box->size = {1, 1, 3};
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_NEAR(hit.distance, 3.5f, 0.02f);
    box->center = {0, 0, 1};
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 0.02f);
    box->transform()->setRotation(Quaternion::Euler(0, 90, 0));
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit)) << "turned, it lies along the ray's side";
    box->transform()->setRotation(Quaternion::identity());
    box->gameObject()->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit));
    box->gameObject()->SetActive(true);
    box->setEnabled(false);
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit));
}

TEST_F(PhysicsTest, SphereOverlapCountsTouchingAndHonoursTheMask) {
    const int plates = LayerMask::NameToLayer("Platform");
    // Top face at y 0, x from -1 to 1.
    Box("Plate", {0, -0.1f, 0}, {2, 0.2f, 2}, plates);
    struct Case {
        Vector3 centre;
        int mask;
        bool overlaps;
    };
    const Case cases[] = {
        {{0, 0.3f, 0}, Physics::AllLayers, true},
        {{0, 0.49f, 0}, LayerMask::GetMask({"Platform"}), true},
        {{0, 0.52f, 0}, Physics::AllLayers, false},
        {{1.45f, 0.0f, 0}, Physics::AllLayers, true},
        {{1.55f, 0.0f, 0}, Physics::AllLayers, false},
        {{0, 0.3f, 0}, LayerMask::GetMask({"Ground"}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.centre.x) + "," + std::to_string(c.centre.y));
        EXPECT_EQ(Physics::CheckSphere(c.centre, 0.5f, c.mask), c.overlaps);
    }
}

TEST_F(PhysicsTest, TriggerContactsEnterOnceAndExitWhenApartOrGone) {
    SphereCollider* star = Ball("Star", {0, 0, 5}, 0.5f, true);
    SphereCollider* ball = Ball("Ball", {0, 0, 0}, 0.5f);
    Listen(star);
    Listen(ball);
    Frames(3);
    EXPECT_TRUE(log.empty());
    ball->transform()->setPosition({0, 0, 4.5f});
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"Star enter Ball", "Ball enter Star"}));
    EXPECT_EQ(Physics::contactCount(), 1);
    log.clear();
    ball->transform()->setPosition({0, 0, 8});
    Frames(2);  // a frame of 1/60 s may hold no fixed step
    EXPECT_EQ(log, (std::vector<std::string>{"Star exit Ball", "Ball exit Star"}));
    log.clear();
    ball->transform()->setPosition({0, 0, 5});
    Frames(2);  // a frame of 1/60 s may hold no fixed step
    ball->gameObject()->SetActive(false);
    Frames(2);  // a frame of 1/60 s may hold no fixed step
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[2], "Star exit Ball");
    // Two colliders that are not triggers only touch.
    log.clear();
    star->isTrigger = false;
    ball->gameObject()->SetActive(true);
    Frames(2);
    EXPECT_TRUE(log.empty());
}

TEST_F(PhysicsTest, KinematicBodiesStayPutDynamicOnesFlyByTheFixedStepAtAnyFrameRate) {
    auto fly = [&](double frameDelta) {
        SphereCollider* sphere = Ball("Flyer", {0, 10, 0}, 0.5f);
        auto* body = sphere->gameObject()->AddComponent<Rigidbody>();
        EXPECT_TRUE(body->isKinematic());
        RunFor(0.5, frameDelta);
        EXPECT_EQ(sphere->transform()->position(), (Vector3{0, 10, 0}));
        body->setVelocity({0, 0, 6});
        body->setKinematic(false);
        RunFor(1.0, frameDelta);
        const Vector3 at = sphere->transform()->position();
        body->setKinematic(true);
        RunFor(0.5, frameDelta);
        EXPECT_EQ(sphere->transform()->position(), at) << "kinematic again: it stays where it is";
        Object::Destroy(sphere->gameObject());
        Frames(1);
        return at;
    };
    const Vector3 at60 = fly(1.0 / 60.0);
    // Forward at 6 per second, falling under gravity.
    EXPECT_NEAR(at60.z, 6.0f, 0.2f);
    EXPECT_LT(at60.y, 10.0f - 0.5f * 9.81f * 0.8f);
    const Vector3 at30 = fly(1.0 / 30.0);
    const Vector3 at240 = fly(1.0 / 240.0);
    EXPECT_EQ(at30, at60);
    EXPECT_EQ(at240, at60);
}

TEST_F(PhysicsTest, ADynamicBodyLandsOnAColliderAndIgnoresItsOwn) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    SphereCollider* sphere = Ball("Ball", {0, 3, 0}, 0.5f);
    auto* body = sphere->gameObject()->AddComponent<Rigidbody>();
    body->setKinematic(false);
    RunFor(3.0);
    EXPECT_NEAR(sphere->transform()->position().y, 0.5f, 0.1f) << "resting on the floor";
}

}  // namespace

// Bullet is reached through a module opened at the first 3D collider; a module that is missing,
// or a shared object that is not the module, is named in the error, and the next path is tried.
TEST(BulletModuleTest, TheModuleOpensAndAMissingOrForeignOneIsNamed) {
    ASSERT_NE(bullet::Get(), nullptr) << bullet::loadError();
    EXPECT_EQ(bullet::loadError(), "");

    std::string error;
    EXPECT_EQ(bullet::OpenModule({"/nonexistent/libfourlane_bullet.so"}, error), nullptr);
    EXPECT_EQ(error.rfind("3D physics needs the Bullet module: ", 0), 0u) << error;
    EXPECT_NE(error.find("/nonexistent/libfourlane_bullet.so"), std::string::npos) << error;

    error.clear();
    EXPECT_EQ(bullet::OpenModule({"libm.so.6", "/nonexistent/other.so"}, error), nullptr);
    EXPECT_NE(error.find("fourlane_bullet_backend"), std::string::npos) << error;
    EXPECT_EQ(error.find("other.so"), std::string::npos) << "the first failure is the one named: " << error;
}
