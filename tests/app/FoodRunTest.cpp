// The headless food run: the chosen song dealt to the first plate, the plate tapped, the song
// played by the bot, the served plate tapped to eat, and the run's figures in the summary.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "app/HeadlessPlay.h"
#include "engine/audio/Mixer.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/PlayerProgressStore.h"
#include "songs/LevelController.h"
#include "support/EngineFixture.h"

namespace {

class FoodRunTest : public testsupport::EngineTest {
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

TEST_F(FoodRunTest, TheBotEatsOnePlateAndTheBestPlateCountIsStored) {
    app::HeadlessPlayOptions options;
    options.songId = "sunrise";
    options.mode = "Food";
    options.bot = true;
    options.seed = 3;
    std::vector<std::string> phases;
    options.onPhase = [&](const std::string& line) { phases.push_back(line); };
    const app::HeadlessPlaySummary summary = app::RunHeadlessPlay(options);

    ASSERT_EQ(summary.exitCode, 0) << summary.error;
    EXPECT_EQ(summary.scene, "GameFood");
    EXPECT_TRUE(summary.songEnded);
    EXPECT_FALSE(summary.gameOver);
    const nlohmann::json j = nlohmann::json::parse(summary.ToJson().dump());
    ASSERT_TRUE(j.contains("food")) << j.dump(1);
    const nlohmann::json& food = j.at("food");
    EXPECT_EQ(food.at("disksEaten"), 1);
    // The song was played at hard (the sixth deal's difficulty): at least 2 + the offset 3.
    const int worth = food.at("foodHealth");
    EXPECT_GE(worth, 2 + GameSettings::FOOD_DIFFICULTY_OFFSET);
    const double before = food.at("healthBeforeEat"), after = food.at("healthAfterEat");
    EXPECT_GT(before, 0.0);
    EXPECT_DOUBLE_EQ(after, std::min(before + worth, static_cast<double>(GameSettings::FOOD_MAX_HEALTH)));
    EXPECT_DOUBLE_EQ(summary.health, after);
    EXPECT_DOUBLE_EQ(summary.maxHealth, GameSettings::FOOD_MAX_HEALTH);
    // Every note of the excerpt was the bot's to play; the hits heal nothing.
    EXPECT_GT(summary.perfect, 0);
    EXPECT_EQ(PlayerProgressStore::GetHighScore(GameMode::Food, "disk"), 1);
    EXPECT_NE(std::find(phases.begin(), phases.end(), "food: 1 eaten, the plate is dealt its next song"), phases.end());
    // The excerpt: at most the food excerpt long, plus the note it was stretched to.
    EXPECT_LE(summary.songEndTime, summary.musicLength + 0.5);
}

}  // namespace
