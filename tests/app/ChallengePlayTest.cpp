// Challenge plays of the demo road map, headless: the miss limit broken by a play nobody
// touches, the accuracy achievement passed by the bot and by a full touch file (and its coins),
// a won song whose accuracy falls short, the same touch file at three frame rates, and the
// starts refused for a node, an achievement or a song that do not fit.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/HeadlessPlay.h"
#include "app/TouchFileGenerator.h"
#include "app/TouchScript.h"
#include "engine/audio/Mixer.h"
#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/AchievementStore.h"
#include "gameplay/controller/GameController.h"
#include "progression/Achievement.h"
#include "songs/LevelController.h"
#include "support/EngineFixture.h"

namespace {

// Runs whole challenge plays through RunHeadlessPlay and checks the summary, mostly in its JSON
// form, together with what the play left in PlayerPrefs.
class ChallengePlayTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Mixer::Get().Reset();
        GameSettings::ResetToDefaults();
        // This pointer is static and outlives a single test, so it is cleared both before and
        // after each one.
        LevelController::ins = nullptr;
        // A profile whose achievements are all collected: no achievement adds coins of its own.
        for (const auto& achievement : AchievementCollection::Load()->AllAchievements())
            engine::PlayerPrefs::SetInt(std::string(AchievementStore::COLLECTED_KEY_PREFIX) + achievement->Id(), 1);
    }
    void TearDown() override {
        EngineTest::TearDown();
        LevelController::ins = nullptr;
    }
    // Clears what one play leaves behind so that another can start in the same test. PlayerPrefs
    // is left alone: a test can still read the stored passes afterwards, and one that repeats an
    // achievement has to wipe them itself.
    static void ResetWorld() {
        engine::World::Get().Reset();
        engine::Mixer::Get().Reset();
        LevelController::ins = nullptr;
    }
    // The challenge is written as node, colon, achievement, as in "root:acc". Neither bot nor
    // touches are set here, so the play goes untouched unless the caller adds one of them.
    static app::HeadlessPlayOptions Challenge(const char* song, const char* challenge) {
        app::HeadlessPlayOptions options;
        options.songId = song;
        options.mode = "Challenge";
        options.challenge = challenge;
        return options;
    }
    // The tutorial's player notes touched on time; with `every` above 1 only every such note.
    static app::TouchScript TutorialTouches(int every) {
        const app::GeneratedTouches all = app::GenerateTouchesForChart(Challenge("tutorial", "root:acc"), 0.0);
        // Generating the touches leaves play state behind, so it is cleared before the caller
        // starts the play it wants to measure.
        ResetWorld();
        // EXPECT and not ASSERT, because gtest's fatal assertions can only be used in functions
        // that return void.
        EXPECT_EQ(all.exitCode, 0) << all.error;
        std::vector<app::ScriptedTouch> kept;
        // Remembers for each finger whether its latest Down was kept, so the events that follow
        // share its fate and no release is left without its press.
        std::map<int, bool> fingerKept;
        int downs = 0;
        for (const app::ScriptedTouch& e : all.script.events()) {
            // With `every` at 2, presses 0, 2 and 4 are kept and 1 and 3 dropped; at 1 all are
            // kept. A finger used again gets a new decision at its next Down. `every` must be at
            // least 1, since it is a divisor.
            if (e.kind == app::ScriptedTouch::Kind::Down) fingerKept[e.finger] = downs++ % every == 0;
            // A finger with no Down so far gets the map's default of false, so its events are
            // dropped.
            if (fingerKept[e.finger]) kept.push_back(e);
        }
        return app::TouchScript::FromEvents(kept);
    }
};

TEST_F(ChallengePlayTest, APlayNobodyTouchesBreaksTheMissLimitAtItsTenthMiss) {
    const nlohmann::json j = app::RunHeadlessPlay(Challenge("sunrise", "root:miss")).ToJson();
    ASSERT_EQ(j.at("exitCode"), 0) << j.dump(2);
    ASSERT_TRUE(j.contains("challenge")) << j.dump(2);
    const nlohmann::json& c = j.at("challenge");
    EXPECT_EQ(c.at("outcome"), "CHALLENGE_BROKEN");
    EXPECT_EQ(c.at("resultScene"), "ChallengeGameResult");
    EXPECT_EQ(c.at("panel"), "BROKEN");
    EXPECT_EQ(j.at("miss"), 10) << "the play stops at the miss that breaks the limit";
    EXPECT_EQ(c.at("progressReports"), 10) << "one report a miss";
    EXPECT_FALSE(j.at("songEnded").get<bool>());
    EXPECT_EQ(j.at("coinBonus"), 0);
    EXPECT_FALSE(c.at("passedByPlay").get<bool>());
    EXPECT_EQ(c.at("gameModeChallenge"), "FreePlay");
    EXPECT_NE(c.at("panelText").get<std::string>().find("10"), std::string::npos) << c.dump();
}

TEST_F(ChallengePlayTest, TheBotPassesTheAccuracyAchievementByPlay) {
    app::HeadlessPlayOptions options = Challenge("tutorial", "root:acc");
    options.bot = true;
    const nlohmann::json j = app::RunHeadlessPlay(options).ToJson();
    ASSERT_EQ(j.at("exitCode"), 0) << j.dump(2);
    const nlohmann::json& c = j.at("challenge");
    EXPECT_EQ(c.at("outcome"), "WIN");
    EXPECT_EQ(c.at("panel"), "VICTORY");
    EXPECT_TRUE(c.at("passedByPlay").get<bool>());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ChallengeStorage_GetOver_root_acc", 0), 1);
    // The pass is stored under the key for play and not under the one for ads, which keeps the two
    // ways of passing apart.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ChallengeStorage_GetOverByAds_root_acc", 0), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ChallengeStorage_GetOver_root_miss", 0), 0) << "only the one played";
    EXPECT_EQ(j.at("coinBonus"), 0) << "the bot earns nothing";
}

TEST_F(ChallengePlayTest, AWonSongPaysOnlyWhenItsAccuracyMeetsTheAchievement) {
    // Half the notes missed keeps the accuracy under the achievement's 70; the debug switch lets
    // that play reach its end.
    struct Case {
        int every;
        const char* panel;
        int coins;
        bool passed;
    };
    // The first case touches all the notes and the second every other one; the rest of each row is
    // what the panel, the coins and the pass flag should then be.
    for (const Case& k : {Case{1, "VICTORY", GameSettings::COIN_BONUS_CHALLENGE, true}, Case{2, "LOSE", 0, false}}) {
        SCOPED_TRACE(k.every);
        app::HeadlessPlayOptions options = Challenge("tutorial", "root:acc");
        // The touches are made before notDie is switched on, so their generation runs with the
        // normal rules.
        options.touches = TutorialTouches(k.every);
        GameController::notDie = true;
        const nlohmann::json j = app::RunHeadlessPlay(options).ToJson();
        ResetWorld();
        // The static switch goes back off before the first ASSERT, as a failed ASSERT leaves the
        // test at once and would carry the switch into later tests.
        GameController::notDie = false;
        ASSERT_EQ(j.at("exitCode"), 0) << j.dump(2);
        const nlohmann::json& c = j.at("challenge");
        // The outcome only says that the song was finished; the panel gives the verdict on the
        // achievement. The second case therefore has outcome WIN but panel LOSE.
        EXPECT_EQ(c.at("outcome"), "WIN") << "the song was played to its end";
        EXPECT_EQ(c.at("panel"), k.panel);
        EXPECT_EQ(j.at("coinBonus"), k.coins);
        EXPECT_EQ(c.at("passedByPlay").get<bool>(), k.passed);
        if (k.every > 1) {
            EXPECT_LT(j.at("accuracy").get<double>(), 70.0);
        }
        EXPECT_GT(c.at("progressReports").get<int>(), j.at("notesHit").get<int>()) << "touches and score changes";
        // Wipes the pass stored by this case so the next one starts without it.
        engine::PlayerPrefs::DeleteAll();
    }
}

TEST_F(ChallengePlayTest, OneTouchFileGivesTheSameChallengeAtEveryFrameRate) {
    // Made once and shared by the three runs, so the frame rate is the only input that changes.
    // Leaving out every other note puts misses as well as hits into the comparison.
    const app::TouchScript script = TutorialTouches(2);
    nlohmann::json first;
    for (const double fps : {30.0, 60.0, 240.0}) {
        SCOPED_TRACE(fps);
        app::HeadlessPlayOptions options = Challenge("tutorial", "root:acc");
        options.touches = script;
        options.framesPerSecond = fps;
        GameController::notDie = true;
        const nlohmann::json j = app::RunHeadlessPlay(options).ToJson();
        ResetWorld();
        GameController::notDie = false;
        ASSERT_EQ(j.at("exitCode"), 0) << j.dump(2);
        // Only values that must not depend on the frame rate are compared.
        const nlohmann::json run = {{"reports", j.at("challenge").at("progressReports")},
                                    {"outcome", j.at("challenge").at("outcome")},
                                    {"notes", j.at("notes")}};
        // Two empty note records would compare equal, so each run must have recorded some.
        EXPECT_GT(run.at("notes").size(), 0u);
        // The 30 fps run fills the reference, and the 60 and 240 fps runs are held against it.
        if (first.is_null()) first = run;
        else EXPECT_EQ(run, first);
        engine::PlayerPrefs::DeleteAll();
    }
}

TEST_F(ChallengePlayTest, EachPlayModePlaysInItsOwnChallengeScene) {
    struct Case {
        const char* song;
        const char* challenge;
        const char* scene;
        const char* mode;
    };
    const Case cases[] = {
        {"tutorial", "root:acc", "GameChallenge", "FreePlay"},
        {"sunrise", "chain:rising", "GameChallengeDownToUp", "FreePlayNoteUp"},
        {"sunrise", "fork-left:hop", "GameChallengeTarnwick", "TarnwickFreePlay"},
        {"tutorial", "fork-center:shoot", "GameChallengeShooting", "FreePlayShottingGame"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.challenge);
        app::HeadlessPlayOptions options = Challenge(c.song, c.challenge);
        // The bot is enough here, as the test is about which scene and mode an achievement leads
        // to and not about how well it is played.
        options.bot = true;
        const nlohmann::json j = app::RunHeadlessPlay(options).ToJson();
        ResetWorld();
        ASSERT_EQ(j.at("exitCode"), 0) << j.dump(2);
        EXPECT_EQ(j.at("scene"), c.scene);
        const nlohmann::json& challenge = j.at("challenge");
        EXPECT_EQ(challenge.at("gameModeChallenge"), c.mode);
        EXPECT_EQ(challenge.at("outcome"), "WIN");
        EXPECT_EQ(challenge.at("resultScene"), "ChallengeGameResult");
        EXPECT_TRUE(challenge.at("passedByPlay").get<bool>());
    }
}

TEST_F(ChallengePlayTest, StartsThatDoNotFitTheRoadMapAreRefused) {
    struct Case {
        const char* song;
        const char* mode;
        const char* challenge;
        const char* says;
    };
    // Each row breaks one thing: the node, the achievement, the song, the missing colon, the empty
    // challenge, and last a good challenge under another mode.
    const Case cases[] = {
        {"tutorial", "Challenge", "nowhere:acc", "unknown challenge node 'nowhere'"},
        {"tutorial", "Challenge", "root:nothing", "has no achievement 'nothing'"},
        {"tutorial", "Challenge", "root:miss", "plays the song 'sunrise'"},
        {"tutorial", "Challenge", "rootacc", "NODE:ACHIEVEMENT"},
        {"tutorial", "Challenge", "", "needs --challenge"},
        {"tutorial", "FreePlay", "root:acc", "belongs to mode Challenge"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.challenge);
        app::HeadlessPlayOptions options = Challenge(c.song, c.challenge);
        // Replaces the "Challenge" mode that the helper filled in, which the last row needs.
        options.mode = c.mode;
        const app::HeadlessPlaySummary summary = app::RunHeadlessPlay(options);
        ResetWorld();
        EXPECT_EQ(summary.exitCode, 2);
        // `says` is only a fragment of the message, so the wording around it may change.
        EXPECT_NE(summary.error.find(c.says), std::string::npos) << summary.error;
        EXPECT_EQ(engine::PlayerPrefs::GetInt("ChallengeStorage_GetOver_root_acc", 0), 0);
    }
}

}  // namespace
