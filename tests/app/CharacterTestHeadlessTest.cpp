// The character test simulators played headless: bot play of the test song sounds every player
// box in the test character's voice without a miss; a chosen character of the list sings in its
// own voice, and one the list does not have goes back to the song list with exit code 2; one
// touch file judges the same notes at 30, 60 and 240 frames a second; the second simulator plays
// an excerpt of a song from its first opponent note.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "app/HeadlessPlay.h"
#include "app/TouchFileGenerator.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "engine/scene/SceneManager.h"
#include "frame/scenes/SceneController.h"
#include "gameplay/stage/CharacterConfig.h"
#include "modes/chartest/CharacterTestSimulatorGameController.h"
#include "songs/PianoSoundController.h"
#include "engine/platform/PlayerPrefs.h"
#include "frame/core/GameSettings.h"
#include "songs/LevelController.h"
#include "support/EngineFixture.h"

namespace {

// Plays whole songs through RunHeadlessPlay and judges the returned summary and its JSON. Options
// gives the song and the mode, and each test adds what it varies: the bot or a touch script, the
// character index, the frame rate. Runs share process-wide state, so SetUp calls Fresh, and tests
// that run more than once call it again between runs. The exit code is checked before the other
// results, because a run that stopped early has no complete song to judge.
class CharacterTestHeadlessTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Fresh();
    }
    // The static reference is cleared after the engine fixture is torn down, so that the next test
    // does not start with this one's level controller.
    void TearDown() override {
        EngineTest::TearDown();
        LevelController::ins = nullptr;
    }
    // Clears what one run leaves for the next: stored preferences, state registered with
    // ProcessReset, the mixer and the level controller. Without it a second run in the same test
    // would depend on the first.
    static void Fresh() {
        engine::PlayerPrefs::DiscardAndClose();
        engine::ProcessReset::RunAll();
        engine::Mixer::Get().Reset();
        LevelController::ins = nullptr;
    }
    static app::HeadlessPlayOptions Options(const char* song, const char* mode) {
        app::HeadlessPlayOptions options;
        options.songId = song;
        options.mode = mode;
        return options;
    }
};

TEST_F(CharacterTestHeadlessTest, BotPlaySoundsEveryPlayerBoxInTheTestCharactersVoice) {
    app::HeadlessPlayOptions options = Options("chartest", "CharacterTest");
    options.bot = true;
    const app::HeadlessPlaySummary summary = app::RunHeadlessPlay(options);
    ASSERT_EQ(summary.exitCode, 0) << summary.error;
    const nlohmann::json j = summary.ToJson();
    EXPECT_EQ(j.at("scene"), "GameCharTestSimulator");
    ASSERT_TRUE(j.contains("characterTest"));
    const nlohmann::json& test = j.at("characterTest");
    EXPECT_EQ(test.at("character"), "default-hero") << "the list's first entry";
    // Keeps the next comparison from passing as 0 equals 0 on a chart without player boxes.
    EXPECT_GT(j.at("playerBoxes").get<int>(), 0);
    EXPECT_EQ(test.at("voicesSounded"), j.at("playerBoxes"));
    EXPECT_EQ(test.at("jumps"), 0) << "the bot waits for each note";
    EXPECT_EQ(j.at("miss"), 0);
    EXPECT_TRUE(summary.songEnded);
    EXPECT_GT(summary.songEndTime, 14.5) << "past the last note's end and a second";
}

TEST_F(CharacterTestHeadlessTest, AChosenCharacterOfTheListSingsInItsOwnVoice) {
    const std::shared_ptr<CharacterConfig> config = CharacterConfig::Load();
    ASSERT_TRUE(config);
    // The packaged list: a sound-font singer first, a singer of lane voices second.
    ASSERT_GE(config->characterData.size(), 2u);
    // Without lane voices on the second entry, the loop below would never try that kind of singer.
    ASSERT_FALSE(config->characterData[1].voices.empty());
    // The singer of lane voices plays first, then the sound-font one, whose run must end with no
    // custom instruments at all.
    for (const int index : {1, 0}) {
        const CharacterData& entry = config->characterData[static_cast<std::size_t>(index)];
        SCOPED_TRACE(entry.characterID);
        Fresh();
        app::HeadlessPlayOptions options = Options("chartest", "CharacterTest");
        options.bot = true;
        options.characterIndex = index;
        std::vector<std::string> instruments;
        bool singsWithFont = false;
        // Reads the live game when the song ends. The lambda writes to locals by reference, which
        // works because they are declared in the same loop pass and outlive the run.
        options.onSongEnded = [&](GameController& game) {
            // A null clip becomes an empty name instead of being skipped, so each name keeps its
            // lane. The expected list is built the same way, and a gap in one must match a gap in
            // the other.
            for (const auto& clip : PianoSoundController::Instance()->customInstruments)
                instruments.push_back(clip ? clip->name() : std::string());
            // If the game is not this simulator, the cast gives null and the flag stays false.
            const auto* test = dynamic_cast<CharacterTestSimulatorGameController*>(&game);
            singsWithFont = test && test->character;
        };
        const app::HeadlessPlaySummary summary = app::RunHeadlessPlay(options);
        ASSERT_EQ(summary.exitCode, 0) << summary.error;
        const nlohmann::json j = summary.ToJson();
        EXPECT_EQ(j.at("characterTest").at("character"), entry.characterID);
        EXPECT_GT(j.at("playerBoxes").get<int>(), 0);
        EXPECT_EQ(j.at("characterTest").at("voicesSounded"), j.at("playerBoxes"));
        EXPECT_EQ(j.at("miss"), 0);
        // Its lane voices in lane order, or none and its sound font.
        std::vector<std::string> own;
        for (const auto& clip : entry.voices) own.push_back(clip ? clip->name() : std::string());
        EXPECT_EQ(instruments, own);
        // A character sings from one source only: with lane voices the simulator's character must
        // be unset, without them it must be set.
        EXPECT_EQ(singsWithFont, entry.voices.empty());
    }
}

TEST_F(CharacterTestHeadlessTest, ACharacterTheListDoesNotHaveGoesBackToTheSongListWithExitCodeTwo) {
    const std::shared_ptr<CharacterConfig> config = CharacterConfig::Load();
    ASSERT_TRUE(config);
    // The size is the first index past the end: with two entries, 0 and 1 are valid and this is 2.
    const int outside = static_cast<int>(config->characterData.size());
    app::HeadlessPlayOptions options = Options("chartest", "CharacterTest");
    options.bot = true;
    options.characterIndex = outside;
    // The capture has to exist before the run to catch the error logged during it.
    engine::LogCapture log;
    const app::HeadlessPlaySummary summary = app::RunHeadlessPlay(options);
    EXPECT_EQ(summary.exitCode, 2);
    EXPECT_NE(summary.error.find("no character number " + std::to_string(outside)), std::string::npos)
        << summary.error;
    EXPECT_NE(summary.error.find("went back to the song list " + SceneController::SCENE_LEVEL_SELECT_CHARACTER_TEST()),
              std::string::npos)
        << summary.error;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no character number " + std::to_string(outside)));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, SceneController::SCENE_LEVEL_SELECT_CHARACTER_TEST());
    EXPECT_FALSE(summary.songEnded);

    // Another mode has no test character to choose.
    Fresh();
    app::HeadlessPlayOptions other = Options("tutorial", "FreePlay");
    // Index 0 is valid in the character list, so the refusal can only come from the mode.
    other.characterIndex = 0;
    const app::HeadlessPlaySummary refused = app::RunHeadlessPlay(other);
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.error.find("belongs to mode CharacterTest"), std::string::npos) << refused.error;
}

TEST_F(CharacterTestHeadlessTest, OneTouchFileJudgesTheSameNotesAtEveryFrameRate) {
    // The touches are generated once, outside the loop, so every frame rate replays the same
    // script.
    const app::GeneratedTouches made = app::GenerateTouchesForChart(Options("chartest", "CharacterTest"), -20.0);
    ASSERT_EQ(made.exitCode, 0) << made.error;
    ASSERT_FALSE(made.script.events().empty());
    EXPECT_DOUBLE_EQ(made.noteTimeOffset, 0.0) << "a note stands on the line at its own time";
    // Stays null until the 30 frames a second run stores its notes; the runs at 60 and 240 are
    // then compared with those.
    nlohmann::json first;
    for (const int fps : {30, 60, 240}) {
        SCOPED_TRACE(fps);
        Fresh();
        app::HeadlessPlayOptions options = Options("chartest", "CharacterTest");
        options.touches = made.script;
        options.framesPerSecond = fps;
        const app::HeadlessPlaySummary summary = app::RunHeadlessPlay(options);
        ASSERT_EQ(summary.exitCode, 0) << summary.error;
        // An undelivered touch would mean that the frame rates were not judged on the same input.
        EXPECT_EQ(summary.touchEventsDelivered, summary.touchEvents);
        const nlohmann::json j = summary.ToJson();
        EXPECT_EQ(j.at("miss"), 0);
        EXPECT_EQ(j.at("characterTest").at("voicesSounded"), j.at("playerBoxes"));
        // One entry per player box, so equal note lists cannot simply be equally incomplete.
        ASSERT_EQ(j.at("notes").size(), j.at("playerBoxes").get<std::size_t>());
        if (first.is_null()) first = j.at("notes");
        else EXPECT_EQ(j.at("notes"), first);
    }
}

// The counts are compared with each other and not with fixed numbers, so the test does not depend
// on how many notes the excerpt holds.
TEST_F(CharacterTestHeadlessTest, TheSecondSimulatorPlaysAShortSongFromItsFirstOpponentNote) {
    app::HeadlessPlayOptions options = Options("sunrise", "CharacterTestV2");
    options.bot = true;
    const app::HeadlessPlaySummary summary = app::RunHeadlessPlay(options);
    ASSERT_EQ(summary.exitCode, 0) << summary.error;
    const nlohmann::json j = summary.ToJson();
    EXPECT_EQ(j.at("scene"), "GameCharTestSimulatorV2");
    EXPECT_EQ(j.at("miss"), 0);
    EXPECT_EQ(j.at("characterTest").at("voicesSounded"), j.at("playerBoxes")) << "every hit raises the vocal";
    EXPECT_EQ(j.at("hiddenBoxes"), j.at("opponentBoxes")) << "no opponent note shows";
    EXPECT_TRUE(summary.songEnded);
}

}  // namespace
