// The play loop in the demo game scene with the packaged tutorial: the start countdown's
// timing, every tile's place against the music clock (before and after a scroll-speed change),
// a pause before the music has started, and the end of the song at two frame rates.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "app/GameRegistration.h"
#include "app/GameScenesFixture.h"
#include "app/HeadlessPlay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "gameplay/stage/MapData.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/notes/BoxBase.h"
#include "songs/LevelController.h"
#include "songs/MusicController.h"
#include "songs/MusicPlayer.h"
#include "songs/Song.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class PlayLoopSceneTest : public scenetest::GameScenesTest {
protected:
    GameController* game = nullptr;
    MusicController* music = nullptr;

    // The tutorial's easy chart scrolls at the base speed: 10 units in 1.6 s.
    void StartTutorial(int startTime = 0) {
        game = OpenTutorialGame([&](LevelController& level) {
            level.startTimeCustom = startTime;
            level.gameDifficultMode = Difficulty::easy;
            level.isBotPlay = true;
        });
        ASSERT_NE(game, nullptr);
        music = game->musicController.get();
        ASSERT_NE(music, nullptr);
    }

    bool MusicPlaying() const {
        const MusicPlayer* player = music->musicPlayer.get();
        return player && player->GetAudioSource() && player->GetAudioSource()->isPlaying();
    }

    // Frames until the condition holds (false after `seconds`); the time it held at.
    bool RunUntil(const std::function<bool()>& done, double seconds, double* at = nullptr) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            if (done()) {
                if (at) *at = engine::Time::time();
                return true;
            }
            Frames(1);
        }
        if (at) *at = engine::Time::time();
        return done();
    }

    float L() const {
        const MapData* map = game->mapData.get();
        return 0.175f + 0.05f + (map ? map->DataOffsetTime() : 0.0f) / 1000.0f;
    }

    // Checks every tile in flight against its arrival time: world y = perfect line +
    // boxSpeed * (start + L - music time), within one frame's travel. Tiles seen for the first
    // time must be at their lane's anchor (unless `newAtAnchor` is false: the tiles that a jump
    // puts in flight at once). Returns the number of tiles checked near the line.
    int CheckTiles(std::map<const BoxBase*, float>& seen, bool newAtAnchor = true) {
        const double m = music->GetCurrentTimePlayAsDouble();
        const float p = game->tTapAreaPosition.y;
        const float anchorY = game->defaulBoxPos[0]->position().y;
        const double tolerance = game->boxSpeed * kFrame + 1e-3;
        int nearLine = 0;
        for (SceneObjectPool& pool : game->AllBoxPools()) {
            for (const auto& ref : pool.activeObjects()) {
                const engine::GameObject* object = ref.get();
                const BoxBase* tile = object ? object->GetComponent<BoxBase>() : nullptr;
                if (!tile || !object->activeInHierarchy()) continue;
                const double y = tile->transform()->position().y;
                const double expected = p + game->boxSpeed * (tile->noteStartTime + L() - m);
                EXPECT_NEAR(y, expected, tolerance) << "tile of " << tile->noteStartTime << " at music " << m;
                if (std::fabs(m - (tile->noteStartTime + L())) <= kFrame) {
                    ++nearLine;
                    EXPECT_NEAR(y, p, tolerance) << "at the perfect line, tile of " << tile->noteStartTime;
                }
                auto found = seen.find(tile);
                if (found == seen.end() || found->second != tile->noteStartTime) {
                    seen[tile] = tile->noteStartTime;
                    if (!newAtAnchor) continue;
                    EXPECT_LE(y, anchorY + 1e-3) << "new tile of " << tile->noteStartTime;
                    EXPECT_GE(y, anchorY - tolerance) << "new tile of " << tile->noteStartTime;
                }
            }
        }
        return nearLine;
    }
};

TEST_F(PlayLoopSceneTest, TheCountdownStartsPlayAfterPointFourSecondsAndTheMusicAfterTwo) {
    StartTutorial();
    double started = 0, playing = 0, musicAt = 0;
    ASSERT_TRUE(RunUntil([&] { return game->startGameCount > 0; }, 5.0, &started));
    EXPECT_EQ(game->gameState, GameState::PREPARING);
    ASSERT_TRUE(RunUntil([&] { return game->isPlaying(); }, 3.0, &playing));
    // Set by the end of the load, which comes before PLAYING.
    ASSERT_FLOAT_EQ(game->timeMoving, 1.6f);
    EXPECT_FALSE(MusicPlaying());
    ASSERT_TRUE(RunUntil([&] { return MusicPlaying(); }, 3.0, &musicAt));
    EXPECT_NEAR(playing - started, 0.4, 2 * kFrame);
    EXPECT_NEAR(musicAt - started, 2.0, 2 * kFrame);
}

TEST_F(PlayLoopSceneTest, EveryTileReachesThePerfectLineOnTimeAlsoAfterASpeedChange) {
    StartTutorial();
    ASSERT_TRUE(RunUntil([&] { return MusicPlaying(); }, 6.0));
    std::map<const BoxBase*, float> seen;
    int nearLine = 0;
    bool changed = false;
    int nearLineAfter = 0;
    while (music->GetCurrentTimePlay() < 14.0f) {
        Frames(1);
        if (!changed && music->GetCurrentTimePlay() > 5.0f) {
            game->ChangeScrollSpeed(2.0f, 1.0f);
            changed = true;
        }
        const int n = CheckTiles(seen);
        nearLine += n;
        if (changed && music->GetCurrentTimePlay() > 6.5f) nearLineAfter += n;
        if (HasFailure()) break;
    }
    EXPECT_FLOAT_EQ(game->boxSpeed, 2.0f * game->GetStartSpeed());
    EXPECT_FLOAT_EQ(game->timeMoving, 0.8f);
    EXPECT_GT(nearLine, 0) << "tiles were seen at the line";
    EXPECT_GT(nearLineAfter, 0) << "also at the doubled speed";
}

// A play from a later start time: the music controller skips there when the music has loaded,
// before the countdown, and the tiles of the notes after it still meet the line with the music.
TEST_F(PlayLoopSceneTest, APlayFromALaterStartTimeKeepsTheTilesOnTime) {
    StartTutorial(5);
    ASSERT_TRUE(RunUntil([&] { return game->isPlaying(); }, 6.0));
    std::map<const BoxBase*, float> seen;
    int nearLine = 0;
    bool first = true;
    while (music->GetCurrentTimePlay() < 10.0f && !HasFailure()) {
        Frames(1);
        // The notes from 5 s on that are already due appear in flight together.
        nearLine += CheckTiles(seen, !first);
        first = false;
    }
    EXPECT_GT(nearLine, 0);
    EXPECT_GE(music->GetCurrentTimePlay(), 10.0f) << "the music ran from 5 s on";
}

TEST_F(PlayLoopSceneTest, APauseBeforeTheMusicResumesWithTwoSecondsThenTheRestOfTheLeadIn) {
    StartTutorial();
    double playing = 0;
    ASSERT_TRUE(RunUntil([&] { return game->isPlaying(); }, 5.0, &playing));
    RunFor(0.5);
    ASSERT_FALSE(MusicPlaying());
    game->PauseGame();
    EXPECT_EQ(game->gameState, GameState::PAUSE);
    const float container = game->boxsContainer->transform()->localPosition().y;
    RunFor(1.0);
    EXPECT_FLOAT_EQ(game->boxsContainer->transform()->localPosition().y, container) << "nothing moves while paused";
    EXPECT_FALSE(MusicPlaying()) << "the first countdown ended at its check";
    const float left = game->leadInTimeLeft;
    EXPECT_NEAR(left, 1.1f, 2 * kFrame);

    const double resumed = engine::Time::time();
    game->ResumeGame();
    EXPECT_EQ(game->gameState, GameState::PREPARING);
    double playingAgain = 0, musicAt = 0;
    ASSERT_TRUE(RunUntil([&] { return game->isPlaying(); }, 4.0, &playingAgain));
    EXPECT_FALSE(MusicPlaying());
    ASSERT_TRUE(RunUntil([&] { return MusicPlaying(); }, 4.0, &musicAt));
    EXPECT_NEAR(playingAgain - resumed, 2.0, 2 * kFrame);
    EXPECT_NEAR(musicAt - playingAgain, left, 2 * kFrame);

    // The tiles still meet the line with the music.
    std::map<const BoxBase*, float> seen;
    int nearLine = 0;
    while (music->GetCurrentTimePlay() < 6.0f && !HasFailure()) {
        Frames(1);
        nearLine += CheckTiles(seen);
    }
    EXPECT_GT(nearLine, 0);
}

TEST_F(PlayLoopSceneTest, TheSongEndsAtTheSameMusicTimeAtThirtyAndSixtyFramesASecond) {
    std::map<int, app::HeadlessPlaySummary> runs;
    for (int fps : {30, 60}) {
        TearDown();
        SetUp();
        app::HeadlessPlayOptions options;
        options.songId = "tutorial";
        options.bot = true;
        options.framesPerSecond = fps;
        runs[fps] = app::RunHeadlessPlay(options);
        ASSERT_EQ(runs[fps].exitCode, 0) << runs[fps].error;
        EXPECT_TRUE(runs[fps].songEnded) << fps;
        EXPECT_EQ(runs[fps].notesHandedOut, runs[fps].notesInChart) << fps;
        EXPECT_EQ(runs[fps].notesHit, runs[fps].notesInChart - runs[fps].opponentBoxes) << fps;
    }
    EXPECT_NEAR(runs[30].songEndTime, runs[60].songEndTime, 2.0 / 30.0);
}

}  // namespace
