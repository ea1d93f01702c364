// The play summary names the stage a headless bot play ran on and the note theme in use: the
// song's own stage and "default-note" while nothing is chosen, the chosen stage and theme after
// they were stored.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "app/HeadlessPlay.h"
#include "engine/audio/Mixer.h"
#include "engine/platform/PlayerPrefs.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/ProfileStore.h"
#include "songs/LevelController.h"
#include "support/EngineFixture.h"

namespace {

class ChosenStagePlayTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Mixer::Get().Reset();
        GameSettings::ResetToDefaults();
        LevelController::ins = nullptr;
    }
    void TearDown() override {
        EngineTest::TearDown();
        LevelController::ins = nullptr;
    }
};

TEST_F(ChosenStagePlayTest, TheSummaryNamesTheStageAndTheNoteThemeOfThePlay) {
    struct Case {
        const char* what;
        const char* storedStage;
        const char* storedNotes;
        const char* stage;
        const char* noteSkin;
    };
    const Case cases[] = {{"nothing chosen", nullptr, nullptr, "sunrise", "default-note"},
                          {"a chosen stage and theme", "pulse", "note-neon", "pulse", "note-neon"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::PlayerPrefs::DeleteAll();
        if (c.storedStage) engine::PlayerPrefs::SetString(ProfileStore::MAP_KEY, c.storedStage);
        if (c.storedNotes) engine::PlayerPrefs::SetString(ProfileStore::NOTE_KEY, c.storedNotes);
        app::HeadlessPlayOptions options;
        options.songId = "sunrise";
        options.bot = true;
        const app::HeadlessPlaySummary summary = app::RunHeadlessPlay(options);
        ASSERT_EQ(summary.exitCode, 0) << summary.error;
        const nlohmann::json j = summary.ToJson();
        EXPECT_EQ(j.at("stage"), c.stage);
        EXPECT_EQ(j.at("noteSkin"), c.noteSkin);
        LevelController::ins = nullptr;
    }
}

}  // namespace
