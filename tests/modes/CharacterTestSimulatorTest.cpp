// The character test simulator on the packaged test song: the simulated clock and its end, the
// wait at a note that reaches the line, a touch anywhere taking the lowest note (and jumping the
// chart to a note still on its way), each test character's voice, misses that only reset the
// combo, the coins of a test play, bot play through the whole song, and the plays that cannot
// start and go back to the song list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "frame/core/GameSettings.h"
#include "frame/scenes/SceneController.h"
#include "gameplay/DataTransaction.h"
#include "gameplay/RegisterGameplay.h"
#include "gameplay/notes/BoxBase.h"
#include "gameplay/stage/HealthBar.h"
#include "gameplay/stage/MapData.h"
#include "modes/chartest/CharacterSimulatorMusicController.h"
#include "modes/chartest/CharacterTestSimulatorGameController.h"
#include "modes/chartest/RegisterCharacterTestMode.h"
#include "songs/LevelController.h"
#include "songs/LevelData.h"
#include "songs/PianoSoundController.h"
#include "songs/SongData.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSong = "chartest";
// The test list of the fixture: the two packaged test characters and one without an object.
constexpr int kVoiceFont = 0, kLaneVoices = 1, kMissingObject = 2;

class CharacterTestSimulatorTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The packaged assets, with a test list of its own in place of the packaged one.
        original_ = engine::Application::streamingAssetsPath();
        assets_ = std::make_unique<testsupport::TempDir>();
        for (const auto& entry : fs::directory_iterator(original_))
            if (entry.path().filename() != "CharacterConfig.json")
                fs::create_directory_symlink(entry.path(), assets_->path() + "/" + entry.path().filename().string());
        std::ofstream(assets_->path() + "/CharacterConfig.json") << R"({"characterData": [
            {"characterID": "default-hero", "voices": [], "commonInstOffsets": [60, 61, 62, 63]},
            {"characterID": "default-partner", "voices": ["Audio/chartest/lane0", "Audio/chartest/lane1", "",
                                                          "Audio/chartest/lane3"],
             "commonInstOffsets": [60, 61, 62, 63], "instOffsets": [{"songId": "chartest", "instOffsets": [50, 51, 52, 53]}]},
            {"characterID": "nobody-here"}]})";
        engine::Application::SetStreamingAssetsPath(assets_->path());
        engine::Resources::UnloadAll();
        RegisterGameplayTypes();
        RegisterCharacterTestTypes();
        engine::Screen::SetSize(540, 960);
        engine::Input::SetTouchSupported(true);
        // The song list the simulator goes back to.
        engine::SceneManager::RegisterScene(SceneController::SCENE_LEVEL_SELECT_CHARACTER_TEST(),
                                            [](const engine::Scene&) {});
        level = engine::GameObject::Create("LevelController")->AddComponent<LevelController>();
        LevelController::ins = level;
        level->songDataCharacterTest = SongData::LoadResource(SongData::CharacterTestResource);
    }
    void TearDown() override {
        LevelController::ins = nullptr;
        engine::Resources::UnloadAll();
        engine::Application::SetStreamingAssetsPath(original_);
        EngineTest::TearDown();
        assets_.reset();
    }

    // The simulator scene for the test character at `index`, run until loaded (or left).
    CharacterTestSimulatorGameController* Open(int index, bool bot = false) {
        level->currentCharacterIndex = index;
        level->isBotPlay = bot;
        level->PrepareStartGame(GameMode::CharacterTest, kSong, false);
        engine::Ref<CharacterTestSimulatorGameController> made(
            dynamic_cast<CharacterTestSimulatorGameController*>(BuildCharacterTestScene()));
        // A play that cannot start leaves its scene, the controller with it.
        for (int i = 0; i < 120 && made && !made->isGameLoaded; ++i) Frames(1);
        return made.get();
    }
    CharacterSimulatorMusicController* Music(CharacterTestSimulatorGameController* game) {
        return game->SimulatedMusic();
    }
    // Runs frames until the play waits at a note (at most `limit` frames); whether it does.
    bool RunUntilWaiting(CharacterTestSimulatorGameController* game, int limit = 600) {
        for (int i = 0; i < limit && game->gameState != GameState::PAUSE_TUTORIAL; ++i) Frames(1);
        return game->gameState == GameState::PAUSE_TUTORIAL;
    }
    // Runs frames until the simulated clock has started.
    void RunUntilClockRuns(CharacterTestSimulatorGameController* game) {
        for (int i = 0; i < 600 && !Music(game)->isClockRunning; ++i) Frames(1);
    }
    // A finger's press and release at a screen point, a frame each.
    void Tap(engine::Vector2 at, int finger = 0) {
        for (engine::TouchPhase phase : {engine::TouchPhase::Began, engine::TouchPhase::Ended}) {
            engine::Touch touch;
            touch.fingerId = finger;
            touch.phase = phase;
            touch.position = at;
            touch.timestamp = engine::Time::timeAsDouble();
            engine::Input::InjectTouch(touch);
            Frames(1);
        }
    }
    // The untouched player boxes in play, lowest first.
    static std::vector<BoxBase*> Waiting(CharacterTestSimulatorGameController* game) {
        return game->FindBoxesAtPoint(false, false, -1);
    }

    LevelController* level = nullptr;
    std::string original_;
    std::unique_ptr<testsupport::TempDir> assets_;
};

class CharacterSimulatorMusicTest : public testsupport::EngineTest {};

TEST_F(CharacterSimulatorMusicTest, TheSongEndsOneSecondPastTheEndOfTheLastNote) {
    struct Case {
        std::vector<std::pair<float, float>> notes;  // start, length
        float end;
    };
    const Case cases[] = {
        {{{10, 0}, {60, 0}}, 61},
        {{{59, 2}, {60, 0}}, 62},  // a hold that outlasts the last start
        {{{3, -1}}, 4},            // a negative length counts as a tap
        {{}, 1},
    };
    for (const Case& c : cases) {
        engine::GameObject* object = engine::GameObject::Create("music");
        auto* music = object->AddComponent<CharacterSimulatorMusicController>();
        auto* chart = object->AddComponent<LevelData>();
        for (const auto& [start, length] : c.notes) {
            BoxBaseData note;
            note.start_time = start;
            note.length = length;
            chart->boxes.push_back(note);
        }
        music->levelData = chart;
        music->ComputeEndTime();
        EXPECT_FLOAT_EQ(music->songEndTime, c.end);
        music->SetTimePlayMusic(c.end);
        EXPECT_FALSE(music->CheckEndSong()) << "at the end time itself";
        music->isClockRunning = true;
        music->SetTimePlayMusic(c.end + 0.001f);
        EXPECT_TRUE(music->CheckEndSong());
        EXPECT_FALSE(music->isClockRunning) << "the clock stops with the song";
        engine::Object::DestroyImmediate(object);
    }
}

TEST_F(CharacterTestSimulatorTest, ThePlayWaitsAtTheLineUntilTheNoteIsTouchedAnywhere) {
    CharacterTestSimulatorGameController* game = Open(kVoiceFont);
    ASSERT_TRUE(game && game->isGameLoaded) << (game ? game->leaveReason : "no controller");
    ASSERT_TRUE(RunUntilWaiting(game));
    const std::vector<BoxBase*> waiting = Waiting(game);
    ASSERT_FALSE(waiting.empty());
    BoxBase* first = waiting.front();
    const float line = game->GetPerfectAreaPosition(false).y;
    const float above = first->transform()->position().y - line;
    EXPECT_LE(above, 0.2f + 1e-4f) << "it waits once within 0.2 above the line";
    EXPECT_GT(above, -0.5f) << "and not far past it";
    const double clock = Music(game)->simulatedTime;
    Frames(30);
    EXPECT_EQ(game->gameState, GameState::PAUSE_TUTORIAL);
    EXPECT_DOUBLE_EQ(Music(game)->simulatedTime, clock) << "the clock stands while the play waits";
    EXPECT_FLOAT_EQ(first->transform()->position().y - line, above) << "and so does the chart";
    // Far from every lane, at the top of the screen.
    Tap({5, 950});
    EXPECT_TRUE(first->isTouched);
    EXPECT_EQ(game->voicesSounded, 1);
    EXPECT_EQ(game->jumps, 0) << "the note was waiting at the line, not on its way";
    EXPECT_EQ(game->gameState, GameState::PLAYING);
    Frames(5);
    EXPECT_GT(Music(game)->simulatedTime, clock) << "the clock runs again";
}

TEST_F(CharacterTestSimulatorTest, ATapWithNoNoteNearJumpsToTheLowestNoteAndSoundsIt) {
    CharacterTestSimulatorGameController* game = Open(kVoiceFont);
    ASSERT_TRUE(game && game->isGameLoaded);
    RunUntilClockRuns(game);
    for (int i = 0; i < 600 && Waiting(game).size() < 2; ++i) Frames(1);
    std::vector<BoxBase*> boxes = Waiting(game);
    ASSERT_GE(boxes.size(), 2u);
    BoxBase* lowest = boxes.front();
    ASSERT_LT(Music(game)->simulatedTime, lowest->noteStartTime - 0.5) << "the first note is still far away";
    ASSERT_FALSE(game->IsBoxOverLine(lowest, game->pauseLineOffset));
    Tap({270, 100}, 3);
    EXPECT_TRUE(lowest->isTouched);
    EXPECT_FALSE(boxes[1]->isTouched) << "one note per press";
    EXPECT_EQ(game->jumps, 1);
    EXPECT_EQ(game->voicesSounded, 1);
    EXPECT_GE(Music(game)->simulatedTime, static_cast<double>(lowest->noteStartTime)) << "the clock jumped to the note";
    EXPECT_LT(Music(game)->simulatedTime, lowest->noteStartTime + 0.1);
    EXPECT_EQ(game->missCount, 0);
}

// Each test character sings in its own voice: the sound font, or the lane clips of its entry
// with the entry's offsets for the song; a new play starts from its own instruments.
TEST_F(CharacterTestSimulatorTest, EachTestCharacterSoundsItsOwnVoice) {
    CharacterTestSimulatorGameController* game = Open(kLaneVoices);
    ASSERT_TRUE(game && game->isGameLoaded);
    PianoSoundController* piano = PianoSoundController::Instance();
    EXPECT_FALSE(game->character) << "no sound font: the lane voices sing";
    ASSERT_EQ(piano->customInstruments.size(), 4u);
    EXPECT_TRUE(piano->customInstruments[0]);
    EXPECT_EQ(piano->customInstruments[2], piano->Instrument1) << "an empty slot plays the default instrument";
    EXPECT_EQ(piano->InstOffsets, (std::vector<int>{50, 51, 52, 53})) << "the song's own offsets";
    EXPECT_TRUE(game->currentCharacter.characterID == "default-partner");

    // A second play, of the font character, in a new scene.
    engine::SceneManager::RegisterScene("again", [](const engine::Scene&) {});
    engine::SceneManager::LoadScene("again");
    Frames(2);
    CharacterTestSimulatorGameController* second = Open(kVoiceFont);
    ASSERT_TRUE(second && second->isGameLoaded);
    ASSERT_TRUE(second->character);
    EXPECT_TRUE(second->character->IsVoiceEnabled()) << "the font sings whatever the voice setting";
    EXPECT_TRUE(second->character->SoundFontData);
    EXPECT_EQ(second->currentCharacter.characterID, "default-hero");
    EXPECT_TRUE(piano->customInstruments.empty()) << "nothing of the lane voices of the play before";
}

TEST_F(CharacterTestSimulatorTest, AMissOnlyResetsTheCombo) {
    CharacterTestSimulatorGameController* game = Open(kVoiceFont);
    ASSERT_TRUE(game && game->isGameLoaded);
    RunUntilClockRuns(game);
    ASSERT_EQ(game->gameState, GameState::PLAYING);
    const float health = game->healthBar ? game->healthBar->currentHealth : 0.0f;
    game->combo = 7;
    game->MissNote(1, 10, "");
    EXPECT_EQ(game->combo, 0);
    EXPECT_EQ(game->missCount, 0);
    EXPECT_EQ(game->gameState, GameState::PAUSE_TUTORIAL) << "a miss waits too";
    ASSERT_TRUE(game->healthBar);
    EXPECT_FLOAT_EQ(game->healthBar->currentHealth, health);
}

TEST_F(CharacterTestSimulatorTest, APauseWhileWaitingResumesToWaiting) {
    CharacterTestSimulatorGameController* game = Open(kVoiceFont);
    ASSERT_TRUE(game && game->isGameLoaded);
    ASSERT_TRUE(RunUntilWaiting(game));
    const double clock = Music(game)->simulatedTime;
    game->PauseGame();
    EXPECT_EQ(game->gameState, GameState::PAUSE);
    game->ResumeGame();
    Frames(10);
    EXPECT_EQ(game->gameState, GameState::PAUSE_TUTORIAL);
    EXPECT_DOUBLE_EQ(Music(game)->simulatedTime, clock);
}

TEST_F(CharacterTestSimulatorTest, AWonTestPlayPaysTheSongsBonusOrFiveAndALostOneNothing) {
    CharacterTestSimulatorGameController* game = Open(kVoiceFont);
    ASSERT_TRUE(game && game->isGameLoaded);
    std::shared_ptr<Song> song = level->GetCurrentSong();
    ASSERT_TRUE(song);
    struct Case {
        int songBonus;
        PlayOutcome outcome;
        int coins;
    };
    const Case cases[] = {{-1, PlayOutcome::WIN, 5}, {-1, PlayOutcome::LOSE, 0}, {12, PlayOutcome::WIN, 12},
                          {12, PlayOutcome::LOSE, 0}};
    for (const Case& c : cases) {
        song->numCoinBonusNormal = c.songBonus;
        level->gameDifficultMode = Difficulty::normal;
        EXPECT_EQ(game->ComputeCoinBonus(c.outcome), c.coins) << "bonus " << c.songBonus;
        EXPECT_EQ(DataTransaction::Instance()->xCoinTimes, 1);
    }
    GameSettings::COIN_BONUS_CHARACTER_TEST = 9;
    song->numCoinBonusNormal = -1;
    EXPECT_EQ(game->ComputeCoinBonus(PlayOutcome::WIN), 9) << "the remote setting";
}

TEST_F(CharacterTestSimulatorTest, BotPlaySoundsEveryPlayerNoteAndEndsPastTheLastNote) {
    CharacterTestSimulatorGameController* game = Open(kVoiceFont, true);
    ASSERT_TRUE(game && game->isGameLoaded);
    int spawned = 0;
    game->onBoxSpawned.AddListener([&spawned](BoxBase* box) {
        if (box && !box->isOpponent) ++spawned;
    });
    for (int i = 0; i < 60 * 40 && !game->songEnded; ++i) Frames(1);
    ASSERT_TRUE(game->songEnded);
    EXPECT_GT(spawned, 0);
    EXPECT_EQ(game->voicesSounded, spawned);
    EXPECT_EQ(game->notesHit, spawned);
    EXPECT_EQ(game->missCount, 0);
    EXPECT_EQ(game->perfectCount, spawned) << "each note touched where it waits, on the line";
    EXPECT_GT(game->songEndTime, Music(game)->songEndTime);
    EXPECT_FLOAT_EQ(Music(game)->songEndTime, 13.5f + 1.0f) << "the packaged chart's last note is at 13.5 s";
}

// A play that cannot start is logged and goes back to the character test song list.
TEST_F(CharacterTestSimulatorTest, ABadCharacterLeavesForTheSongList) {
    struct Case {
        int index;
        const char* reason;
    };
    const Case cases[] = {{3, "no character number 3"}, {-1, "no character number -1"},
                          {kMissingObject, "chars_test_sim/nobody-here"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        engine::SceneManager::RegisterScene("start", [](const engine::Scene&) {});
        engine::SceneManager::LoadScene("start");
        Frames(1);
        engine::LogCapture log;
        EXPECT_EQ(Open(c.index), nullptr) << "the play did not stay";
        Frames(2);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.reason));
        EXPECT_FALSE(GameController::THIS);
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name, SceneController::SCENE_LEVEL_SELECT_CHARACTER_TEST());
    }
}

}  // namespace
