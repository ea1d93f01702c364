#pragma once
// Base of the remote configuration tests: the engine fixture with the settings at their
// defaults, the configuration service reset and no development mode, before and after each test.
#include <fstream>
#include <string>

#include "engine/platform/Application.h"
#include "frame/core/GameSettings.h"
#include "services/RemoteConfigService.h"
#include "support/EngineFixture.h"

namespace remoteconfigtest {

class RemoteConfigFixture : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameSettings::ResetToDefaults();
        RemoteConfigService::Reset();
    }
    void TearDown() override {
        engine::Application::SetEditorForTests(false);
        RemoteConfigService::Reset();
        GameSettings::ResetToDefaults();
        EngineTest::TearDown();
    }
    // Writes the configuration service's file in this test's data folder.
    void WriteConfigFile(const std::string& text) {
        std::ofstream(dataDir() + "/" + RemoteConfigService::FILE_NAME, std::ios::binary) << text;
    }
};

}  // namespace remoteconfigtest
