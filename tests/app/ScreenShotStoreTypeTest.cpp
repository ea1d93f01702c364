// The empty scene component templates and scenes may carry.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/GameRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Prefab.h"
#include "frame/ui/ScreenShotStore2.h"
#include "support/EngineFixture.h"

namespace {

using nlohmann::json;

class ScreenShotStoreTypeTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        app::RegisterAllTypes();
    }
};

// Known by name, made by a template (a field written under it is not read), copied with its
// object, and left alone by the frames.
TEST_F(ScreenShotStoreTypeTest, ATemplateCarriesItAndItsCopyDoesToo) {
    ASSERT_NE(engine::ComponentRegistry::Find("ScreenShotStore2"), nullptr);
    const json root = {{"name", "Shots"},
                       {"components", json::array({{{"type", "ScreenShotStore2"}, {"unused", 3}}})},
                       {"children", json::array({{{"name", "Inner"},
                                                  {"components", json::array({{{"type", "ScreenShotStore2"}}})},
                                                  {"children", json::array()}}})}};
    engine::GameObject* made = engine::Instantiate(*engine::Prefab::FromJson(root, "Prefabs/Shots"));
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made->GetComponent<ScreenShotStore2>(), nullptr);
    EXPECT_EQ(made->GetComponentsInChildren<ScreenShotStore2>(true).size(), 2u);
    Frames(3);
    engine::GameObject* copy = engine::Instantiate(made);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->GetComponent<ScreenShotStore2>(), nullptr);
    EXPECT_EQ(copy->GetComponentsInChildren<ScreenShotStore2>(true).size(), 2u);
    EXPECT_TRUE(copy->activeSelf());
}

}  // namespace
