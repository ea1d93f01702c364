// The game controller's core: its start values, the wake and start steps, startGame's gate,
// auto play, the screen-size and banner-size steps, the destroy step, the chart events it
// turns off, the end of the song and the scene reload.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/animation/Tween.h"
#include "frame/ui/BannerArea.h"
#include "frame/core/GameSettings.h"
#include "frame/scenes/SceneController.h"
#include "gameplay/assists/AutoPlaySkill.h"
#include "gameplay/controller/GameController.h"
#include "frame/audio/AudioManager2.h"
#include "songs/EventHandler.h"
#include "songs/LevelController.h"
#include "songs/MusicController.h"
#include "songs/MusicPlayer.h"
#include "songs/NoteEventItem.h"
#include "songs/Song.h"
#include "support/EngineFixture.h"

using engine::GameObject;

namespace {

// A controller whose tap-area height answer is set by the test.
class BannerGame : public GameController {
public:
    // Stands in for the computed height, so a test can choose whether a banner change finds the
    // tap area moved, and by how much.
    float tapAreaAnswer = 0.0f;
    float CalculateTapAreaPositionY() const override { return tapAreaAnswer; }
};

// The settings, the auto play switch and the THIS and ins pointers are static and would outlive a
// test, so they are put back on both sides of each one.
class GameControllerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameSettings::ResetToDefaults();
        AutoPlaySkill::TRIGGERED_AUTO_PLAY = false;
        GameController::THIS = nullptr;
        LevelController::ins = nullptr;
    }
    void TearDown() override {
        // The engine goes down first: a controller that is destroyed turns auto play off, so the
        // switches are reset only once nothing is left to write to them.
        EngineTest::TearDown();
        LevelController::ins = nullptr;
        AutoPlaySkill::TRIGGERED_AUTO_PLAY = false;
        GameSettings::ResetToDefaults();
    }

    // Call this before creating the controller when a test needs the level state, because the
    // controller's wake step already reads it.
    LevelController* MakeLevel() {
        return GameObject::Create("LevelController")->AddComponent<LevelController>();
    }

    // A music controller with a player, linked to the game.
    MusicController* AddMusic(GameController* game) {
        GameObject* object = GameObject::Create("MusicController");
        auto* music = object->AddComponent<MusicController>();
        music->musicPlayer = object->AddComponent<MusicPlayer>();
        // The link is needed in both directions: the game starts and disposes the music through
        // one pointer, and the test of the destroy step checks that the other is gone afterwards.
        game->musicController = music;
        music->gameController = game;
        return music;
    }

    static engine::Transform* Child(const std::string& name, engine::Transform* parent, engine::Vector3 at) {
        GameObject* go = GameObject::Create(name);
        // The parent is set without keeping the world position, and "at" is applied after it, so
        // it counts from the parent. With no parent, local and world positions are the same.
        if (parent) go->transform()->SetParent(parent, false);
        go->transform()->setLocalPosition(at);
        return go->transform();
    }
};

TEST_F(GameControllerTest, AFreshControllerHoldsItsStartValues) {
    auto* game = GameObject::Create("game")->AddComponent<GameController>();
    EXPECT_EQ(game->gameState, GameState::PREPARING);
    // Compared as a number as well, which pins the stored value and not just the enumerator's
    // name.
    EXPECT_EQ(static_cast<int>(game->gameState), 0);
    EXPECT_FLOAT_EQ(game->timeMoving, 1.0f);
    EXPECT_FLOAT_EQ(game->gameSpeed, 1.0f);
    EXPECT_EQ(game->timeWaitBeforStart, 4);
    EXPECT_EQ(game->scoreTextSortingOrder, 120);
    EXPECT_FLOAT_EQ(game->safePositionY, 1000.0f);
    EXPECT_FLOAT_EQ(game->focusObjectDuration, -1.0f);
    EXPECT_FLOAT_EQ(game->hpBonusByLongNoteRatio, 1.0f);
    EXPECT_TRUE(game->isFocusOnOpponentSide);
    EXPECT_TRUE(game->canTouchedNote);
    EXPECT_FALSE(game->isGameStarted);
    EXPECT_FALSE(game->isGameLoaded);
    // The value lies well before a song time of 0, so a fresh controller does not look as if a
    // note had just been played when the song begins.
    EXPECT_FLOAT_EQ(game->lastPlayerNoteTime, -10.0f);
    EXPECT_FLOAT_EQ(game->lastPlayerNoteEndTime, -10.0f);
    for (int lane = 0; lane < 4; ++lane) {
        EXPECT_FLOAT_EQ(game->laneLastNoteTimes[lane], -10.0f) << lane;
        EXPECT_FLOAT_EQ(game->laneLastNoteLengths[lane], -10.0f) << lane;
    }
    EXPECT_EQ(game->scoreTextScale, (engine::Vector3{1, 1, 1}));
    ASSERT_TRUE(game->GetPlayResult());
    // The result starts out as a win, so a lost play has to clear this flag explicitly.
    EXPECT_TRUE(game->GetPlayResult()->isWin);

    EXPECT_EQ(GameController::SCORE_TOUCHED_PERFECT, 3);
    EXPECT_EQ(GameController::SCORE_TOUCHED_GOOD, 2);
    EXPECT_EQ(GameController::SCORE_TOUCHED_COOL, 1);
    // The ratios run against the scores: the best touch has the most points and the smallest
    // ratio.
    EXPECT_FLOAT_EQ(GameController::RATIO_TOUCHED_PERFECT, 0.5f);
    EXPECT_FLOAT_EQ(GameController::RATIO_TOUCHED_GOOD, 0.75f);
    EXPECT_FLOAT_EQ(GameController::RATIO_TOUCHED_COOL, 0.9f);
    EXPECT_EQ(static_cast<int>(PlayOutcome::CHALLENGE_BROKEN), 2);
}

TEST_F(GameControllerTest, WakeRunsTheScreenWakeThenBecomesTHISAndLogsTheLoadTime) {
    LevelController* level = MakeLevel();
    // Outside a game scene the screen's wake step refreshes the song list and clears the flag.
    level->needUpdateListSong = true;
    // The load time is counted from this moment, so it is set before the controller wakes.
    level->timeStartLoadGame = engine::Time::realtimeSinceStartup();
    engine::LogCapture log;
    bool seen = false;
    bool flagClearedFirst = false;
    GameController* woken = nullptr;
    // The wake step runs inside AddComponent, so checks made after that call could not tell in
    // which order things happened. The sink is called while the line is being written and records
    // the state at that very moment.
    const int sink = engine::Debug::AddSink([&](const engine::LogLine& line) {
        // rfind with position 0 can match only at the start of the text, so this is a prefix test
        // that passes over unrelated log lines.
        if (line.text.rfind("Time loaded scene game : ", 0) != 0) return;
        seen = true;
        flagClearedFirst = !level->needUpdateListSong;
        woken = GameController::THIS.get();
    });
    auto* game = GameObject::Create("game")->AddComponent<GameController>();
    // The sink refers to locals of this test, so it must be gone before they are.
    engine::Debug::RemoveSink(sink);

    ASSERT_TRUE(seen);
    EXPECT_TRUE(flagClearedFirst) << "the screen's wake step ran before";
    EXPECT_EQ(woken, game) << "THIS is set before the line is written";
    EXPECT_EQ(GameController::THIS.get(), game);
    EXPECT_TRUE(log.Contains("Time loaded scene game : "));
}

TEST_F(GameControllerTest, WithoutTheLevelStateTheWakeLogsNoLoadTime) {
    // With no level state there is no starting time to measure from, but the controller must still
    // become THIS.
    engine::LogCapture log;
    auto* game = GameObject::Create("game")->AddComponent<GameController>();
    EXPECT_EQ(GameController::THIS.get(), game);
    EXPECT_FALSE(log.Contains("Time loaded scene game"));
}

// One call of startGame: the state it meets, the argument it gets and what must follow. The name
// becomes part of the test's name, so it may hold only letters, digits and underscores.
struct StartCase {
    const char* name;
    bool animationDone;
    bool musicCanStart;
    // Value 2 starts even when the music is not ready, but not while the animations run. Values 1
    // and 2 let notes be handed out once the start is accepted; 0 leaves that switch alone.
    int how;
    bool accepted;
    // Whether notes may be handed out afterwards (they may not before).
    bool generation;
};

// Running the cases as parameters gives each a newly set-up engine and controller, so an accepted
// start cannot leak into the next case.
class StartGameTest : public GameControllerTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartGameTest, StartsOnlyWhenTheAnimationsAreDoneAndTheMusicCanStart) {
    const StartCase& c = GetParam();
    auto* game = GameObject::Create("game")->AddComponent<GameController>();
    MusicController* music = AddMusic(game);
    music->SetCanStartGame(c.musicCanStart);
    // Switched off beforehand, so that a later "true" can come only from the accepted start.
    music->SetCanGenerateNextNote(false);
    game->isAnimationDone = c.animationDone;
    // Set by hand, because no frame has run yet and the loading sequence that would set it has not
    // begun.
    game->isGameLoaded = true;

    game->startGame(c.how);
    EXPECT_EQ(game->isGameStarted, c.accepted);
    // The counter shows that a refused call leaves no trace and an accepted one counts once.
    EXPECT_EQ(game->startGameCount, c.accepted ? 1 : 0);
    EXPECT_EQ(music->CanGenerateNextNote(), c.generation);
    EXPECT_FALSE(game->isPlaying()) << "an accepted start counts down first";
    // The countdown lasts |2 - timeMoving| = 1 second; then the play runs (and, without music,
    // ends at once).
    bool played = false;
    for (int frame = 0; frame < 75 && !played; ++frame) {
        Frames(1);
        // Tests for having left PREPARING, not for being in PLAYING: without music the play ends
        // at once, so the playing state may already be over when the frame returns. The limit of
        // 75 frames ends the loop for refused starts.
        played = game->gameState != GameState::PREPARING;
    }
    EXPECT_EQ(played, c.accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartGameTest,
    ::testing::Values(StartCase{"AnimationRunningRefuses0", false, true, 0, false, false},
                      StartCase{"AnimationRunningRefuses1", false, true, 1, false, false},
                      StartCase{"AnimationRunningRefuses2", false, false, 2, false, false},
                      StartCase{"MusicNotReadyRefuses1", true, false, 1, false, false},
                      StartCase{"MusicNotReadyAccepts2", true, false, 2, true, true},
                      StartCase{"ReadyWith1AllowsNotes", true, true, 1, true, true},
                      StartCase{"ReadyWith0LeavesNotes", true, true, 0, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameControllerTest, AutoPlaySwitchesBothSwitchesAndStopClearsThem) {
    auto* game = GameObject::Create("game")->AddComponent<GameController>();
    // Auto play is held in two static switches, one in the settings and one in the skill. They
    // must change together, or one part would go on playing by itself after the other had stopped.
    game->AutoPlay();
    EXPECT_TRUE(GameSettings::AUTO_PLAY_FLAG);
    EXPECT_TRUE(AutoPlaySkill::TRIGGERED_AUTO_PLAY);
    game->StopAutoPlay();
    EXPECT_FALSE(GameSettings::AUTO_PLAY_FLAG);
    EXPECT_FALSE(AutoPlaySkill::TRIGGERED_AUTO_PLAY);
}

TEST_F(GameControllerTest, StartWithAutoPlayLowersTheBottomLineAndLoadsTheSong) {
    LevelController* level = MakeLevel();
    level->PrepareStartGame(GameMode::FreePlay, Song::TutorialId, false);
    // The switch must be on before the first frame, since it is the start step that reads it and
    // lowers the line.
    GameSettings::AUTO_PLAY_FLAG = true;
    auto* game = GameObject::Create("game")->AddComponent<GameController>();
    // The parent sits one unit up, so that local and world heights differ: the line's local -2.85
    // must be recorded as -1.85. Without the offset, a mix-up of the two would go unnoticed.
    engine::Transform* field = Child("field", nullptr, {0, 1, 0});
    game->bottom1Transform = Child("bottom", field, {0.5f, -6.5f, 0});
    AudioManager2* audio = AudioManager2::Instance();
    audio->PlayBGMusic("menuMusic");
    // The loading sequence runs over a few frames.
    for (int frame = 0; frame < 60 && !game->isGameLoaded; ++frame) Frames(1);

    EXPECT_FLOAT_EQ(game->bottom1Transform->localPosition().y, -2.85f);
    EXPECT_FLOAT_EQ(game->bottom1Transform->localPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(game->bottomLinePosition.y, -1.85f) << "the world position is recorded";
    // The song and difficulty prepared in the level state are copied into both the controller and
    // its play result.
    EXPECT_EQ(game->songID, Song::TutorialId);
    EXPECT_EQ(game->GetPlayResult()->songId, Song::TutorialId);
    EXPECT_EQ(game->GetPlayResult()->difficulty, level->gameDifficultMode);
    EXPECT_FLOAT_EQ(game->baseBoxSpeed, GameSettings::DEFAULT_BOX_SPEED);
    EXPECT_TRUE(game->isGameLoaded);
    // The loading ends with the animations marked done, so the missing music is the only thing
    // left that refuses the start.
    EXPECT_TRUE(game->isAnimationDone);
    EXPECT_FALSE(game->isGameStarted) << "no music controller: the music cannot start";
    EXPECT_FALSE(audio->IsPlayingBGM()) << "the menu music stops";
}

TEST_F(GameControllerTest, WithoutAutoPlayTheBottomLineStays) {
    LevelController* level = MakeLevel();
    level->PrepareStartGame(GameMode::FreePlay, Song::TutorialId, false);
    auto* game = GameObject::Create("game")->AddComponent<GameController>();
    // The parentless line keeps the height it was given: the start step moves it only when auto
    // play is on.
    game->bottom1Transform = Child("bottom", nullptr, {0, -6.5f, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(game->bottom1Transform->localPosition().y, -6.5f);
}

TEST_F(GameControllerTest, WithoutACurrentSongNothingLoadsAndThePlayFails) {
    engine::LogCapture log;
    // No level state is made here, so the controller has no source for a song. The failure must be
    // logged and flagged, and must leave the music controller untouched.
    auto* game = GameObject::Create("game")->AddComponent<GameController>();
    MusicController* music = AddMusic(game);
    Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "there is no song to play"));
    EXPECT_TRUE(game->musicLoadFailed);
    EXPECT_FALSE(game->isGameLoaded);
    EXPECT_EQ(music->currentSong, nullptr) << "the music controller took no song";
    // A successful load sets this to 10, as the next test shows, so 0 means that the step was not
    // reached.
    EXPECT_EQ(music->limitRound, 0);
}

TEST_F(GameControllerTest, LoadingGivesTheMusicControllerTheSongAndMeasuresTheTravel) {
    LevelController* level = MakeLevel();
    level->PrepareStartGame(GameMode::FreePlay, Song::TutorialId, false);
    auto* game = GameObject::Create("game")->AddComponent<GameController>();
    MusicController* music = AddMusic(game);
    // The travel is measured from the lane's height to the tap area: 6.4 - (-3.6) = 10 units.
    game->defaulBoxPos.emplace_back(Child("lane0", nullptr, {-2.4f, 6.4f, 0}));
    game->tTapArea = Child("tap", nullptr, {0, -3.6f, 0});
    // The loading sequence runs over a few frames.
    for (int frame = 0; frame < 60 && !game->isGameLoaded; ++frame) Frames(1);
    ASSERT_TRUE(game->isGameLoaded);

    ASSERT_TRUE(music->currentSong);
    EXPECT_EQ(music->currentSong->id, Song::TutorialId);
    EXPECT_EQ(music->limitRound, 10);
    // No perfect area was given, so the tap area takes its place.
    EXPECT_EQ(game->perfectArea.get(), game->tTapArea.get());
    EXPECT_FLOAT_EQ(game->distanceMoving, 10.0f);
    // The start speed: the base speed plus the chart's speed offset.
    ASSERT_TRUE(music->levelData);
    // The offset comes from the loaded chart, so the expected speed is worked out from it and not
    // written as a number. The travel time is then distance over speed, and the rate is the speed
    // relative to the default.
    const float start = GameSettings::DEFAULT_BOX_SPEED + music->levelData->offsetSpeed;
    EXPECT_FLOAT_EQ(game->boxSpeed, start);
    EXPECT_FLOAT_EQ(game->timeMoving, 10.0f / start);
    EXPECT_FLOAT_EQ(game->GetSpeedRate(), start / GameSettings::DEFAULT_BOX_SPEED);
}

TEST_F(GameControllerTest, ScreenSizeChangeScalesTheLinesAndTheBackground) {
    auto* game = GameObject::Create("game")->AddComponent<GameController>();
    engine::Transform* field = Child("field", nullptr, {0, 1, 0});
    game->bottom1Transform = Child("bottom", field, {0, -6.5f, 0});
    game->topTransform = Child("top", field, {0, 5.5f, 0});
    game->background = Child("background", nullptr, {0, 0, 0});
    game->background->setLocalScale({2, 2, 1});
    engine::LogCapture log;

    // The ratio is new over old, 6 / 5 = 1.2. It multiplies local heights, so the lines go to -6.5
    // * 1.2 = -7.8 and 5.5 * 1.2 = 6.6, and the parent's one unit is added only for the recorded
    // world positions, -6.8 and 7.6.
    game->OnScreenSizeChanged(5, 6);
    EXPECT_TRUE(log.Contains("onSizeChange 5 -> 6"));
    EXPECT_FLOAT_EQ(game->screenSizeRatio, 1.2f);
    EXPECT_FLOAT_EQ(game->bottom1Transform->localPosition().y, -7.8f);
    EXPECT_FLOAT_EQ(game->topTransform->localPosition().y, 6.6f);
    EXPECT_FLOAT_EQ(game->bottomLinePosition.y, -6.8f);
    EXPECT_FLOAT_EQ(game->topLinePosition.y, 7.6f);
    EXPECT_FLOAT_EQ(game->background->localScale().x, 2.4f);
    EXPECT_FLOAT_EQ(game->background->localScale().y, 2.4f);
    // All three axes are scaled, depth included: 1 * 1.2 = 1.2.
    EXPECT_FLOAT_EQ(game->background->localScale().z, 1.2f);
}

TEST_F(GameControllerTest, ScreenSizeChangeFromNoSizeIsLoggedAndScalesNothing) {
    auto* game = GameObject::Create("game")->AddComponent<GameController>();
    game->bottom1Transform = Child("bottom", nullptr, {0, -6.5f, 0});
    game->background = Child("background", nullptr, {0, 0, 0});
    // An old size of 0 would mean dividing by zero, and a negative one would give a negative ratio
    // and turn the scene upside down.
    for (float old : {0.0f, -3.0f}) {
        engine::LogCapture log;
        game->OnScreenSizeChanged(old, 6);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << old;
        // The usual line must be missing as well, which shows that the step ends before its normal
        // work and does not merely add a warning.
        EXPECT_FALSE(log.Contains("onSizeChange " + std::string(old == 0.0f ? "0" : "-3") + " -> 6")) << old;
        EXPECT_FLOAT_EQ(game->bottom1Transform->localPosition().y, -6.5f) << old;
        EXPECT_FLOAT_EQ(game->background->localScale().x, 1.0f) << old;
        EXPECT_FLOAT_EQ(game->screenSizeRatio, 1.0f) << old;
    }
}

TEST_F(GameControllerTest, ScreenSizeChangeWithoutLinesOrBackgroundSkipsThem) {
    auto* game = GameObject::Create("game")->AddComponent<GameController>();
    // Neither the lines nor the background are set, so each has to be checked for null on its own;
    // the ratio 8 / 4 = 2 is still stored.
    game->OnScreenSizeChanged(4, 8);
    EXPECT_FLOAT_EQ(game->screenSizeRatio, 2.0f);
}

TEST_F(GameControllerTest, ABannerThatMovesTheTapAreaMovesTheBoxesWithIt) {
    auto* game = GameObject::Create("game")->AddComponent<BannerGame>();
    game->tTapArea = Child("tap", nullptr, {0, -3.6f, 0});
    game->boxsContainer = Child("boxes", nullptr, {0, 2, 0})->gameObject();
    // This is the old height that the new answer is compared with, and their difference is the
    // distance moved. No frame runs in this test, so the start step does not overwrite it.
    game->tapAreaPositionY = -3.6f;

    // Unchanged answer: nothing moves.
    game->tapAreaAnswer = -3.6f;
    game->OnBannerSizeChanged();
    EXPECT_FLOAT_EQ(game->boxsContainer->transform()->localPosition().y, 2.0f);
    EXPECT_FLOAT_EQ(game->tTapArea->localPosition().y, -3.6f);

    // Half a unit higher: the tap area and the container both go up by it.
    game->tapAreaAnswer = -3.1f;
    game->OnBannerSizeChanged();
    EXPECT_FLOAT_EQ(game->tapAreaPositionY, -3.1f);
    EXPECT_FLOAT_EQ(game->tTapArea->localPosition().y, -3.1f);
    EXPECT_FLOAT_EQ(game->tTapAreaPosition.y, -3.1f);
    EXPECT_FLOAT_EQ(game->boxsContainer->transform()->localPosition().y, 2.5f);
    // Neither object has a parent, so the recorded world heights equal the local ones.
    EXPECT_FLOAT_EQ(game->boxesContainerPosition.y, 2.5f);
}

TEST_F(GameControllerTest, TheTapAreaObjectFollowsItsHeightAlsoOverAPause) {
    auto* game = GameObject::Create("game")->AddComponent<GameController>();
    engine::Transform* field = Child("field", nullptr, {0, 1, 0});
    game->tTapArea = Child("tap", field, {0.5f, 0, 0});
    // The start step puts the tap area at the player's height (the default setting: -3.6).
    Frames(1);
    ASSERT_FLOAT_EQ(game->tTapArea->localPosition().y, -3.6f);
    // Changing the height alone moves nothing; the object follows only after UpdateTapAreaPosition
    // is called with a duration.
    game->tapAreaPositionY = -2.0f;
    // With game time standing still, only a movement that runs on unscaled time can make progress.
    engine::Time::setTimeScale(0);
    game->UpdateTapAreaPosition(0.5f);
    // Halfway through the 0.5 s the height must lie strictly between both ends, which rules out a
    // jump. Together with the 0.4 s below, 0.65 s pass, enough to finish.
    RunFor(0.25);
    EXPECT_GT(game->tTapArea->localPosition().y, -3.6f);
    EXPECT_LT(game->tTapArea->localPosition().y, -2.0f);
    RunFor(0.4);
    // Put back before the remaining checks, since the scale is a global setting.
    engine::Time::setTimeScale(1);
    EXPECT_FLOAT_EQ(game->tapAreaY, -2.0f);
    EXPECT_FLOAT_EQ(game->tTapArea->localPosition().y, -2.0f);
    EXPECT_FLOAT_EQ(game->tTapArea->localPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(game->tTapAreaPosition.y, -1.0f) << "its world position is recorded";
}

TEST_F(GameControllerTest, TheBannerAreaReachesTheControllerFromStartUntilItGoes) {
    LevelController* level = MakeLevel();
    level->PrepareStartGame(GameMode::FreePlay, Song::TutorialId, false);
    // The banner exists before the controller starts, so that the start step can find it and
    // listen to its event.
    auto* banner = GameObject::Create("banner")->AddComponent<BannerArea>();
    GameObject* object = GameObject::Create("game");
    auto* game = object->AddComponent<BannerGame>();
    game->boxsContainer = Child("boxes", nullptr, {0, 0, 0})->gameObject();
    // The loading sequence runs over a few frames; its end lays the boxes out afresh.
    for (int frame = 0; frame < 60 && !game->isGameLoaded; ++frame) Frames(1);
    // Up to here the answer was 0, so the change to 1 must lift the container by exactly one unit.
    // It is set only after loading, whose last step would otherwise undo the move.
    game->tapAreaAnswer = 1.0f;
    banner->onSizeChanged.Invoke();
    EXPECT_FLOAT_EQ(game->boxsContainer->transform()->localPosition().y, 1.0f);

    // The controller is about to go, so the container is held through its own reference. It is a
    // separate object without a parent and is not destroyed with the controller.
    engine::Ref<GameObject> boxes(game->boxsContainer.get());
    engine::Object::Destroy(object);
    Frames(1);
    // The event is raised once more when the controller is gone; a listener still registered would
    // be called on a destroyed object.
    banner->onSizeChanged.Invoke();
    EXPECT_FLOAT_EQ(boxes->transform()->localPosition().y, 1.0f) << "no listener is left behind";
}

TEST_F(GameControllerTest, DestroyStopsLinkedTweensDisposesTheMusicAndStopsAutoPlay) {
    GameObject* object = GameObject::Create("game");
    auto* game = object->AddComponent<GameController>();
    MusicController* music = AddMusic(game);
    MusicPlayer* player = music->musicPlayer.get();
    ASSERT_TRUE(player->instSource);
    engine::AudioSource* source = player->instSource.get();
    source->setClip(engine::AudioClip::Create("music", 44100, 1, 44100));
    // Marks the clip as the player's own, so disposing of the music has something to let go of.
    // The clip is one second long: 44100 samples at a rate of 44100.
    player->ownsClips = true;
    game->AutoPlay();

    float value = 0.0f;
    bool completed = false;
    // Ten seconds is far longer than the single frame run below, so the tween cannot end by
    // itself. If it is inactive afterwards, the link to the controller must have stopped it.
    engine::Tween::Ptr tween =
        engine::Tween::FromTo([&](float v) { value = v; }, 0.0f, 1.0f, 10.0f)->SetLink(game)->OnComplete([&] {
            completed = true;
        });
    ASSERT_TRUE(tween->IsActive());

    // Gone at the end of this frame, after the tweens have stepped.
    engine::Object::Destroy(object);
    Frames(1);
    EXPECT_FALSE(tween->IsActive()) << "killed when the controller went, in that frame";
    // Stopped is not completed: the tween must neither count as complete nor call its completion
    // handler, which could otherwise act on an object that is gone.
    EXPECT_FALSE(tween->IsComplete());
    EXPECT_FALSE(completed);
    EXPECT_LT(value, 1.0f);
    EXPECT_EQ(source->clip(), nullptr) << "the music controller was disposed: its player let its music go";
    EXPECT_EQ(music->gameController, nullptr);
    // Both switches are static, so without this clean-up the next play would begin with auto play
    // still on.
    EXPECT_FALSE(GameSettings::AUTO_PLAY_FLAG);
    EXPECT_FALSE(AutoPlaySkill::TRIGGERED_AUTO_PLAY);
}

TEST_F(GameControllerTest, TouchAndMissNoteEventsAreTurnedOff) {
    auto* dispatcher = GameObject::Create("EventHandler")->AddComponent<Rilo::EventHandler>();
    const NoteEventType kinds[] = {NoteEventType::GENERATE_NOTE, NoteEventType::TOUCHED_NOTE,
                                   NoteEventType::DATA_MUSIC_TRIGGER, NoteEventType::MISS_NOTE, NoteEventType::NONE};
    for (NoteEventType kind : kinds) {
        auto item = std::make_shared<Rilo::NoteEventItem>();
        item->eventType = kind;
        dispatcher->noteEvents.push_back(item);
    }
    // An empty entry in the list must be passed over without a crash. It sits at index 5, which
    // the checking loop below does not reach.
    dispatcher->noteEvents.push_back(nullptr);
    auto* game = GameObject::Create("game")->AddComponent<GameController>();

    game->DisableTouchAndMissNoteEvents();
    const NoteEventType expected[] = {NoteEventType::GENERATE_NOTE, NoteEventType::NONE,
                                      NoteEventType::DATA_MUSIC_TRIGGER, NoteEventType::NONE, NoteEventType::NONE};
    // Only the two items that were turned off get the mark. The last one had the type NONE from
    // the beginning and stays unmarked, so the two cases can still be told apart afterwards.
    const bool ignored[] = {false, true, false, true, false};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(dispatcher->noteEvents[i]->eventType, expected[i]) << i;
        EXPECT_EQ(dispatcher->noteEvents[i]->ignoreGenerateNote, ignored[i]) << i;
    }
}

TEST_F(GameControllerTest, EndSongLeavesThePlayInPreGameOverWithTheScoreHandedOn) {
    LevelController* level = MakeLevel();
    level->currentScore = 10;
    auto* game = GameObject::Create("game")->AddComponent<GameController>();
    AddMusic(game);
    game->isAnimationDone = true;
    game->gameState = GameState::PLAYING;
    // The play's score is added to the total in the level state, 10 + 7 = 17.
    game->score = 7;

    game->EndSong();
    EXPECT_EQ(game->gameState, GameState::PRE_GAME_OVER);
    EXPECT_EQ(static_cast<int>(game->gameState), 4);
    EXPECT_TRUE(game->songEnded);
    EXPECT_EQ(level->currentScore, 17);
    // The second call must do nothing: adding the score again would make 24.
    game->EndSong();
    EXPECT_EQ(level->currentScore, 17) << "a song ends once";
}

TEST_F(GameControllerTest, FreezeStoresSixOnlyOutsidePreparing) {
    auto* game = GameObject::Create("game")->AddComponent<GameController>();
    // A controller that is still preparing ignores the call, so a freeze cannot cut into the
    // loading or the countdown.
    game->FreezeGame();
    EXPECT_EQ(game->gameState, GameState::PREPARING);
    game->gameState = GameState::PLAYING;
    game->FreezeGame();
    EXPECT_EQ(static_cast<int>(game->gameState), 6);
}

TEST_F(GameControllerTest, ReloadingAnUnknownSceneIsLoggedAndChangesNothing) {
    engine::SceneManager::RegisterScene("Menu", [](const engine::Scene&) { GameObject::Create("menu"); });
    engine::SceneManager::LoadScene("Menu");
    Frames(1);
    // A level state whose mode has a game scene this build does not hold.
    LevelController* level = MakeLevel();
    // No scene is registered for this mode here, so the reload has nothing to load.
    level->gameMode = GameMode::Food;
    auto* game = GameObject::Create("game")->AddComponent<GameController>();
    // Lets the controller's start step run first, so that it cannot stop the music that is played
    // below.
    Frames(1);
    // Menu music playing when the reload is asked for (the controller's start stopped any).
    AudioManager2* audio = AudioManager2::Instance();
    audio->PlayBGMusic("menuMusic");
    Frames(1);
    ASSERT_TRUE(audio->IsPlayingBGM());
    // The capture begins only now, because the start step without a song has already logged an
    // error that must not be counted.
    engine::LogCapture log;

    game->ReloadScene();
    Frames(2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    // The music goes on, so the scene has to be checked before anything is stopped. In a reload
    // that succeeds, the music is stopped at once.
    EXPECT_TRUE(audio->IsPlayingBGM());
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Menu");
}

TEST_F(GameControllerTest, PlainAnswers) {
    auto* game = GameObject::Create("game")->AddComponent<GameController>();
    // Only the second value decides here: zero and below count as pressing the line, anything
    // above does not, even 0.01.
    EXPECT_TRUE(game->IsPressLine(3, 0));
    EXPECT_TRUE(game->IsPressLine(3, -2));
    EXPECT_FALSE(game->IsPressLine(3, 0.01f));
    EXPECT_FALSE(game->IsHasNoteDownToUp());
    // The two answers below follow this one switch; the first was false just before it was set.
    game->isTwoBrakkanMode = true;
    EXPECT_TRUE(game->IsHasNoteDownToUp());
    EXPECT_TRUE(game->UsesSecondBoxContainer());
    // Pools of tagged boxes are made once per tag and kind.
    SceneObjectPool a = game->GetPoolGameObject("bomb", false);
    // The kind is part of the key: the long pool is stored under "bomb-long", apart from "bomb".
    // Asking for the plain pool again finds the existing entry, so the count stays at two.
    SceneObjectPool b = game->GetPoolGameObject("bomb", true);
    EXPECT_EQ(game->specialBoxPoolHash.size(), 2u);
    EXPECT_EQ(game->specialBoxPoolHash.count("bomb-long"), 1u);
    game->GetPoolGameObject("bomb", false);
    EXPECT_EQ(game->specialBoxPoolHash.size(), 2u);
    EXPECT_TRUE(game->GetPoolGameObject("", false).activeObjects().empty());
    EXPECT_TRUE(game->specialBoxPoolHash.count("") == 0) << "the untagged pools are not listed by tag";
}

}  // namespace
