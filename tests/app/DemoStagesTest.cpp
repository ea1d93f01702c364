// The packaged demo stages as templates: every reference their components hold finds its object.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "gameplay/screens/Dialog.h"
#include "support/EngineFixture.h"

namespace {

// Runs one test per song id: it loads the prefab "maps/" plus that id, instantiates it and fails
// on whatever warning or error was logged on the way. The types are registered in SetUp, after the
// base fixture's own set-up and before a stage is loaded.
class DemoStagesTest : public testsupport::EngineTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        app::RegisterAllTypes();
    }
};

TEST_P(DemoStagesTest, EveryReferenceOfTheStageFindsItsObject) {
    const std::string id = GetParam();
    // Created before the load, so messages from loading count as well as those from instantiating.
    engine::LogCapture log;
    const std::shared_ptr<engine::Prefab> stage = engine::Resources::TryLoad<engine::Prefab>("maps/" + id);
    ASSERT_TRUE(stage);
    engine::GameObject* made = engine::Instantiate(*stage);
    ASSERT_NE(made, nullptr);
    for (const std::string& line : log.Texts(engine::LogLevel::Warning)) ADD_FAILURE() << line;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    // A stage that opens with a dialogue shows both portraits and the typed line.
    for (Dialog* dialog : made->GetComponentsInChildren<Dialog>(true)) {
        EXPECT_TRUE(dialog->opPlayer) << id;
        EXPECT_TRUE(dialog->myPlayer) << id;
        EXPECT_TRUE(dialog->dialogText) << id;
    }
}

// The lambda ends each test's name with the song id, as in ".../tutorial", so ids must be unique
// and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Songs, DemoStagesTest,
                         ::testing::Values("tutorial", "sunrise", "pulse", "drift", "echo", "finale"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
