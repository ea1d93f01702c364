// The frame folder's cached state goes with the process reset: what one run read or cached
// is read again by the next, as in a fresh process.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/platform/Application.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/core/ProcessReset.h"
#include "frame/scenes/AlphaLoading.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/core/SceneObjectUtils.h"
#include "frame/ui/UIUtils.h"
#include "support/EngineFixture.h"

namespace {

class FrameResetsTest : public testsupport::EngineTest {};

// The gun in use is read from the store at its first use: after the reset, from the store of
// the next run.
TEST_F(FrameResetsTest, TheGunInUseIsReadAgainAfterTheReset) {
    PlayerProgressStore::SetCurrentGunId("blaster");
    std::string& gun = PlayerProgressStore::currentGunId();
    EXPECT_EQ(gun, "blaster");
    PlayerProgressStore::SetCurrentGunId("cannon");
    EXPECT_EQ(PlayerProgressStore::currentGunId(), "blaster") << "kept after its first read";

    engine::ProcessReset::RunAll();
    EXPECT_EQ(PlayerProgressStore::currentGunId(), "cannon");
    EXPECT_EQ(gun, "cannon") << "a reference taken before the reset stays valid";
}

// The prefab cache of the scene-object helpers: a template cached by one run is loaded
// afresh by the next.
TEST_F(FrameResetsTest, CachedTemplatesAreLoadedAgainAfterTheReset) {
    const testsupport::TempDir assets;
    const auto write = [&](const std::string& name) {
        std::ofstream(assets / "Marker.prefab") << R"({"name": ")" << name << R"(", "components": []})";
    };
    write("first");
    engine::Application::SetStreamingAssetsPath(assets.path());
    engine::GameObject* made = SceneObjectUtils::InstantiateCached("Marker", {}, {});
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name().rfind("first", 0), 0u) << made->name();

    write("second");
    engine::ProcessReset::RunAll();
    engine::Application::SetStreamingAssetsPath(assets.path());
    made = SceneObjectUtils::InstantiateCached("Marker", {}, {});
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name().rfind("second", 0), 0u) << made->name();
}

// The fade hook of the shared UI helpers points at the loading overlay of the run that
// installed it; a fresh process has none until an overlay wakes.
TEST_F(FrameResetsTest, TheOverlaysFadeHookGoesWithTheReset) {
    ASSERT_NE(AlphaLoading::Instance(), nullptr);
    ASSERT_TRUE(UIUtils::fadeLoadingOverlay) << "the overlay installs the hook when it wakes";
    engine::ProcessReset::RunAll();
    EXPECT_FALSE(UIUtils::fadeLoadingOverlay);
}

}  // namespace
