// The checked registrations of the feature folders: a scene name or a component type taken a
// second time is refused with an error naming it and both folders, the first registration
// stays, and the process reset takes the scenes away so the folders can register again.
#include "engine/core/FeatureRegistry.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineFixture.h"

namespace {

using engine::FeatureRegistry;
using engine::LogCapture;
using engine::LogLevel;
using engine::SceneManager;

// Only the registered loader changes level from 0, so a made object with another value proves that
// the loader ran.
struct Gauge : engine::Component {
    int level = 0;
};
// Differs from Gauge only as a type, so the clash on a shared name can be tried apart from the
// clash on a shared type.
struct OtherGauge : engine::Component {};

class FeatureRegistryTest : public testsupport::EngineTest {};

TEST_F(FeatureRegistryTest, ASceneNameTakenTwiceIsRefusedNamingItAndBothFoldersAndTheFirstBuilderStays) {
    // Both builders append here by reference, so the text shows which of them ran and how often.
    std::string built;
    ASSERT_TRUE(FeatureRegistry::Begin("lower"));
    EXPECT_TRUE(FeatureRegistry::Scene("Arena", [&](const engine::Scene&) { built += "lower "; }));
    LogCapture log;
    ASSERT_TRUE(FeatureRegistry::Begin("upper"));
    EXPECT_FALSE(FeatureRegistry::Scene("Arena", [&](const engine::Scene&) { built += "upper "; }));
    EXPECT_FALSE(FeatureRegistry::Scene("Empty", nullptr));

    // One error for the second 'Arena' and one for 'Empty', whose builder is null; capturing began
    // after the first, accepted registration.
    ASSERT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene 'Arena' is registered twice: by lower and again by upper"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene 'Empty' is registered by upper without a builder"));
    ASSERT_EQ(FeatureRegistry::Problems().size(), 2u);
    EXPECT_FALSE(SceneManager::HasScene("Empty"));
    SceneManager::LoadScene("Arena");
    Frames(1);
    // The exact text also rules out a second run of the first builder, or the refused one running
    // after it.
    EXPECT_EQ(built, "lower ");
}

TEST_F(FeatureRegistryTest, AComponentTypeOrTypeNameTakenTwiceIsRefusedAndTheFirstLoaderStays) {
    // A function static is initialised once per process, so a repeat of this test within one
    // process does not make the first registration again and keeps its result.
    static const bool first = [] {
        FeatureRegistry::Begin("lower");
        return FeatureRegistry::Component<Gauge>(
            "FeatureRegistryTestGauge", [](Gauge& g, const nlohmann::json& j, engine::PrefabContext&) {
                // An absent "level" gives 0, the same as the field's default.
                g.level = j.value("level", 0);
            });
    }();
    EXPECT_TRUE(first);
    LogCapture log;
    FeatureRegistry::Begin("upper");
    // The same type again, under its own name and under another one; another type under its name.
    EXPECT_FALSE(FeatureRegistry::Component<Gauge>("FeatureRegistryTestGauge"));
    // A new name does not help a type that already has a loader: the error quotes the name it was
    // first registered under.
    EXPECT_FALSE(FeatureRegistry::Component<Gauge>("FeatureRegistryTestGauge2"));
    EXPECT_FALSE(FeatureRegistry::Component<OtherGauge>("FeatureRegistryTestGauge"));
    ASSERT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Component type 'FeatureRegistryTestGauge' has its field loader "
                                              "registered twice: by lower and again by upper"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Component type 'FeatureRegistryTestGauge2' has its field loader "
                                              "registered twice: by lower (as 'FeatureRegistryTestGauge')"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Component type name 'FeatureRegistryTestGauge' is registered twice, "
                                              "for two different types: by lower and again by upper"));
    // A refused registration leaves nothing behind, neither the new name nor the new type.
    EXPECT_EQ(engine::ComponentRegistry::Find("FeatureRegistryTestGauge2"), nullptr);
    EXPECT_EQ(engine::ComponentRegistry::Find(typeid(OtherGauge)), nullptr);

    // The first loader still reads the templates.
    const auto prefab = engine::Prefab::FromJson(nlohmann::json::parse(
        R"({ "name": "g", "components": [ { "type": "FeatureRegistryTestGauge", "level": 4 } ] })"));
    engine::GameObject* made = engine::Instantiate(*prefab);
    ASSERT_TRUE(made && made->GetComponent<Gauge>());
    // The refused registrations brought no loader, so had one of them replaced the first, level
    // would still be 0 here instead of the template's 4.
    EXPECT_EQ(made->GetComponent<Gauge>()->level, 4);
}

TEST_F(FeatureRegistryTest, TheResetTakesTheScenesAwayAndOpensTheSectionsAgain) {
    ASSERT_TRUE(FeatureRegistry::Begin("menus"));
    EXPECT_FALSE(FeatureRegistry::Begin("menus")) << "a section opens once until the reset";
    ASSERT_TRUE(FeatureRegistry::Scene("Lobby", [](const engine::Scene&) {}));
    // The duplicate puts an entry in Problems, so that finding the list empty after the reset
    // means something.
    EXPECT_FALSE(FeatureRegistry::Scene("Lobby", [](const engine::Scene&) {}));
    ASSERT_FALSE(FeatureRegistry::Problems().empty());

    engine::ProcessReset::RunAll();
    EXPECT_FALSE(SceneManager::HasScene("Lobby"));
    EXPECT_TRUE(FeatureRegistry::Problems().empty());
    EXPECT_TRUE(FeatureRegistry::Begin("menus"));
    // Captured from here on, the same scene name must register without an error, which shows that
    // the reset forgot the name as well as the builder.
    LogCapture log;
    EXPECT_TRUE(FeatureRegistry::Scene("Lobby", [](const engine::Scene&) {}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_TRUE(SceneManager::HasScene("Lobby"));
}

}  // namespace
