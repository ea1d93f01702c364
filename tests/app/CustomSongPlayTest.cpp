// A custom play from the song options dialog: start 5 s and end 20 s chosen in its time fields
// play only that part of "sunrise" (it ends by 20 s, with fewer notes than the whole song), and
// one touch file plays that part alike at 30, 60 and 240 frames a second, its first note (due
// less than a tile's travel time after the start) included.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/HeadlessPlay.h"
#include "app/TouchFileGenerator.h"
#include "app/TouchScript.h"
#include "engine/audio/Mixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessReset.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/InputField.h"
#include "frame/core/GameSettings.h"
#include "menus/SongOptionPopup.h"
#include "songs/LevelController.h"
#include "support/EngineFixture.h"

namespace {

class CustomSongPlayTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        FreshProcess();
    }
    void TearDown() override {
        EngineTest::TearDown();
        LevelController::ins = nullptr;
    }
    static void FreshProcess() {
        engine::PlayerPrefs::DiscardAndClose();
        engine::ProcessReset::RunAll();
        engine::Mixer::Get().Reset();
        GameSettings::ResetToDefaults();
        LevelController::ins = nullptr;
    }
    // The options of a play of "sunrise" whose last menu step is the song options dialog with
    // "5" and "20" typed into its time fields.
    static app::HeadlessPlayOptions CustomPlay() {
        app::HeadlessPlayOptions options;
        options.songId = "sunrise";
        options.beforeStart = [](LevelController& level) {
            engine::GameObject* root = engine::GameObject::Create("SongOptionPopup");
            auto* popup = root->AddComponent<SongOptionPopup>();
            popup->container = engine::GameObject::Create("Container");
            popup->startTime = engine::GameObject::Create("Start")->AddComponent<engine::InputField>();
            popup->endTime = engine::GameObject::Create("End")->AddComponent<engine::InputField>();
            popup->Show(level.GetSong("sunrise"), GameMode::FreePlay);
            popup->startTime->setText("5");
            popup->endTime->setText("20");
            popup->ApplyChoices(level);
        };
        return options;
    }
};

TEST_F(CustomSongPlayTest, TheChosenPartIsPlayedAndOneTouchFilePlaysItAlikeAtEveryFrameRate) {
    app::HeadlessPlayOptions whole;
    whole.songId = "sunrise";
    whole.bot = true;
    const app::HeadlessPlaySummary full = app::RunHeadlessPlay(whole);
    ASSERT_EQ(full.exitCode, 0) << full.error;
    ASSERT_EQ(full.notesHandedOut, 47);
    FreshProcess();

    const app::GeneratedTouches made = app::GenerateTouchesForChart(CustomPlay(), 0.0);
    ASSERT_EQ(made.exitCode, 0) << made.error;
    FreshProcess();
    const std::string path = dataDir() + "/custom.touches";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << made.script.ToText();
    const app::TouchScript touches = app::TouchScript::Load(path);
    ASSERT_TRUE(touches.ok()) << touches.error();

    nlohmann::json first;
    for (double fps : {30.0, 60.0, 240.0}) {
        SCOPED_TRACE(fps);
        FreshProcess();
        app::HeadlessPlayOptions options = CustomPlay();
        options.touches = touches;
        options.framesPerSecond = fps;
        const app::HeadlessPlaySummary summary = app::RunHeadlessPlay(options);
        ASSERT_EQ(summary.exitCode, 0) << summary.error;
        EXPECT_LE(summary.songEndTime, 20.0 + 1e-6);
        EXPECT_GT(summary.notesHandedOut, 0);
        EXPECT_LT(summary.notesHandedOut, full.notesHandedOut);
        EXPECT_GT(summary.touchEventsDelivered, 0);
        ASSERT_FALSE(summary.notes.empty());
        for (const auto& note : summary.notes) {
            EXPECT_GE(note.at("start").get<double>(), 5.0) << "a note before the chosen start";
            EXPECT_LE(note.at("start").get<double>(), 20.0) << "a note after the chosen end";
        }
        EXPECT_EQ(summary.perfect, summary.playerBoxes) << "every note of the part hit on time";
        const nlohmann::json judged = {{"notes", summary.notes}, {"score", summary.score}, {"miss", summary.miss}};
        if (first.is_null())
            first = judged;
        else
            EXPECT_EQ(judged, first);
    }
}

}  // namespace
