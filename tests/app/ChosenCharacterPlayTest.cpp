// A headless bot play with a packaged hero other than the default chosen: the stage's player
// character is that hero's template, and the play sums up as it does with the stage's own.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "app/HeadlessPlay.h"
#include "engine/audio/Mixer.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/core/ProcessReset.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/ProfileStore.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/stage/Character.h"
#include "gameplay/stage/MapData.h"
#include "gameplay/cosmetics/SelectedCharacter.h"
#include "songs/LevelController.h"
#include "support/EngineFixture.h"

namespace {

class ChosenCharacterPlayTest : public testsupport::EngineTest {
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
    // The bot play of "sunrise": its summary without the wall-clock figures and the frame count
    // (loading a chosen character takes a frame of its own before the song starts), and the id of the
    // character resource on the stage's player at the song's end.
    static nlohmann::json Play(std::string* playerId) {
        app::HeadlessPlayOptions options;
        options.songId = "sunrise";
        options.bot = true;
        options.onSongEnded = [playerId](GameController& game) {
            const MapData* map = game.mapData.get();
            const Character* player = map ? map->myPlayer.get() : nullptr;
            *playerId = player && player->characterResource ? player->characterResource->resource->Id() : "";
        };
        const app::HeadlessPlaySummary summary = app::RunHeadlessPlay(options);
        EXPECT_EQ(summary.exitCode, 0) << summary.error;
        nlohmann::json j = summary.ToJson();
        for (const char* key : {"wallTimeSeconds", "timesFasterThanRealTime", "frames"}) j.erase(key);
        return j;
    }
};

TEST_F(ChosenCharacterPlayTest, APackagedHeroTakesThePlayersPlaceAndThePlayStaysTheSame) {
    std::string ownId;
    const nlohmann::json own = Play(&ownId);
    EXPECT_EQ(ownId, "") << "without a choice the stage's own character plays";

    engine::ProcessReset::RunAll();
    engine::Mixer::Get().Reset();
    GameSettings::ResetToDefaults();
    LevelController::ins = nullptr;
    engine::PlayerPrefs::SetString(ProfileStore::CHARACTER_KEY, "hero-rival-blue");
    std::string chosenId;
    const nlohmann::json chosen = Play(&chosenId);
    EXPECT_EQ(chosenId, "hero-rival-blue");
    // The summary names the chosen hero; the rest of the play is the same.
    EXPECT_EQ(own.value("hero", "?"), "");
    EXPECT_EQ(chosen.value("hero", "?"), "hero-rival-blue");
    nlohmann::json ownPlay = own, chosenPlay = chosen;
    ownPlay.erase("hero");
    chosenPlay.erase("hero");
    EXPECT_EQ(chosenPlay, ownPlay);
    EXPECT_EQ(chosen.at("notesInChart").get<int>(), 47);
    EXPECT_EQ(chosen.at("playerBoxes").get<int>(), 23);
}

}  // namespace

namespace {

// The summary names the characters the stage shows: the stored choices of the three roles on the
// stage with a partner, and nothing where the stage keeps its own.
class CharacterChoiceSummaryTest : public testsupport::EngineTest {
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
    static nlohmann::json Play(const std::string& song) {
        app::HeadlessPlayOptions options;
        options.songId = song;
        options.bot = true;
        const app::HeadlessPlaySummary summary = app::RunHeadlessPlay(options);
        EXPECT_EQ(summary.exitCode, 0) << summary.error;
        return summary.ToJson();
    }
};

TEST_F(CharacterChoiceSummaryTest, TheSummaryNamesTheChosenCharactersTheStageShows) {
    const nlohmann::json own = Play("finale");
    for (const char* role : {"hero", "partner", "opponent"}) EXPECT_EQ(own.value(role, "?"), "") << role;

    engine::ProcessReset::RunAll();
    engine::Mixer::Get().Reset();
    GameSettings::ResetToDefaults();
    LevelController::ins = nullptr;
    engine::PlayerPrefs::SetString("InUseCharacter", "hero-rival-blue");
    engine::PlayerPrefs::SetString("PT-InUseCharacter", "partner-hero");
    engine::PlayerPrefs::SetString("OP-InUseCharacter", "op-partner");
    const nlohmann::json chosen = Play("finale");
    EXPECT_EQ(chosen.value("hero", "?"), "hero-rival-blue");
    EXPECT_EQ(chosen.value("partner", "?"), "partner-hero");
    EXPECT_EQ(chosen.value("opponent", "?"), "op-partner");
}

}  // namespace
