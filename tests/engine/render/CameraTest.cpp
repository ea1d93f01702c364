// Camera conversions between screen pixels and world points, and rays through screen points.
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/core/Transform.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class CameraTest : public testsupport::EngineTest {};

TEST_F(CameraTest, ScreenCornersMapToTheEdgesOfTheView) {
    Screen::SetSize(1080, 1920);
    auto* go = GameObject::Create("cam");
    go->transform()->setPosition({2, 1, -10});
    auto* cam = go->AddComponent<Camera>();
    cam->orthographicSize = 5;
    // orthographicSize is half the height of the view in world units, and the width follows from
    // the screen's shape: 5 * 1080 / 1920 = 2.8125.
    const float halfW = 5.0f * 1080 / 1920;
    struct Case {
        Vector3 screen, world;
    };
    // Screen (0, 0) is the bottom left, and screen z is the distance in front of the camera. With
    // the camera at (2, 1, -10), z 10 lands on world z 0, and the bottom edge is 1 - 5 = -4.
    const Case cases[] = {
        {{0, 0, 10}, {2 - halfW, -4, 0}},
        {{1080, 1920, 10}, {2 + halfW, 6, 0}},
        {{540, 960, 0}, {2, 1, -10}},
    };
    for (const Case& c : cases) {
        const Vector3 w = cam->ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-4);
        EXPECT_NEAR(w.y, c.world.y, 1e-4);
        EXPECT_NEAR(w.z, c.world.z, 1e-4);
        const Vector3 back = cam->WorldToScreenPoint(w);
        // A world unit covers 1920 / 10 = 192 pixels here, so rounding errors grow on the way back
        // and the tolerance is wider.
        EXPECT_NEAR(back.x, c.screen.x, 1e-2);
        EXPECT_NEAR(back.y, c.screen.y, 1e-2);
    }
    // An orthographic ray starts at the pixel's own world point and keeps the camera's forward
    // direction, even from a corner.
    const Ray ray = cam->ScreenPointToRay({1080, 0, 0});
    EXPECT_NEAR(ray.origin.x, 2 + halfW, 1e-4);
    EXPECT_NEAR(ray.origin.y, -4, 1e-4);
    EXPECT_EQ(ray.direction, (Vector3{0, 0, 1}));
}

}  // namespace

namespace {

// The main camera is the first enabled camera on an active object, in creation order; every
// change to which one that is shows on the next ask, without a frame in between.
TEST_F(CameraTest, TheMainCameraFollowsEveryChangeAtOnce) {
    EXPECT_EQ(Camera::main(), nullptr);
    // The holder is created before the other objects, so a camera added to it later still comes
    // first: the order goes by object, not by component.
    auto* holder = GameObject::Create("holder");
    auto* parent = GameObject::Create("parent");
    auto* firstGo = GameObject::Create("first");
    firstGo->transform()->SetParent(parent->transform());
    auto* first = firstGo->AddComponent<Camera>();
    auto* second = GameObject::Create("second")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), first);

    Camera* late = nullptr;
    // `expected` points to a variable rather than holding a camera, because `late` is still null
    // when the table is built and is set by a step.
    struct Step {
        const char* what;
        std::function<void()> change;
        Camera* const* expected;
    };
    Camera* const none = nullptr;
    const Step steps[] = {
        {"first disabled", [&] { first->setEnabled(false); }, &second},
        {"first enabled again", [&] { first->setEnabled(true); }, &first},
        {"its parent made inactive", [&] { parent->SetActive(false); }, &second},
        {"its parent active again", [&] { parent->SetActive(true); }, &first},
        {"a camera put on an earlier object", [&] { late = holder->AddComponent<Camera>(); }, &late},
        {"that camera destroyed at once", [&] { Object::DestroyImmediate(late); }, &first},
        {"first's object destroyed at once", [&] { Object::DestroyImmediate(firstGo); }, &second},
        {"second disabled", [&] { second->setEnabled(false); }, &none},
    };
    // Each step starts from the state the one before it left, so the steps cannot be reordered on
    // their own.
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(Camera::main(), *step.expected) << step.what;
    }
}

}  // namespace
