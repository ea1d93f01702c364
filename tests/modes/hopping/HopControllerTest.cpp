// The ball-hopping game controller: the opponent's tiles sung one a frame, the camera focus by
// tile, the coin bonus, the wrong-landing damage and the skip with its trigger replay.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "gameplay/DataTransaction.h"
#include "gameplay/TimeMusicTrigger.h"
#include "gameplay/stage/Character.h"
#include "gameplay/stage/MapData.h"
#include "modes/hopping/TarnwickGameController.h"
#include "modes/hopping/TarnwickLevelData.h"
#include "modes/hopping/TarnwickMusicController.h"
#include "songs/LevelController.h"
#include "HopPlayFixture.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace Tarnwick;

namespace {

using hoptest::Note;

// Adds a LevelController to the hop game fixture and publishes it through the global
// LevelController::ins. The level is a member, so it outlives each test body, and tests may change
// it directly to steer what the game controller reads.
class HopControllerTest : public hoptest::HopGameTest {
protected:
    void SetUp() override {
        HopGameTest::SetUp();
        level.gameMode = GameMode::FreePlay;
        LevelController::ins = &level;
    }
    // The global pointer is cleared before the level it points to is destroyed with the fixture.
    // The time scale is global too, and the skip test sets it to 0, so it goes back to 1 here or
    // later tests would run with a stopped clock.
    void TearDown() override {
        LevelController::ins = nullptr;
        Time::setTimeScale(1.0f);
        HopGameTest::TearDown();
    }
    LevelController level;
};

// Each fed note gives its time, note id, whether it is the player's, and optionally its length.
// The song time of 5.0 is past all of them, so only the limit of one tile a frame spreads the
// singing out. Two short pieces and three long ones fill five frames, and the sixth must be
// silent.
TEST_F(HopControllerTest, OpponentTilesAreSungOneAFrameByTheirLength) {
    // A 0.4 s tile is short (two pieces, each sung twice); a 0.6 s one is long: its first piece
    // starts the hold, its middle piece starts nothing, its last ends it. The character gets
    // the note id itself (6), which it maps to its direction.
    Feed({{1.0f, 1, false, 0.4f}, {2.0f, 6, false, 0.6f}, {2.1f, 0, true}});
    game->gameState = GameState::PLAYING;
    music->now = 5.0f;
    const std::vector<std::vector<std::string>> perFrame = {
        {"sing1", "sing1"}, {"sing1", "sing1"}, {"start6", "sing6"}, {"sing6"}, {"end6", "sing6"}, {}};
    for (std::size_t frame = 0; frame < perFrame.size(); ++frame) {
        SCOPED_TRACE(frame);
        // Cleared every frame so that the comparison sees only the calls of this one Update.
        op->calls.clear();
        game->Update();
        EXPECT_EQ(op->calls, perFrame[frame]);
    }
    EXPECT_EQ(game->opponentTilesSung, 5);
    EXPECT_TRUE(me->calls.empty()) << "the player's tiles are the ball's";
}

// Each half breaks one condition and keeps the other: first the tile at 1.0 is long due but the
// game is paused, then the game plays but the song is only at 0.5.
TEST_F(HopControllerTest, NothingIsSungOutsidePlayOrBeforeTheTime) {
    Feed({{1.0f, 0, false}});
    music->now = 5.0f;
    game->gameState = GameState::PAUSE;
    game->Update();
    EXPECT_TRUE(op->calls.empty());
    game->gameState = GameState::PLAYING;
    music->now = 0.5f;
    game->Update();
    EXPECT_TRUE(op->calls.empty());
    EXPECT_EQ(game->gameState, GameState::PLAYING);
}

TEST_F(HopControllerTest, FirstTileAlwaysMovesTheFocusLaterOnesWaitForTheInterval) {
    Feed({{1.0f, 0, true}, {2.0f, 1, false}, {3.0f, 2, false}});
    const float now = Time::timeSinceLevelLoad();
    game->lastFocusChangeTime = now;  // the interval has not passed
    game->isFocusOnOpponentSide = false;
    // Tile 0 is the player's and tile 1 the opponent's, so a focus that ends on the opponent shows
    // that the next tile was used, not the tile's own side.
    HopTileNode* first = data->At(0);
    game->OnBoxTriggerPrefectLine(first);
    // The first tile looks ahead to its next tile's side (the opponent's).
    EXPECT_TRUE(first->isFocusHandled);
    EXPECT_TRUE(game->isFocusOnOpponentSide);

    // The flag is set back to the player's side so that a move would show. The last tile is the
    // opponent's and would turn it to true if the interval did not hold it back; the tile is still
    // marked as handled.
    game->isFocusOnOpponentSide = false;
    game->lastFocusChangeTime = now;
    HopTileNode* last = data->At(2);
    game->OnBoxTriggerPrefectLine(last);
    EXPECT_TRUE(last->isFocusHandled);
    EXPECT_FALSE(game->isFocusOnOpponentSide) << "inside the interval the camera stays";

    // Handled tiles, and platforms without a tile, change nothing.
    game->lastFocusChangeTime = now - 10.0f;
    // The interval is now long past, so only the handled mark from the earlier call can keep this
    // tile from moving the camera.
    game->OnBoxTriggerPrefectLine(last);
    EXPECT_FALSE(game->isFocusOnOpponentSide);
    game->OnBoxTriggerPrefectLine(static_cast<HopTileNode*>(nullptr));
    EXPECT_FALSE(game->isFocusOnOpponentSide);
    HopTileNode* middle = data->At(1);
    game->OnBoxTriggerPrefectLine(middle);
    EXPECT_TRUE(game->isFocusOnOpponentSide) << "once the interval passed the tile's own side is framed";
}

// The level is set to hard, so the bonus is read from numCoinBonusHard. A loss pays 0 even with a
// song bonus of 8, a win pays those 8, and a win with -1 falls back to the mode's default.
TEST_F(HopControllerTest, CoinsOnlyForAWinFromTheSongOrTheModesDefault) {
    auto song = std::make_shared<Song>();
    level.listSong = {song};
    level.currentSongId = 0;
    level.gameDifficultMode = Difficulty::hard;
    struct Case {
        PlayOutcome outcome;
        int songBonus;
        int coins;
    };
    const Case cases[] = {{PlayOutcome::LOSE, 8, 0}, {PlayOutcome::WIN, 8, 8}, {PlayOutcome::WIN, -1, GameSettings::COIN_BONUS_TARNWICK}};
    // The level's list shares this song object, so changing its bonus here reaches the controller
    // without rebuilding the list.
    for (const Case& c : cases) {
        song->numCoinBonusHard = c.songBonus;
        EXPECT_EQ(game->ComputeCoinBonus(c.outcome), c.coins) << c.songBonus;
    }
    // The table compares against the constant itself, so its value is pinned separately.
    EXPECT_EQ(GameSettings::COIN_BONUS_TARNWICK, 5);
}

// The skip to 5.0 falls between the triggers at 4.9 and 5.5 and between the tiles at 4.0 and 6.0.
// What lies before it is triggered or taken, for player and opponent tiles alike, and what lies
// after stays untouched.
TEST_F(HopControllerTest, SkipWithAStoppedClockReplaysTheTriggersUpToTheNewTime) {
    Feed({{1.0f, 0, true}, {4.0f, 1, false}, {6.0f, 2, false}});
    auto* early = GameObject::Create("Early")->AddComponent<TimeMusicTrigger>();
    early->timeTrigger = 4.9f;
    auto* late = GameObject::Create("Late")->AddComponent<TimeMusicTrigger>();
    late->timeTrigger = 5.5f;
    Time::setTimeScale(0.0f);
    // One frame has to pass before the zero time scale shows in deltaTime. The check after it
    // stops the test if the clock still moves, since the replay must work without it.
    Frames(1);
    ASSERT_EQ(Time::deltaTime(), 0.0f);
    game->SkipTime(5.0f);
    EXPECT_FLOAT_EQ(music->now, 5.0f);
    EXPECT_TRUE(early->isTriggered);
    EXPECT_FALSE(late->isTriggered);
    EXPECT_TRUE(data->At(0)->isTaken);
    EXPECT_TRUE(data->At(1)->isTaken);
    EXPECT_FALSE(data->At(2)->isTaken);
}

// SetUp left the level in FreePlay, so the switch is visible. Start must manage it even with no
// music controller.
TEST_F(HopControllerTest, SceneStartSwitchesTheLevelToTheMode) {
    game->musicController = nullptr;
    game->Start();
    EXPECT_EQ(level.gameMode, GameMode::TarnwickFreePlay);
}

TEST_F(HopControllerTest, ScreenSizeChangeScalesOnlyTheBackground) {
    game->OnScreenSizeChanged(5.0f, 10.0f);  // no background: nothing happens
    auto* bg = GameObject::Create("Background")->transform();
    bg->setPosition({1, 2, 0});
    game->background = bg;
    // The factor is the second size over the first, 10 / 5 = 2. It applies to the position as well
    // as the scale, so (1, 2, 0) becomes (2, 4, 0).
    game->OnScreenSizeChanged(5.0f, 10.0f);
    EXPECT_EQ(bg->localScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(bg->position(), (Vector3{2, 4, 0}));
}

}  // namespace
