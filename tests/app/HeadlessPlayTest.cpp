// The headless play of a packaged song: the run to the end and its summary, bad options, and
// music that cannot be loaded.
#include "app/HeadlessPlay.h"

#include <gtest/gtest.h>

#include "engine/platform/PlayerPrefs.h"
#include "frame/stores/AchievementStore.h"
#include "progression/Achievement.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/audio/Mixer.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/core/ProcessReset.h"
#include "engine/core/Random.h"
#include "engine/scene/Resources.h"
#include "engine/core/Time.h"
#include "frame/core/SharedRandom.h"
#include "gameplay/assists/PreGameOverController.h"
#include "gameplay/controller/GameController.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/PlayerProgressStore.h"
#include "songs/DataEventHandler.h"
#include "songs/LevelController.h"
#include "songs/NoteEventData.h"
#include "songs/ScriptEventParser.h"
#include "songs/MusicController.h"
#include "support/EngineFixture.h"

namespace {

class HeadlessPlayTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Mixer::Get().Reset();
        GameSettings::ResetToDefaults();
        LevelController::ins = nullptr;
    }
    void TearDown() override {
        GameController::notDie = false;
        EngineTest::TearDown();
        LevelController::ins = nullptr;
    }

    static nlohmann::json ManifestChart(const std::string& id, const std::string& difficulty) {
        std::ifstream in(engine::Application::streamingAssetsPath() + "/DemoManifest.json");
        const nlohmann::json manifest = nlohmann::json::parse(in);
        for (const auto& song : manifest.at("songs"))
            if (song.at("id") == id)
                for (const auto& chart : song.at("charts"))
                    if (chart.at("difficulty") == difficulty) {
                        nlohmann::json c = chart;
                        c["lengthMs"] = song.at("lengthMs");
                        return c;
                    }
        throw std::runtime_error("no chart " + id + " " + difficulty);
    }
};

TEST_F(HeadlessPlayTest, TutorialPlaysToItsEndAndSumsUpAsJson) {
    app::HeadlessPlayOptions options;
    options.songId = "tutorial";
    options.bot = true;
    std::vector<std::string> phases;
    options.onPhase = [&](const std::string& line) { phases.push_back(line); };

    const app::HeadlessPlaySummary summary = app::RunHeadlessPlay(options);
    const nlohmann::json chart = ManifestChart("tutorial", "normal");

    EXPECT_EQ(summary.exitCode, 0) << summary.error;
    // The summary as the program prints it with --json.
    const nlohmann::json j = nlohmann::json::parse(summary.ToJson().dump());
    EXPECT_EQ(j.at("notesHandedOut").get<int>(), chart.at("notes").get<int>());
    EXPECT_EQ(j.at("notesInChart").get<int>(), chart.at("notes").get<int>());
    // Every fourth section of the tutorial is the opponent's (the lesson's opponent step).
    EXPECT_GT(j.at("opponentBoxes").get<int>(), 0);
    EXPECT_EQ(j.at("notesHit").get<int>(), chart.at("notes").get<int>() - j.at("opponentBoxes").get<int>())
        << "the bot hits every note of the player's";
    EXPECT_NEAR(j.at("musicLengthSeconds").get<double>(), chart.at("lengthMs").get<double>() / 1000.0, 1e-3);
    EXPECT_TRUE(j.at("songEnded").get<bool>());
    EXPECT_GT(j.at("beatsTicked").get<int>(), 0);
    EXPECT_EQ(j.at("events").get<int>(), 0);
    // The fixed clock runs through the whole song: frames cover its music at 60 a second.
    EXPECT_GE(j.at("frames").get<int>(), static_cast<int>(summary.songEndTime * 60));
    EXPECT_GT(j.at("wallTimeSeconds").get<double>(), 0.0);
    // The health bar was set up for the play from the settings' full health, at half of it; each
    // of the bot's hits gains a step, so it ends full.
    EXPECT_EQ(j.at("maxHealth").get<double>(), GameSettings::MAX_HEALTH);
    EXPECT_EQ(j.at("health").get<double>(), GameSettings::MAX_HEALTH);
    EXPECT_EQ(j.at("miss").get<int>(), 0);
    EXPECT_EQ(j.at("maxCombo").get<int>(), j.at("notesHit").get<int>()) << "one combo through the song";
    EXPECT_EQ(j.at("score").get<int>(), 0) << "bot play scores nothing";
    const std::string healthLine = "health: " + std::to_string(GameSettings::MAX_HEALTH) + " of " +
                                   std::to_string(GameSettings::MAX_HEALTH) + "\n";
    EXPECT_NE(summary.ToText().find(healthLine), std::string::npos) << summary.ToText();

    ASSERT_GE(phases.size(), 7u);
    EXPECT_EQ(phases.front().rfind("boot:", 0), 0u);
    EXPECT_EQ(phases[phases.size() - 2].rfind("end:", 0), 0u);
    EXPECT_EQ(phases.back().rfind("result:", 0), 0u) << "the play ends with its result handed over";
}

// Nobody plays and the health runs out: the run gives up at the game-over screen, as lost, and
// the analytics hear of the failed song with its score.
TEST_F(HeadlessPlayTest, ARunWithoutTouchesThatDiesEndsAtGameOverAndReportsTheFailure) {
    app::HeadlessPlayOptions options;
    options.songId = "tutorial";
    const app::HeadlessPlaySummary summary = app::RunHeadlessPlay(options);
    ASSERT_EQ(summary.exitCode, 0) << summary.error;
    EXPECT_TRUE(summary.gameOver);
    EXPECT_FALSE(summary.songEnded);
    EXPECT_EQ(summary.gameState, static_cast<int>(GameState::GAME_OVER));
    EXPECT_EQ(summary.health, 0.0);
    EXPECT_GT(summary.miss, 0);
    EXPECT_EQ(summary.miss, summary.notesMissed) << "every miss of the run is an untouched note";
    EXPECT_EQ(summary.accuracy, 0.0);
    EXPECT_EQ(static_cast<int>(summary.notes.size()), summary.miss);
    for (const auto& note : summary.notes) EXPECT_EQ(note.at("judgement"), "MISS");

    ASSERT_NE(LevelController::ins, nullptr);
    const std::string expected = "FreePlay_song_index_" + std::to_string(LevelController::ins->currentSongId);
    std::ifstream in(engine::Application::persistentDataPath() + "/analytics.jsonl");
    ASSERT_TRUE(in);
    int failures = 0;
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json event = nlohmann::json::parse(line);
        if (event.value("type", "") == "progression" && event.value("status", "") == "Fail" &&
            event.value("progression", "") == expected)
            ++failures;
    }
    EXPECT_EQ(failures, 1);
}

// The game scene shows what emptied the health before the game-over screen: untouched, the
// last missed tile's copy pulses under slow motion, the time scale is back to normal once the
// sequence is over, and the run still ends as lost.
TEST_F(HeadlessPlayTest, AnUntouchedRunLosesThroughTheMissedNoteSequence) {
    app::HeadlessPlayOptions options;
    options.songId = "sunrise";
    GameOverReason reason = GameOverReason::NONE;
    bool copyShown = false, slowMotion = false;
    const int hook = engine::World::Get().AddHook(engine::FramePhase::LateUpdate, [&] {
        const PreGameOverController* pre = PreGameOverController::Instance.get();
        if (!pre || !pre->isRunning()) return;
        reason = pre->gameOverReason;
        copyShown = copyShown || pre->shownTile() != nullptr;
        slowMotion = slowMotion || engine::Time::timeScale() == 0.5f;
    });
    const app::HeadlessPlaySummary summary = app::RunHeadlessPlay(options);
    engine::World::Get().RemoveHook(hook);
    ASSERT_EQ(summary.exitCode, 0) << summary.error;
    EXPECT_TRUE(summary.gameOver);
    EXPECT_EQ(summary.outcome, "LOSE");
    EXPECT_EQ(reason, GameOverReason::MISS_NOTE);
    EXPECT_TRUE(copyShown);
    EXPECT_TRUE(slowMotion);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// A free-play run tells the analytics which song of the list started, and leaves the play in
// PRE_GAME_OVER (4) once the song has ended.
TEST_F(HeadlessPlayTest, AFreePlayRunLogsTheSongIndexAndEndsInPreGameOver) {
    app::HeadlessPlayOptions options;
    options.songId = "tutorial";
    options.bot = true;
    const app::HeadlessPlaySummary summary = app::RunHeadlessPlay(options);
    ASSERT_EQ(summary.exitCode, 0) << summary.error;
    EXPECT_GT(summary.opponentBoxes, 0);
    EXPECT_EQ(summary.notesHit, summary.notesInChart - summary.opponentBoxes) << "the bot hits every note of the player's";
    EXPECT_EQ(summary.gameState, 4);
    EXPECT_EQ(summary.ToJson().at("gameState").get<int>(), 4);

    ASSERT_NE(LevelController::ins, nullptr);
    const std::string expected = "FreePlay_song_index_" + std::to_string(LevelController::ins->currentSongId);
    std::ifstream in(engine::Application::persistentDataPath() + "/analytics.jsonl");
    ASSERT_TRUE(in) << "the run wrote its analytics";
    int found = 0;
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json event = nlohmann::json::parse(line);
        if (event.value("eventId", "") == expected) ++found;
    }
    EXPECT_EQ(found, 1) << expected;
}

// The run goes on to the result scene, which gets the play's outcome and coins: none for the
// bot, the catalogue's bonus for a won play of the song, the default for a song without one.
struct HandOverCase {
    const char* name;
    const char* song;
    const char* mode;
    bool bot;
    int coinBonus;  // -1: the default bonus of the settings
};

class HeadlessHandOverTest : public HeadlessPlayTest, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(HeadlessHandOverTest, TheResultIsHandedOverWithItsCoins) {
    const HandOverCase& c = GetParam();
    app::HeadlessPlayOptions options;
    options.songId = c.song;
    options.mode = c.mode;
    options.bot = c.bot;
    // A play nobody touches would lose its health; the debug switch lets it reach its end.
    GameController::notDie = !c.bot;
    // A profile whose achievements are all collected: the play's coins are its bonus alone.
    for (const auto& achievement : AchievementCollection::Load()->AllAchievements())
        engine::PlayerPrefs::SetInt(std::string(AchievementStore::COLLECTED_KEY_PREFIX) + achievement->Id(), 1);
    int coinsBefore = -1;
    options.onChartLoaded = [&](GameController&) {
        coinsBefore = PlayerProgressStore::GetCoins();
        return true;
    };
    const app::HeadlessPlaySummary summary = app::RunHeadlessPlay(options);
    ASSERT_EQ(summary.exitCode, 0) << summary.error;
    EXPECT_TRUE(summary.resultHandedOver);
    EXPECT_FALSE(summary.wentHome);
    const int expected = c.coinBonus < 0 ? GameSettings::COIN_BONUS_END_SONG : c.coinBonus;
    const nlohmann::json j = summary.ToJson();
    EXPECT_EQ(j.at("outcome"), "WIN");
    EXPECT_EQ(j.at("coinBonus").get<int>(), expected);
    EXPECT_EQ(j.at("xCoinTimes").get<int>(), 1);
    EXPECT_EQ(j.at("stars").get<int>(), 3) << "the whole song was played";
    EXPECT_EQ(j.at("state"), "PRE_GAME_OVER");
    EXPECT_TRUE(j.at("gachaItems").empty());
    EXPECT_GE(j.at("topPercent").get<int>(), 1);
    EXPECT_LE(j.at("topPercent").get<int>(), 99);
    ASSERT_GE(coinsBefore, 0);
    EXPECT_EQ(PlayerProgressStore::GetCoins(), coinsBefore + expected) << "PlayerCoin grows by the bonus";
}

INSTANTIATE_TEST_SUITE_P(Cases, HeadlessHandOverTest,
                         ::testing::Values(HandOverCase{"BotPlayWinsNoCoins", "tutorial", "FreePlay", true, 0},
                                           HandOverCase{"ASongWithoutBonusPaysTheDefault", "tutorial", "FreePlay",
                                                        false, -1},
                                           HandOverCase{"FinalePaysItsCatalogueBonus", "finale", "FreePlay", false,
                                                        30}),
                         [](const auto& info) { return std::string(info.param.name); });

// The song the first launch went straight into ends at home, handing nothing over.
TEST_F(HeadlessPlayTest, TheFirstLaunchSongGoesHome) {
    app::HeadlessPlayOptions options;
    options.songId = "tutorial";
    options.bot = true;
    std::vector<std::string> phases;
    options.onPhase = [&](const std::string& line) { phases.push_back(line); };
    PlayerProgressStore::isPlayingTutorial = true;
    const app::HeadlessPlaySummary summary = app::RunHeadlessPlay(options);
    ASSERT_EQ(summary.exitCode, 0) << summary.error;
    EXPECT_TRUE(summary.wentHome);
    EXPECT_FALSE(summary.resultHandedOver);
    EXPECT_FALSE(PlayerProgressStore::isPlayingTutorial);
    EXPECT_EQ(summary.ToJson().at("outcome"), "");
    ASSERT_FALSE(phases.empty());
    EXPECT_EQ(phases.back().rfind("home:", 0), 0u);
}

// Two runs of one song differ only in how long they took.
TEST_F(HeadlessPlayTest, TwoRunsSumUpAlikeButForTheirWallTime) {
    app::HeadlessPlayOptions options;
    options.songId = "sunrise";
    options.bot = true;
    nlohmann::json runs[2];
    for (auto& run : runs) {
        run = app::RunHeadlessPlay(options).ToJson();
        run.erase("wallTimeSeconds");
        run.erase("timesFasterThanRealTime");
        // The next run starts as the program does: an empty world.
        engine::World::Get().Reset();
        engine::Mixer::Get().Reset();
        LevelController::ins = nullptr;
    }
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_EQ(runs[0].at("exitCode").get<int>(), 0);
}

// The sunrise stage listens to every event of its three event files, so each event that falls
// inside the song reaches the game controller once.
TEST_F(HeadlessPlayTest, SunriseStageFiresItsEventTrackFromTheThreeFiles) {
    app::HeadlessPlayOptions options;
    options.songId = "sunrise";
    // The track as it stood when the song ended: the result scene replaces the game scene.
    // The files are read on their own while the play's tempo list is there to time the script.
    bool tracked = false;
    std::vector<NoteEventData> runtime;
    std::vector<NoteEventData> fromFiles;
    options.onSongEnded = [&](GameController&) {
        if (const DataEventHandler* handler = DataEventHandler::ins) {
            tracked = true;
            runtime = handler->listNoteEventsDataRuntime;
        }
        DataEventHandler::ReadTrackV1(engine::Resources::Load<engine::TextAsset>("Events/sunrise-events-v1")->text,
                                      true, fromFiles);
        DataEventHandler::ReadTrackV2(engine::Resources::Load<engine::TextAsset>("Events/sunrise-events-v2")->text,
                                      fromFiles);
        const std::string script = engine::Resources::Load<engine::TextAsset>("Events/sunrise-script")->text;
        for (const auto& pass :
             {ScriptEventParser::ParseStepBlocks(script), ScriptEventParser::ParseBeatBlocks(script)})
            fromFiles.insert(fromFiles.end(), pass.begin(), pass.end());
    };
    // Nobody plays: the debug switch keeps the play going to the song's end.
    GameController::notDie = true;
    const app::HeadlessPlaySummary summary = app::RunHeadlessPlay(options);
    GameController::notDie = false;
    ASSERT_EQ(summary.exitCode, 0) << summary.error;
    ASSERT_TRUE(summary.songEnded);
    ASSERT_TRUE(tracked) << "the stage brings its event track";
    const auto inSong = [&](const NoteEventData& e) { return e.startTime >= 0 && e.startTime <= summary.songEndTime; };
    const auto expected = std::count_if(fromFiles.begin(), fromFiles.end(), inSong);

    ASSERT_EQ(runtime.size(), fromFiles.size());
    EXPECT_GT(expected, 0);
    EXPECT_EQ(summary.events, expected);
    EXPECT_EQ(summary.ToJson().at("events").get<int>(), expected);
    for (const NoteEventData& e : runtime)
        EXPECT_EQ(e.isTrigger, inSong(e)) << e.name;
}

TEST_F(HeadlessPlayTest, HardChartOfAnotherModeInTheSameScene) {
    app::HeadlessPlayOptions options;
    options.songId = "finale";
    options.difficulty = "hard";
    options.mode = "StoryMode";
    GameController::notDie = true;
    const app::HeadlessPlaySummary summary = app::RunHeadlessPlay(options);
    GameController::notDie = false;
    EXPECT_EQ(summary.exitCode, 0) << summary.error;
    EXPECT_EQ(summary.notesHandedOut, ManifestChart("finale", "hard").at("notes").get<int>());
    EXPECT_EQ(summary.notesHit, 0) << "nobody touches without bot play";
    // Every player tile goes by untouched: as many misses as the bot, on the same chart, hits
    // (in a fresh world, as a new run of the program would have).
    TearDown();
    SetUp();
    options.bot = true;
    const app::HeadlessPlaySummary bot = app::RunHeadlessPlay(options);
    ASSERT_EQ(bot.exitCode, 0) << bot.error;
    EXPECT_GT(bot.notesHit, 0);
    EXPECT_EQ(bot.notesMissed, 0);
    EXPECT_EQ(summary.notesMissed, bot.notesHit);
    EXPECT_LT(summary.notesMissed, summary.notesHandedOut) << "opponent tiles are never missed";
}

struct BadOptions {
    const char* name;
    const char* song;
    const char* difficulty;
    const char* mode;
    const char* named;  // the text the error must name
};

void PrintTo(const BadOptions& c, std::ostream* os) { *os << c.name; }

class HeadlessPlayBadOptionsTest : public HeadlessPlayTest, public ::testing::WithParamInterface<BadOptions> {};

TEST_P(HeadlessPlayBadOptionsTest, FailsWithExitCodeTwo) {
    const BadOptions& c = GetParam();
    app::HeadlessPlayOptions options;
    options.songId = c.song;
    options.difficulty = c.difficulty;
    options.mode = c.mode;
    const app::HeadlessPlaySummary summary = app::RunHeadlessPlay(options);
    EXPECT_EQ(summary.exitCode, 2);
    EXPECT_NE(summary.error.find(c.named), std::string::npos) << summary.error;
    EXPECT_EQ(summary.frames, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Options, HeadlessPlayBadOptionsTest,
    ::testing::Values(BadOptions{"unknown_song", "no-such-song", "normal", "FreePlay", "no-such-song"},
                      BadOptions{"unknown_difficulty", "tutorial", "extreme", "FreePlay", "extreme"},
                      BadOptions{"unknown_mode", "tutorial", "normal", "Marathon", "Marathon"},
                      // The character test has its own catalogue.
                      BadOptions{"song_not_in_the_mode", "tutorial", "normal", "CharacterTest", "tutorial"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeadlessPlayTest, UndecodableMusicEndsTheRunWithoutHanging) {
    std::filesystem::create_directories(dataDir() + "/MusicData");
    std::ofstream(dataDir() + "/MusicData/tutorial.mp3", std::ios::binary) << std::string(4096, '\x5a');
    app::HeadlessPlayOptions options;
    options.songId = "tutorial";
    const app::HeadlessPlaySummary summary = app::RunHeadlessPlay(options);
    EXPECT_EQ(summary.exitCode, 1);
    EXPECT_TRUE(summary.musicLoadFailed);
    EXPECT_FALSE(summary.songEnded);
    EXPECT_EQ(summary.notesHandedOut, 0);
    EXPECT_LT(summary.frames, 60) << "the run ends as soon as the failure is reported";
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// Plays against a copy of the packaged folder that a test may damage.
class BrokenInstallationTest : public HeadlessPlayTest {
protected:
    void SetUp() override {
        HeadlessPlayTest::SetUp();
        fs::copy(engine::Application::streamingAssetsPath(), assets.path(), fs::copy_options::recursive);
        engine::Application::SetStreamingAssetsPath(assets.path());
    }
    void TearDown() override {
        engine::Application::SetStreamingAssetsPath("");
        HeadlessPlayTest::TearDown();
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(assets / name, std::ios::binary | std::ios::trunc) << text;
    }
    std::string Read(const std::string& name) {
        std::ifstream in(assets / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    app::HeadlessPlaySummary Play(const std::string& song = "tutorial") {
        app::HeadlessPlayOptions options;
        options.songId = song;
        options.bot = true;
        return app::RunHeadlessPlay(options);
    }

    testsupport::TempDir assets;
};

TEST_F(BrokenInstallationTest, ACatalogueThatDoesNotReadIsABrokenInstallation) {
    const struct {
        const char* name;
        std::function<void()> damage;
        const char* reason;
    } cases[] = {
        {"empty", [&] { Write("SongData.json", ""); }, "the file is empty"},
        {"cut", [&] { Write("SongData.json", Read("SongData.json").substr(0, 200)); }, "not valid JSON"},
        {"array", [&] { Write("SongData.json", "[1, 2]"); }, "not a JSON object"},
        {"no songs", [&] { Write("SongData.json", R"({"listSong": []})"); }, "it lists no songs"},
        {"missing", [&] { fs::remove(assets / "SongData.json"); }, "no such file"},
    };
    const std::string original = Read("SongData.json");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write("SongData.json", original);
        c.damage();
        engine::Resources::UnloadAll();
        engine::World::Get().Reset();
        LevelController::ins = nullptr;
        const app::HeadlessPlaySummary summary = Play();
        EXPECT_EQ(summary.exitCode, 1);
        EXPECT_EQ(summary.error.rfind("catalogue could not be read: " + (assets / "SongData.json") + ": ", 0), 0u)
            << summary.error;
        EXPECT_NE(summary.error.find(c.reason), std::string::npos) << summary.error;
        EXPECT_EQ(summary.frames, 0);
    }
}

TEST_F(BrokenInstallationTest, AChartThatDoesNotReadEndsTheRunNamingItsFile) {
    Write("Level/tutorial.json", Read("Level/tutorial.json").substr(0, 300));
    const app::HeadlessPlaySummary summary = Play();
    EXPECT_EQ(summary.exitCode, 1);
    EXPECT_NE(summary.error.find("the chart could not be read: " + (assets / "Level/tutorial.json") + ": "),
              std::string::npos)
        << summary.error;
    EXPECT_NE(summary.error.find("parse error"), std::string::npos) << summary.error;
    EXPECT_FALSE(summary.songEnded);
}

TEST_F(BrokenInstallationTest, ASongWithAWrongTypedFieldStillPlays) {
    nlohmann::json catalogue = nlohmann::json::parse(Read("SongData.json"));
    for (auto& song : catalogue.at("listSong"))
        if (song.at("id") == "tutorial") song["hasVocal"] = "yes";
    Write("SongData.json", catalogue.dump());
    engine::LogCapture log;
    const app::HeadlessPlaySummary summary = Play();
    EXPECT_EQ(summary.exitCode, 0) << summary.error;
    EXPECT_TRUE(summary.songEnded);
    EXPECT_EQ(summary.notesHit, summary.notesInChart - summary.opponentBoxes);
    EXPECT_EQ(log.CountStartingWith("Song 'tutorial'.hasVocal"), 1);
    const auto song = LevelController::ins->GetSong("tutorial");
    ASSERT_TRUE(song);
    EXPECT_EQ(song->hasVocal, Song().hasVocal) << "the catalogue's song keeps the default vocal flag";
}

TEST_F(BrokenInstallationTest, AChartWithoutNotesSpawnsNothingAndEndsWithTheMusic) {
    nlohmann::json chart = nlohmann::json::parse(Read("Level/tutorial.json"));
    for (auto& section : chart.at("song").at("notes")) section["sectionNotes"] = nlohmann::json::array();
    Write("Level/tutorial.json", chart.dump());
    const app::HeadlessPlaySummary summary = Play();
    EXPECT_EQ(summary.exitCode, 0) << summary.error;
    EXPECT_EQ(summary.notesInChart, 0);
    EXPECT_EQ(summary.notesHandedOut, 0);
    EXPECT_TRUE(summary.songEnded);
    // The end check fires at the music's length less two frames and a tenth of a second.
    const double frame = 1.0 / summary.fps;
    EXPECT_NEAR(summary.songEndTime, summary.musicLength - 2 * frame - 0.1, frame);
}

TEST_F(BrokenInstallationTest, MusicThatEndsBeforeTheLastNoteIsReportedWithBothTimes) {
    // The chart's notes moved ten minutes later: the music ends long before the last one.
    nlohmann::json chart = nlohmann::json::parse(Read("Level/tutorial.json"));
    for (auto& section : chart.at("song").at("notes"))
        for (auto& note : section.at("sectionNotes")) note[0] = note[0].get<double>() + 600000.0;
    Write("Level/tutorial.json", chart.dump());
    engine::LogCapture log;
    app::HeadlessPlayOptions options;
    options.songId = "tutorial";
    options.maxFrames = 120;
    const app::HeadlessPlaySummary summary = app::RunHeadlessPlay(options);
    EXPECT_EQ(summary.exitCode, 0) << summary.error;
    const auto warnings = log.Texts(engine::LogLevel::Warning);
    const auto it = std::find_if(warnings.begin(), warnings.end(), [](const std::string& w) {
        return w.find("the music of 'tutorial' ends at 25.000 s, before the chart's last note at 6") != std::string::npos;
    });
    EXPECT_NE(it, warnings.end());
}

// A play paused five seconds in, with nobody to resume it, never ends: the run gives up a minute
// of clock after its music's length, naming the state the play stopped in.
TEST_F(HeadlessPlayTest, APlayThatDoesNotEndWithinAMinuteAfterItsMusicFails) {
    int hook = -1;
    app::HeadlessPlayOptions options;
    options.songId = "tutorial";
    options.bot = true;
    options.framesPerSecond = 10;
    options.onChartLoaded = [&hook](GameController&) {
        hook = engine::World::Get().AddHook(engine::FramePhase::LateUpdate, [] {
            GameController* game = GameController::THIS.get();
            MusicController* music = game ? game->musicController.get() : nullptr;
            if (game && music && game->isPlaying() && music->GetCurrentTimePlay() > 5.0f) game->PauseGame();
        });
        return true;
    };
    std::vector<std::string> phases;
    options.onPhase = [&](const std::string& line) { phases.push_back(line); };
    const app::HeadlessPlaySummary summary = app::RunHeadlessPlay(options);
    engine::World::Get().RemoveHook(hook);

    EXPECT_EQ(summary.exitCode, 1);
    EXPECT_FALSE(summary.songEnded);
    EXPECT_NE(summary.error.find("did not hand its result over within 60 s after its 25.000 s of music"), std::string::npos)
        << summary.error;
    EXPECT_NE(summary.error.find("it stopped in PAUSE at 5.1"), std::string::npos) << summary.error;
    ASSERT_FALSE(phases.empty());
    EXPECT_EQ(phases.back(), "stop: " + summary.error);
    // The music loads within the first frames; then its length and the minute, at 10 fps.
    const int afterLoad = static_cast<int>((summary.musicLength + app::kEndGraceSeconds) * 10);
    EXPECT_GE(summary.frames, afterLoad);
    EXPECT_LE(summary.frames, afterLoad + 20);
}

TEST_F(HeadlessPlayTest, FrameRatesOutsideTheEnginesRangeAreUsageErrors) {
    engine::LogCapture log;
    for (double fps : {0.0, 0.5, 0.999, 1000.5, 1001.0, -60.0}) {
        app::HeadlessPlayOptions options;
        options.songId = "tutorial";
        options.framesPerSecond = fps;
        const app::HeadlessPlaySummary summary = app::RunHeadlessPlay(options);
        EXPECT_EQ(summary.exitCode, 2) << fps;
        EXPECT_NE(summary.error.find("from 1 to 1000"), std::string::npos) << summary.error;
        EXPECT_EQ(summary.frames, 0);
    }
    // The lowest accepted rate plays the song to its end: a step of a whole second, three times
    // the world's longest frame, still moves game time with the music. Tiles jump past the line
    // between such frames, so the bot misses them; the play is kept alive to reach the end.
    const float longest = engine::World::Get().maximumDeltaTime;
    GameController::notDie = true;
    app::HeadlessPlayOptions options;
    options.songId = "tutorial";
    options.bot = true;
    options.framesPerSecond = 1;
    const app::HeadlessPlaySummary summary = app::RunHeadlessPlay(options);
    EXPECT_EQ(summary.exitCode, 0) << summary.error;
    EXPECT_TRUE(summary.songEnded);
    EXPECT_GT(summary.notesHandedOut, 0);
    EXPECT_GT(summary.beatsTicked, 0);
    EXPECT_NEAR(engine::Time::time(), engine::Time::unscaledTime(), 1e-3) << "game time kept up with the clock";
    EXPECT_LE(summary.frames, static_cast<int>(summary.musicLength) + 15);
    EXPECT_EQ(engine::World::Get().maximumDeltaTime, longest) << "the world's limit is back after the run";
}

// One run as the program makes it: the process state at start-up and a fresh data folder.
struct SeededRun {
    int engineDraw = -1;
    int sharedDraw = -1;
    nlohmann::json summary;
};

SeededRun PlaySeeded(std::optional<std::uint32_t> seed, bool toTheEnd) {
    testsupport::TempDir data;
    engine::PlayerPrefs::DiscardAndClose();
    engine::Application::SetPersistentDataPath(data.path());
    engine::ProcessReset::RunAll();
    engine::Resources::UnloadAll();
    LevelController::ins = nullptr;

    SeededRun run;
    app::HeadlessPlayOptions options;
    options.songId = "tutorial";
    options.bot = true;
    options.seed = seed;
    // What the two generators give once the game has loaded its chart.
    options.onChartLoaded = [&run, toTheEnd](GameController&) {
        run.engineDraw = engine::Random::Range(0, 1 << 30);
        run.sharedDraw = SharedRandom::Next(1 << 30);
        return toTheEnd;
    };
    const app::HeadlessPlaySummary summary = app::RunHeadlessPlay(options);
    EXPECT_EQ(summary.exitCode, 0) << summary.error;
    run.summary = summary.ToJson();
    engine::PlayerPrefs::DiscardAndClose();
    engine::World::Get().Reset();
    return run;
}

TEST_F(HeadlessPlayTest, TwoRunsOfOneSeedDifferOnlyInTheirWallTime) {
    const SeededRun first = PlaySeeded(7, true);
    const SeededRun second = PlaySeeded(7, true);
    const SeededRun other = PlaySeeded(8, false);

    EXPECT_EQ(first.engineDraw, second.engineDraw);
    EXPECT_EQ(first.sharedDraw, second.sharedDraw);
    EXPECT_NE(first.engineDraw, other.engineDraw) << "the seed reaches the engine's random numbers";
    EXPECT_NE(first.sharedDraw, other.sharedDraw) << "the seed reaches the game's shared random numbers";

    ASSERT_TRUE(first.summary.at("songEnded").get<bool>());
    nlohmann::json a = first.summary, b = second.summary;
    for (const std::string& key : app::HeadlessPlaySummary::WallTimeKeys()) {
        EXPECT_TRUE(a.contains(key) && b.contains(key)) << key;
        a.erase(key);
        b.erase(key);
    }
    EXPECT_EQ(a, b) << "first: " << a.dump() << "\nsecond: " << b.dump();
}

TEST_F(HeadlessPlayTest, NamesFromTheCommandLineAreEchoedAsPlainText) {
    app::HeadlessPlayOptions options;
    options.songId = "\x1b[31m" + std::string(500, 'x');
    const app::HeadlessPlaySummary unknownSong = app::RunHeadlessPlay(options);
    EXPECT_EQ(unknownSong.exitCode, 2);
    EXPECT_EQ(unknownSong.error.find('\x1b'), std::string::npos);
    EXPECT_NE(unknownSong.error.find("'\\x1b[31m" + std::string(95, 'x') + "...'"), std::string::npos)
        << unknownSong.error;
    options.songId = "tutorial";
    options.mode = "Free\nPlay";
    EXPECT_NE(app::RunHeadlessPlay(options).error.find("'Free\\nPlay'"), std::string::npos);
}

}  // namespace

namespace {

// Every packaged song, with its stage, loads its music (both tracks for a song with a vocal
// track) and plays to its end with every note handed out.
class DemoSongPlayTest : public HeadlessPlayTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DemoSongPlayTest, PlaysToItsEnd) {
    const std::string id = GetParam();
    app::HeadlessPlayOptions options;
    options.songId = id;
    options.bot = true;
    const app::HeadlessPlaySummary summary = app::RunHeadlessPlay(options);
    const nlohmann::json chart = ManifestChart(id, "normal");
    EXPECT_EQ(summary.exitCode, 0) << summary.error;
    EXPECT_TRUE(summary.songEnded);
    EXPECT_EQ(summary.notesHandedOut, chart.at("notes").get<int>());
    EXPECT_NEAR(summary.ToJson().at("musicLengthSeconds").get<double>(), chart.at("lengthMs").get<double>() / 1000.0,
                1e-3);
}

INSTANTIATE_TEST_SUITE_P(Songs, DemoSongPlayTest,
                         ::testing::Values("tutorial", "sunrise", "pulse", "drift", "echo", "finale"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace

namespace {

// Every song of the story list plays on its stage without touches (kept alive by the debug
// switch, since nobody hits its notes): the dialogues its stage opens with are shown line by
// line (the front end skips once a second), and every note handed out is a player or opponent
// box or was thinned out.
class StorySongPlayTest : public HeadlessPlayTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(StorySongPlayTest, PlaysOnItsStageAndShowsItsDialogueLines) {
    const std::string id = GetParam();
    std::ifstream in(engine::Application::streamingAssetsPath() + "/DemoManifest.json");
    const nlohmann::json manifest = nlohmann::json::parse(in);
    int lines = 0;
    for (const auto& opening : manifest.at("stageOpenings"))
        if (opening.at("song") == id && opening.contains("dialogue")) lines = opening.at("dialogue").at("lines");
    app::HeadlessPlayOptions options;
    options.songId = id;
    options.mode = "StoryMode";
    GameController::notDie = true;
    const app::HeadlessPlaySummary summary = app::RunHeadlessPlay(options);
    if (id == std::string("tutorial")) {
        // The story play of the tutorial is its lesson: the first note nobody taps freezes the
        // play until a touch, so a run without touches stops there.
        EXPECT_EQ(summary.exitCode, 1);
        EXPECT_NE(summary.error.find("stopped in PAUSE_TUTORIAL"), std::string::npos) << summary.error;
        ASSERT_EQ(summary.tutorialSteps.size(), 1u);
        EXPECT_EQ(summary.tutorialSteps[0].value("step", ""), "tap");
        EXPECT_EQ(summary.hiddenBoxes, summary.opponentBoxes) << "no opponent note before the first touch";
        return;
    }
    EXPECT_EQ(summary.exitCode, 0) << summary.error;
    EXPECT_TRUE(summary.songEnded);
    EXPECT_EQ(summary.dialogueLines, lines);
    EXPECT_GT(summary.playerBoxes, 0);
    EXPECT_EQ(summary.notesSkipped, 0);
    EXPECT_EQ(summary.playerBoxes + summary.opponentBoxes + summary.notesThinned, summary.notesHandedOut);
    EXPECT_LE(summary.hiddenBoxes, summary.opponentBoxes);
}

INSTANTIATE_TEST_SUITE_P(Story, StorySongPlayTest, ::testing::Values("tutorial", "sunrise", "pulse", "echo", "finale"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace

namespace {

// A bot battle plays both boards: every note of both sides is hit, the multipliers add to 2, the
// result opens in the battle result scene, and the figures are the same at any frame rate.
TEST_F(HeadlessPlayTest, ABotBattlePlaysBothBoardsAlikeAtEveryFrameRate) {
    nlohmann::json first;
    for (double fps : {30.0, 60.0, 240.0}) {
        SCOPED_TRACE(fps);
        engine::ProcessReset::RunAll();
        GameSettings::ResetToDefaults();
        LevelController::ins = nullptr;
        app::HeadlessPlayOptions options;
        options.songId = "sunrise";
        options.mode = "TwoBrakkan";
        options.bot = true;
        options.framesPerSecond = fps;
        const app::HeadlessPlaySummary summary = app::RunHeadlessPlay(options);
        ASSERT_EQ(summary.exitCode, 0) << summary.error;
        EXPECT_EQ(summary.scene, "GameTwoBrakkan");
        EXPECT_TRUE(summary.resultHandedOver);
        ASSERT_TRUE(summary.battle.is_object());
        const nlohmann::json& battle = summary.battle;
        const auto& p1 = battle.at("firstPlayer");
        const auto& p2 = battle.at("secondPlayer");
        EXPECT_EQ(p1.at("missCount"), 0);
        EXPECT_EQ(p2.at("missCount"), 0);
        EXPECT_NEAR(p1.at("multiplier").get<double>() + p2.at("multiplier").get<double>(), 2.0, 1e-9);
        EXPECT_EQ(p1.at("perfectCount").get<int>() + p2.at("perfectCount").get<int>(), summary.notesInChart)
            << "each note of the chart, of either character, is one bot press";
        EXPECT_GT(p1.at("score").get<int>(), 0);
        EXPECT_GT(p2.at("score").get<int>(), 0);
        if (first.is_null()) first = battle;
        else EXPECT_EQ(battle, first);
    }
}

}  // namespace
