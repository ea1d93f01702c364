// The main job run as the program itself, one whole play a run in a fresh data folder: the
// bot's flawless play of the longest demo song, the generator's touch files on time and late
// with the score worked out here from the chart, the coins a won play leaves in the store, a
// play nobody touches, the gacha drops a remote switch turns on, the achievement a first
// finished play collects, and a play of the packaged event.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "frame/core/GameSettings.h"
#include "progression/RewardData.h"
#include "support/EngineFixture.h"
#include "support/RunCommand.h"

namespace fs = std::filesystem;

namespace {

struct ProgramRun {
    int code = -1;
    std::string out;
    std::string err;
};

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs `binary` with `args` (`env` before it, as "NAME=value ..."); the error stream goes
// through a file beside the data.
ProgramRun RunProgram(const std::string& binary, const std::vector<std::string>& args, const std::string& errFile,
                      const std::string& env = "") {
    std::string command = env.empty() ? "" : "env " + env + " ";
    command += Quoted(binary);
    for (const std::string& a : args) command += " " + Quoted(a);
    command += " 2>" + Quoted(errFile);
    const testsupport::CommandRun done = testsupport::RunCommand(command);
    ProgramRun run;
    run.code = done.code;
    run.out = done.output;
    run.err = testsupport::ReadFile(errFile);
    return run;
}

// One note of a chart, in seconds.
struct ChartNote {
    double start = 0;
    int lane = 0;
    double length = 0;
};

class MainJobTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameSettings::ResetToDefaults();
        std::ifstream in(engine::Application::streamingAssetsPath() + "/DemoManifest.json");
        manifest_ = nlohmann::json::parse(in);
    }

    // The demo song with the longest music.
    std::string LongestSong() const {
        std::string id;
        double longest = -1;
        for (const auto& song : manifest_.at("songs"))
            if (song.at("lengthMs").get<double>() > longest) {
                longest = song.at("lengthMs").get<double>();
                id = song.at("id").get<std::string>();
            }
        return id;
    }

    // The player's notes of the song's chart for the difficulty, in time order: the notes of
    // the sections the player sings.
    std::vector<ChartNote> PlayerNotes(const std::string& song, const std::string& difficulty) const {
        std::string file;
        for (const auto& s : manifest_.at("songs"))
            if (s.at("id") == song)
                for (const auto& chart : s.at("charts"))
                    if (chart.at("difficulty") == difficulty) file = chart.at("file").get<std::string>();
        std::ifstream in(engine::Application::streamingAssetsPath() + "/" + file);
        const nlohmann::json chart = nlohmann::json::parse(in);
        std::vector<ChartNote> notes;
        for (const auto& section : chart.at("song").at("notes")) {
            if (!section.value("mustHitSection", false)) continue;
            for (const auto& n : section.at("sectionNotes")) {
                // The demo charts use the first four note ids only: no note changes side.
                EXPECT_LT(n.at(1).get<int>(), 4) << file;
                notes.push_back({n.at(0).get<double>() / 1000.0, n.at(1).get<int>() % 4, n.at(2).get<double>() / 1000.0});
            }
        }
        std::stable_sort(notes.begin(), notes.end(),
                         [](const ChartNote& a, const ChartNote& b) { return a.start < b.start; });
        return notes;
    }

    // The coin bonus of the song's catalogue record for the difficulty (-1: none).
    static int CatalogueCoinBonus(const std::string& song, const std::string& difficulty) {
        std::ifstream in(engine::Application::streamingAssetsPath() + "/SongData.json");
        const nlohmann::json catalogue = nlohmann::json::parse(in);
        const std::string key = "numCoinBonus" + std::string(1, static_cast<char>(std::toupper(difficulty[0]))) +
                                difficulty.substr(1);
        for (const auto& s : catalogue.at("listSong"))
            if (s.at("id") == song) return s.value(key, -1);
        ADD_FAILURE() << "no song " << song << " in the catalogue";
        return -1;
    }

    // A song of the catalogue without a coin bonus for the difficulty, from the list's
    // `from`th song on.
    static std::string SongWithoutBonus(const std::string& difficulty, std::size_t from = 0) {
        std::ifstream in(engine::Application::streamingAssetsPath() + "/SongData.json");
        const nlohmann::json catalogue = nlohmann::json::parse(in);
        const nlohmann::json& songs = catalogue.at("listSong");
        for (std::size_t i = from; i < songs.size(); ++i) {
            const std::string id = songs[i].at("id").get<std::string>();
            if (CatalogueCoinBonus(id, difficulty) == -1) return id;
        }
        return "";
    }

    // `fourlane --headless ... --json` in a fresh data folder named `name`; the summary it
    // printed as its only line.
    nlohmann::json Play(const std::string& name, std::vector<std::string> args, const std::string& env = "") {
        const std::string data = dir_ / (name + "-data");
        args.insert(args.begin(), "--headless");
        args.insert(args.end(), {"--json", "--data-dir", data});
        last_ = RunProgram(FOURLANE_BINARY, args, dir_ / (name + ".err"), env);
        EXPECT_EQ(last_.code, 0) << last_.err;
        const std::size_t newline = last_.out.find('\n');
        EXPECT_EQ(newline, last_.out.size() - 1) << "one line: " << last_.out;
        const nlohmann::json summary = nlohmann::json::parse(last_.out, nullptr, false);
        EXPECT_TRUE(summary.is_object()) << last_.out << last_.err;
        return summary.is_object() ? summary : nlohmann::json::object();
    }

    // The generator's touch file for the song's notes, `offsetMs` after each arrival.
    std::string Touches(const std::string& song, const std::string& difficulty, int offsetMs) {
        const std::string file = dir_ / (song + "-" + difficulty + std::to_string(offsetMs) + ".touches");
        const ProgramRun made = RunProgram(TOUCH_FILE_BINARY,
                                           {"--song", song, "--difficulty", difficulty, "--offset-ms",
                                            std::to_string(offsetMs), "--out", file},
                                           dir_ / "touch_file.err");
        EXPECT_EQ(made.code, 0) << made.err;
        return file;
    }

    // A value the run left in the key-value store of its data folder.
    int StoredInt(const std::string& name, const std::string& key, int missing) {
        engine::PlayerPrefs::DiscardAndClose();
        const std::string own = engine::Application::persistentDataPath();
        engine::Application::SetPersistentDataPath(dir_ / (name + "-data"));
        const int value = engine::PlayerPrefs::GetInt(key, missing);
        engine::PlayerPrefs::DiscardAndClose();
        engine::Application::SetPersistentDataPath(own);
        return value;
    }

    static std::multiset<std::pair<long, int>> Notes(const nlohmann::json& notes) {
        std::multiset<std::pair<long, int>> set;
        for (const auto& n : notes) set.insert({std::lround(n.at("start").get<double>() * 1000), n.at("lane").get<int>()});
        return set;
    }
    static std::multiset<std::pair<long, int>> Notes(const std::vector<ChartNote>& notes) {
        std::multiset<std::pair<long, int>> set;
        for (const auto& n : notes) set.insert({std::lround(n.start * 1000), n.lane});
        return set;
    }

    nlohmann::json manifest_;
    testsupport::TempDir dir_;
    ProgramRun last_;
};

// The points of a play in which every player note of the chart is pressed with one judgement
// and every hold held for as long as the finger stays on its tile, by the scoring rules: a tap
// scores when it is pressed, b + m + 1 (b = combo + 2 for a PERFECT, 2 for a GOOD, m the
// difficulty's number, 1 for normal). A tile is its note's length at the scroll speed, at
// least h = 1.6 long (cut at the next note of its lane); from 2.8 on it is a hold, whose tile
// reaches e = length - h / 2 above its anchor on the line: the finger leaves it when e has
// passed the line, so the hold scores ceil(e / h) + b + m with the combo at that moment.
int ExpectedScore(const std::vector<ChartNote>& notes, double boxSpeed, bool perfect, int difficulty) {
    const double h = 1.6;
    int score = 0;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        double size = std::max(h, notes[i].length * boxSpeed);
        for (std::size_t j = i + 1; j < notes.size(); ++j)
            if (notes[j].lane == notes[i].lane) {
                if (notes[j].start < notes[i].start + notes[i].length && size >= 2.8)
                    size = (notes[j].start - notes[i].start) * boxSpeed;
                break;
            }
        if (size < 2.8) {
            // The combo includes this note and every note before it in the chart.
            const int combo = static_cast<int>(i) + 1;
            score += (perfect ? combo + 2 : 2) + difficulty + 1;
            continue;
        }
        const double reach = std::max(h / 2, size - h / 2);
        const double end = notes[i].start + reach / boxSpeed;
        int combo = 0;
        for (const ChartNote& other : notes)
            if (other.start < end) ++combo;
        score += static_cast<int>(std::ceil(reach / h)) + (perfect ? combo + 2 : 2) + difficulty;
    }
    return score;
}

// The bot presses every player tile on the line, also at 10 frames a second, where a tile moves
// 0.7 world units a frame and is first seen touching the line up to 1.5 units above it.
// aubio, and the FFmpeg codecs behind it, are opened by the beat analysis alone, and the window,
// image, font and download libraries by their first call: the program itself needs none of
// them to start. SQLite and pugixml are linked into the program; Bullet is opened with the 3D
// physics module at the first 3D collider.
TEST_F(MainJobTest, TheProgramStartsWithoutTheBeatAnalysisLibraries) {
    const ProgramRun ldd = RunProgram("ldd", {FOURLANE_BINARY}, dir_ / "ldd.err");
    ASSERT_EQ(ldd.code, 0) << ldd.err;
    ASSERT_NE(ldd.out.find("libmpg123"), std::string::npos) << ldd.out;
    std::vector<const char*> absent = {"libsqlite3", "libpugixml", "libBullet",   "libLinearMath", "libaubio",
                                       "libavcodec", "libavformat", "libavutil", "libswresample", "libx265",
                                       "libaom",     "libdav1d",    "libjxl",    "libhwy"};
#if FOURLANE_LAZY_LIBRARIES
    for (const char* library : {"libSDL2", "libcurl", "libX11", "libwayland", "libpulse", "libgnutls", "libkrb5"})
        absent.push_back(library);
#endif
    for (const char* library : absent)
        EXPECT_EQ(ldd.out.find(library), std::string::npos) << library << " in\n" << ldd.out;
}

TEST_F(MainJobTest, TheBotPlaysTheLongestSongFlawlesslyAndWinsNothing) {
    const std::string song = LongestSong();
    for (const char* fps : {"60", "10"}) {
        SCOPED_TRACE(std::string(fps) + " fps");
        const std::string name = std::string("bot") + fps;
        const nlohmann::json j = Play(name, {"--song", song, "--difficulty", "normal", "--bot", "--fps", fps});
        const int boxes = j.value("playerBoxes", -1);
        EXPECT_EQ(boxes, static_cast<int>(PlayerNotes(song, "normal").size()));
        EXPECT_EQ(j.value("perfect", -1), boxes);
        for (const char* key : {"good", "cool", "bad", "miss", "score", "coinBonus"})
            EXPECT_EQ(j.value(key, -1), 0) << key;
        EXPECT_EQ(j.value("maxCombo", -1), boxes);
        EXPECT_EQ(j.value("accuracy", -1.0), 100.0);
        EXPECT_EQ(j.value("stars", -1), 3);
        EXPECT_EQ(j.value("outcome", ""), "WIN");
        EXPECT_EQ(j.value("exitCode", -1), 0);
        ASSERT_EQ(j.at("notes").size(), static_cast<std::size_t>(boxes));
        for (const auto& note : j.at("notes")) EXPECT_EQ(note.at("judgement"), "PERFECT") << note.dump();
        EXPECT_EQ(StoredInt(name, "PlayerCoin", -1), -1) << "no coins are written for a bot play";
    }
}

// The demo catalogue's achievement that any finished song completes, with its coin reward.
struct AnySongAchievement {
    std::string id;
    int coins = 0;
};
AnySongAchievement FindAnySongAchievement() {
    std::ifstream in(engine::Application::streamingAssetsPath() + "/achievements/AchievementCollection.json");
    const nlohmann::json catalogue = nlohmann::json::parse(in, nullptr, false);
    AnySongAchievement found;
    if (!catalogue.is_object()) return found;
    for (const auto& a : catalogue.at("allAchievements"))
        if (a.value("content", "") == "Finish any song" && a.value("filters", nlohmann::json::array()).empty()) {
            found.id = a.at("id").get<std::string>();
            for (const auto& r : a.value("rewards", nlohmann::json::array()))
                if (r.value("rewardType", 0) == static_cast<int>(RewardType::GET_COIN)) found.coins += r.value("num", 0);
        }
    return found;
}

TEST_F(MainJobTest, TouchesOnTimeAreAllPerfectAndScoreTheChartsPoints) {
    const std::string song = LongestSong();
    const std::vector<ChartNote> notes = PlayerNotes(song, "normal");
    const nlohmann::json j =
        Play("on-time", {"--song", song, "--difficulty", "normal", "--touches", Touches(song, "normal", 0)});
    EXPECT_EQ(j.value("input", ""), "touches");
    EXPECT_EQ(j.value("touchEventsDelivered", -1), j.value("touchEvents", -2));
    EXPECT_EQ(Notes(j.at("notes")), Notes(notes)) << "every player note of the chart was played";
    EXPECT_EQ(j.value("perfect", -1), static_cast<int>(notes.size()));
    for (const char* key : {"good", "cool", "bad", "miss"}) EXPECT_EQ(j.value(key, -1), 0) << key;
    EXPECT_EQ(j.value("accuracy", -1.0), 100.0);
    const double speed = j.value("boxSpeed", 0.0);
    ASSERT_GT(speed, 0.0);
    const int expected = ExpectedScore(notes, speed, true, 1);
    EXPECT_GT(expected, static_cast<int>(notes.size()));
    EXPECT_EQ(j.value("score", -1), expected);
    EXPECT_EQ(j.value("maxCombo", -1), static_cast<int>(notes.size()));
    EXPECT_EQ(j.value("outcome", ""), "WIN");
    EXPECT_EQ(j.value("stars", -1), 3);

    // The won play adds the catalogue's bonus for the difficulty to the stored coins, and
    // the coins of the any-song achievement it collects as the profile's first won play.
    const int bonus = CatalogueCoinBonus(song, "normal");
    ASSERT_GT(bonus, 0) << song << " has a bonus of its own";
    EXPECT_EQ(j.value("coinBonus", -1), bonus);
    EXPECT_EQ(j.value("xCoinTimes", -1), 1);
    EXPECT_EQ(StoredInt("on-time", "PlayerCoin", -1), GameSettings::START_COIN + bonus + FindAnySongAchievement().coins);
}

// The play behind the mode select screen's story button, as the program runs it headless: the
// week's song in story mode with its dialogue, and one touch file judged alike at every frame
// rate.
TEST_F(MainJobTest, AStoryPlayOfEchoTellsItsModeAndDialogueAndJudgesOneTouchFileAlikeAtEveryFrameRate) {
    const nlohmann::json story = Play("story", {"--song", "echo", "--mode", "StoryMode"});
    EXPECT_EQ(story.value("mode", ""), "StoryMode");
    EXPECT_GT(story.value("dialogueLines", -1), 0);

    const std::string touches = Touches("echo", "normal", 40);
    nlohmann::json first;
    for (const char* fps : {"30", "60", "240"}) {
        SCOPED_TRACE(std::string(fps) + " fps");
        const nlohmann::json j = Play(std::string("story") + fps, {"--song", "echo", "--mode", "StoryMode", "--difficulty",
                                                                   "normal", "--touches", touches, "--fps", fps});
        EXPECT_EQ(j.value("mode", ""), "StoryMode");
        EXPECT_EQ(j.value("touchEventsDelivered", -1), j.value("touchEvents", -2));
        if (first.is_null()) {
            first = j;
            EXPECT_GT(j.value("perfect", 0) + j.value("good", 0) + j.value("cool", 0) + j.value("bad", 0), 0);
            EXPECT_GT(j.value("score", 0), 0);
            continue;
        }
        for (const char* key : {"perfect", "good", "cool", "bad", "miss", "score"})
            EXPECT_EQ(j.value(key, -1), first.value(key, -2)) << key;
    }
}

// The play behind a free-play cell's play button, as the program runs it headless: tutorial in
// free play, one touch file judged alike at every frame rate.
TEST_F(MainJobTest, AFreePlayOfTutorialTellsItsModeAndJudgesOneTouchFileAlikeAtEveryFrameRate) {
    const nlohmann::json play = Play("free", {"--song", "tutorial", "--mode", "FreePlay"});
    EXPECT_EQ(play.value("mode", ""), "FreePlay");

    const std::string touches = Touches("tutorial", "normal", 30);
    nlohmann::json first;
    for (const char* fps : {"30", "60", "240"}) {
        SCOPED_TRACE(std::string(fps) + " fps");
        const nlohmann::json j = Play(std::string("free") + fps, {"--song", "tutorial", "--mode", "FreePlay",
                                                                  "--difficulty", "normal", "--touches", touches,
                                                                  "--fps", fps});
        EXPECT_EQ(j.value("mode", ""), "FreePlay");
        EXPECT_EQ(j.value("touchEventsDelivered", -1), j.value("touchEvents", -2));
        if (first.is_null()) {
            first = j;
            EXPECT_GT(j.value("perfect", 0) + j.value("good", 0) + j.value("cool", 0) + j.value("bad", 0), 0);
            EXPECT_GT(j.value("score", 0), 0);
            continue;
        }
        for (const char* key : {"perfect", "good", "cool", "bad", "miss", "score"})
            EXPECT_EQ(j.value(key, -1), first.value(key, -2)) << key;
    }
}

TEST_F(MainJobTest, TouchesATenthLateAreAllGoodWithAnAccuracyOf75) {
    const std::string song = LongestSong();
    const std::vector<ChartNote> notes = PlayerNotes(song, "normal");
    const nlohmann::json j =
        Play("late", {"--song", song, "--difficulty", "normal", "--touches", Touches(song, "normal", 100)});
    EXPECT_EQ(Notes(j.at("notes")), Notes(notes));
    EXPECT_EQ(j.value("good", -1), static_cast<int>(notes.size()));
    for (const char* key : {"perfect", "cool", "bad", "miss"}) EXPECT_EQ(j.value(key, -1), 0) << key;
    for (const auto& note : j.at("notes")) EXPECT_EQ(note.at("judgement"), "GOOD") << note.dump();
    EXPECT_EQ(j.value("accuracy", -1.0), 75.0);
    const double speed = j.value("boxSpeed", 0.0);
    ASSERT_GT(speed, 0.0);
    EXPECT_EQ(j.value("score", -1), ExpectedScore(notes, speed, false, 1));
    EXPECT_EQ(j.value("outcome", ""), "WIN");
}

// The result panel writes its summary line by line and the run waits for the last line: the
// same summary at every frame rate for one touch file, and the lost play's own.
TEST_F(MainJobTest, TheResultPanelSumsUpThePlayAlikeAtEveryFrameRate) {
    const std::string touches = Touches("sunrise", "normal", -20);
    for (const char* fps : {"30", "60", "240"}) {
        SCOPED_TRACE(std::string(fps) + " fps");
        const nlohmann::json j =
            Play(std::string("result") + fps, {"--song", "sunrise", "--touches", touches, "--fps", fps});
        EXPECT_EQ(j.value("outcome", ""), "WIN");
        const std::string text = j.value("resultText", "");
        EXPECT_EQ(text.rfind("Fourlane Band - Sunrise - NORMAL\n", 0), 0u) << text;
        EXPECT_NE(text.find("\nScore:372 - <color=#FBEF73>High score: 372</color>\n"), std::string::npos) << text;
        EXPECT_NE(text.find("<color=#FF5F5F>Misses:0</color> - Accuracy:100%"), std::string::npos) << text;
        // A top percent of 90 or better closes the summary.
        if (j.value("topPercent", 100) <= 90) {
            EXPECT_NE(text.find("\n<color=#4BCEFF>Top " + std::to_string(j.value("topPercent", 0)) + "% player</color>"),
                      std::string::npos)
                << text;
        }
    }
    const nlohmann::json lost = Play("result-lost", {"--song", "sunrise"});
    EXPECT_EQ(lost.value("outcome", ""), "LOSE");
    const std::string text = lost.value("resultText", "");
    EXPECT_EQ(text.rfind("Fourlane Band - Sunrise - NORMAL\nScore:0 - <color=#FBEF73>High score: 0</color>", 0), 0u)
        << text;
    EXPECT_EQ(text.find("Top "), std::string::npos) << "a lost play's top percent is above 90: " << text;
}

TEST_F(MainJobTest, AWonSongWithoutABonusOfItsOwnPaysTheDefault) {
    const std::string song = SongWithoutBonus("normal");
    ASSERT_FALSE(song.empty()) << "the catalogue has a song without a bonus";
    const nlohmann::json j =
        Play("default-bonus", {"--song", song, "--difficulty", "normal", "--touches", Touches(song, "normal", 0)});
    EXPECT_EQ(j.value("outcome", ""), "WIN");
    EXPECT_EQ(j.value("miss", -1), 0);
    EXPECT_EQ(j.value("coinBonus", -1), GameSettings::COIN_BONUS_END_SONG);
    EXPECT_EQ(StoredInt("default-bonus", "PlayerCoin", -1), GameSettings::START_COIN + GameSettings::COIN_BONUS_END_SONG);
}

// The HUD's score line as the play left it: touches 20 ms early score the same at every frame
// rate; a bot play shows its own format; a play nobody touches is lost behind the game-over
// panel and the revival offer, which the run pressed through.
TEST_F(MainJobTest, TheScoreLineShowsThePlayAtEveryFrameRate) {
    const std::string touches = Touches("sunrise", "normal", -20);
    for (const char* fps : {"30", "60", "240"}) {
        SCOPED_TRACE(std::string(fps) + " fps");
        const nlohmann::json j =
            Play(std::string("score-line") + fps, {"--song", "sunrise", "--touches", touches, "--fps", fps});
        EXPECT_EQ(j.value("scoreLine", ""), "Fourlane Band | Sunrise | Speed:x1\nScore:372 | Misses:0 | Accuracy:100%");
        EXPECT_EQ(j.value("outcome", ""), "WIN");
    }
    const nlohmann::json bot = Play("score-line-bot", {"--song", "sunrise", "--bot"});
    EXPECT_EQ(bot.value("scoreLine", ""), "BOT PLAY\nFourlane Band | Sunrise | Speed:x1");
    const nlohmann::json lost = Play("score-line-lost", {"--song", "sunrise"});
    EXPECT_EQ(lost.value("outcome", ""), "LOSE");
    EXPECT_TRUE(lost.value("gameOver", false));
    const std::string line = lost.value("scoreLine", "");
    EXPECT_EQ(line.rfind("Fourlane Band | Sunrise | Speed:x1\nScore:0 | Misses:", 0), 0u) << line;
    EXPECT_EQ(line.substr(line.size() - std::string(" | Accuracy:0%").size()), " | Accuracy:0%") << line;
}

TEST_F(MainJobTest, APlayNobodyTouchesIsLostWithNothingWon) {
    const std::string song = LongestSong();
    const nlohmann::json j = Play("untouched", {"--song", song, "--difficulty", "normal"});
    // Also the program's default difficulty on the song with the event track.
    const nlohmann::json sunrise = Play("untouched-sunrise", {"--song", "sunrise"});
    EXPECT_EQ(sunrise.value("outcome", ""), "LOSE");
    EXPECT_TRUE(sunrise.value("gameOver", false));
    EXPECT_EQ(sunrise.value("health", -1.0), 0.0);
    EXPECT_EQ(j.value("input", ""), "none");
    EXPECT_EQ(j.value("health", -1.0), 0.0);
    EXPECT_TRUE(j.value("gameOver", false));
    EXPECT_EQ(j.value("outcome", ""), "LOSE");
    EXPECT_EQ(j.value("coinBonus", -1), 0);
    EXPECT_LT(j.value("stars", 3), 3);
    EXPECT_EQ(j.value("exitCode", -1), 0);
    EXPECT_EQ(j.value("perfect", -1), 0);
    EXPECT_GT(j.value("miss", 0), 0);
    EXPECT_EQ(StoredInt("untouched", "PlayerCoin", GameSettings::START_COIN), GameSettings::START_COIN)
        << "a lost play adds no coins";
}

// One touch file that hits two notes, taps wrongly four times and then lets the notes go
// until the health runs out plays alike at 30, 60 and 240 frames a second: the same notes with
// the same judgements, the same score and health, lost after the same game-over sequence.
TEST_F(MainJobTest, ALosingTouchFilePlaysAlikeAtEveryFrameRate) {
    const std::string generated = Touches("sunrise", "normal", 30);
    std::ifstream in(generated);
    std::string text, line;
    int kept = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#' || kept == 4) continue;
        text += line + "\n";
        ++kept;
    }
    ASSERT_EQ(kept, 4) << "the first two notes' down and up";
    // Taps on lane 0 while the player's next notes come down other lanes.
    for (const char* at : {"13.4", "13.6", "13.8", "21.8"})
        text += std::string(at) + " 1 down 0\n" + std::to_string(std::stod(at) + 0.05) + " 1 up 0\n";
    const std::string file = dir_ / "losing.touches";
    std::ofstream(file) << text;

    std::vector<nlohmann::json> runs;
    for (const char* fps : {"30", "60", "240"}) {
        SCOPED_TRACE(std::string(fps) + " fps");
        runs.push_back(Play(std::string("losing") + fps, {"--song", "sunrise", "--touches", file, "--fps", fps}));
        const nlohmann::json& j = runs.back();
        EXPECT_EQ(j.value("outcome", ""), "LOSE");
        EXPECT_TRUE(j.value("gameOver", false));
        EXPECT_EQ(j.value("perfect", -1), 2);
        EXPECT_GT(j.value("miss", 0), j.value("notesMissed", 0)) << "the wrong taps count as misses";
    }
    for (std::size_t i = 1; i < runs.size(); ++i)
        for (const char* key : {"notes", "score", "health", "miss", "notesMissed", "perfect", "maxCombo", "accuracy"})
            EXPECT_EQ(runs[i].value(key, nlohmann::json()), runs[0].value(key, nlohmann::json()))
                << key << " at " << (i == 1 ? 60 : 240) << " fps";
}

// With the gacha switched on by the remote configuration and a collection in the build, a won
// play of a song past the list's first (which drops nothing) drops 1 to 19 items of every
// active gacha, stored under "gachaItem_" + the item id; one seed drops the same items again.
TEST_F(MainJobTest, ARemoteGachaSwitchDropsItemsOfEveryActiveGacha) {
    const std::string assets = dir_ / "assets";
    fs::copy(engine::Application::streamingAssetsPath(), assets, fs::copy_options::recursive);
    fs::create_directories(assets + "/gacha");
    std::ofstream(assets + "/gacha/GachaMasterCollection.json") << R"({"gachaMasters": [
        {"id": "g1", "itemRequire": {"id": "ticket"}},
        {"id": "g2", "endTime": "2000-01-01", "itemRequire": {"id": "closed"}},
        {"id": "g3", "itemRequire": {"id": "star"}}]})";
    const std::string song = SongWithoutBonus("normal", 1);
    ASSERT_FALSE(song.empty());
    const std::string touches = Touches(song, "normal", 0);
    std::map<std::string, int> drops[2];
    for (int run = 0; run < 2; ++run) {
        const std::string name = "gacha" + std::to_string(run);
        fs::create_directories(dir_ / (name + "-data"));
        std::ofstream(dir_ / (name + "-data/remote_config.json")) << R"({"GACHASE": "1"})";
        const nlohmann::json j = Play(name, {"--song", song, "--touches", touches, "--seed", "11"},
                                      "FOURLANE_ASSETS_DIR=" + Quoted(assets));
        ASSERT_EQ(j.value("outcome", ""), "WIN") << last_.err;
        for (const auto& item : j.at("gachaItems")) {
            const std::string id = item.at("item").get<std::string>();
            const int count = item.at("count").get<int>();
            EXPECT_GE(count, 1) << id;
            EXPECT_LE(count, 19) << id;
            drops[run][id] = count;
            EXPECT_EQ(StoredInt(name, "gachaItem_" + id, -1), count) << id;
        }
        EXPECT_EQ(StoredInt(name, "gachaItem_closed", -1), -1) << "the inactive gacha drops nothing";
    }
    EXPECT_EQ(drops[0].size(), 2u);
    EXPECT_TRUE(drops[0].count("ticket") && drops[0].count("star"));
    EXPECT_EQ(drops[0], drops[1]) << "one seed, one drop";
}

// The tutorial song in story mode runs its lesson. The bot never lets a note get late, so its
// freezes are the long note's alone; a touch file whose first tap comes late freezes for the
// tap first, and the next touch answers the freeze at its moment, so the steps, judgements and
// score come out alike at every frame rate.
std::vector<std::string> StepNames(const nlohmann::json& steps) {
    std::vector<std::string> names;
    for (const auto& s : steps) names.push_back(s.value("step", ""));
    return names;
}

TEST_F(MainJobTest, TheTutorialFreezesForItsStepsAndAnswersALateFirstTapAlikeAtEveryFrameRate) {
    const nlohmann::json bot = Play("tutorial-bot", {"--song", "tutorial", "--mode", "StoryMode", "--bot"});
    EXPECT_EQ(bot.value("outcome", ""), "WIN");
    EXPECT_EQ(StepNames(bot["tutorialSteps"]), (std::vector<std::string>{"long"}));
    EXPECT_GT(bot.value("opponentBoxes", 0), 0) << "the chart has opponent notes";
    EXPECT_EQ(bot.value("hiddenBoxes", -1), bot.value("opponentBoxes", -2))
        << "without a touch in a freeze the opponent's notes stay held back";

    // The first tap (a down and an up) 0.3 s late.
    const std::string onTime = Touches("tutorial", "normal", 0);
    std::ifstream in(onTime);
    const std::string late = dir_ / "tutorial-late.touches";
    std::ofstream out(late);
    std::string line;
    int shifted = 0;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] != '#' && shifted < 2) {
            const std::size_t space = line.find(' ');
            char time[32];
            std::snprintf(time, sizeof time, "%.6f", std::stod(line.substr(0, space)) + 0.3);
            line = time + line.substr(space);
            ++shifted;
        }
        out << line << "\n";
    }
    out.close();
    ASSERT_EQ(shifted, 2);

    nlohmann::json first;
    for (const char* fps : {"30", "60", "240"}) {
        SCOPED_TRACE(std::string(fps) + " fps");
        const nlohmann::json j = Play(std::string("tutorial") + fps, {"--song", "tutorial", "--mode", "StoryMode",
                                                                      "--touches", late, "--fps", fps});
        EXPECT_EQ(j.value("touchEventsDelivered", -1), j.value("touchEvents", -2));
        EXPECT_EQ(j.value("outcome", ""), "WIN");
        const nlohmann::json& steps = j["tutorialSteps"];
        ASSERT_FALSE(steps.empty());
        EXPECT_EQ(steps[0].value("step", ""), "tap");
        ASSERT_FALSE(j["notes"].empty());
        EXPECT_DOUBLE_EQ(steps[0].value("noteTime", -1.0), j["notes"][0].value("start", -2.0));
        const std::vector<std::string> names = StepNames(steps);
        EXPECT_NE(std::find(names.begin(), names.end(), "opponent"), names.end())
            << "after the first touch the opponent's first note freezes the play";
        EXPECT_LT(j.value("hiddenBoxes", -1), j.value("opponentBoxes", -1));
        if (first.is_null()) {
            first = j;
            continue;
        }
        EXPECT_EQ(steps, first["tutorialSteps"]);
        EXPECT_EQ(j["notes"], first["notes"]);
        EXPECT_EQ(j.value("score", -1), first.value("score", -2));
    }
}

// ------------------------------------------------------------------ achievements and events

TEST_F(MainJobTest, AFinishedPlayCollectsTheAnySongAchievementOnceWithItsCoinsAndABotPlayCollectsNothing) {
    const AnySongAchievement any = FindAnySongAchievement();
    ASSERT_FALSE(any.id.empty()) << "the demo catalogue has a finish-any-song achievement";
    ASSERT_GT(any.coins, 0);
    const std::string collectedKey = "AchievementStorage_Collected_" + any.id;
    const std::string touches = Touches("sunrise", "normal", 0);
    const nlohmann::json first = Play("achieve", {"--song", "sunrise", "--touches", touches});
    ASSERT_EQ(first.value("outcome", ""), "WIN") << last_.err;
    EXPECT_EQ(first.at("achievementsCollected"), nlohmann::json::array({any.id}));
    EXPECT_EQ(StoredInt("achieve", collectedKey, 0), 1);
    const int afterFirst = StoredInt("achieve", "PlayerCoin", -1);
    EXPECT_EQ(afterFirst, GameSettings::START_COIN + first.value("coinBonus", 0) + any.coins);

    const nlohmann::json second = Play("achieve", {"--song", "sunrise", "--touches", touches});
    EXPECT_EQ(second.at("achievementsCollected"), nlohmann::json::array());
    EXPECT_EQ(StoredInt("achieve", "PlayerCoin", -1), afterFirst + second.value("coinBonus", 0));

    const nlohmann::json bot = Play("achieve-bot", {"--song", "sunrise", "--bot"});
    EXPECT_EQ(bot.at("achievementsCollected"), nlohmann::json::array());
    EXPECT_EQ(StoredInt("achieve-bot", collectedKey, -1), -1);
    EXPECT_FALSE(first.contains("eventId")) << "only event plays name an event";
}

TEST_F(MainJobTest, AnEventPlayStartsAtTheEventsWeekAndDifficultyAndJudgesOneTouchFileAlikeAtEveryFrameRate) {
    const std::string file = dir_ / "pulse-event.touches";
    const ProgramRun made = RunProgram(TOUCH_FILE_BINARY, {"--song", "pulse", "--mode", "EventMode", "--out", file},
                                       dir_ / "touch_file.err");
    ASSERT_EQ(made.code, 0) << made.err;
    nlohmann::json first;
    for (const char* fps : {"30", "60", "240"}) {
        SCOPED_TRACE(std::string(fps) + " fps");
        const nlohmann::json j = Play(std::string("event") + fps,
                                      {"--song", "pulse", "--mode", "EventMode", "--touches", file, "--fps", fps});
        EXPECT_EQ(j.value("mode", ""), "EventMode");
        EXPECT_EQ(j.value("eventId", ""), "event1");
        EXPECT_EQ(j.value("week", -1), 0);
        EXPECT_EQ(j.value("difficulty", ""), "hard") << "the week's difficulty, not the default";
        EXPECT_EQ(j.value("outcome", ""), "WIN") << last_.err;
        if (first.is_null()) {
            first = j;
            EXPECT_GT(j.value("score", 0), 0);
            continue;
        }
        EXPECT_EQ(j.at("notes"), first.at("notes"));
        for (const char* key : {"score", "miss"}) EXPECT_EQ(j.value(key, -1), first.value(key, -2)) << key;
    }
}

}  // namespace
