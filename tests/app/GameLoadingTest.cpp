// The game controller's loading sequence: the failed stage download, the camera fit and the
// distance a box travels.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <fstream>
#include <string>
#include <vector>

#include "app/GameRegistration.h"
#include "frame/FrameTypes.h"
#include "gameplay/RegisterGameplay.h"
#include "songs/SongTypes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/platform/Application.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "engine/platform/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Time.h"
#include "engine/ui/UI.h"
#include "engine/render/VideoPlayer.h"
#include "frame/ui/CommonPopup.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/IProfileStore.h"
#include "frame/stores/ProfileStore.h"
#include "frame/stores/StoreRegistry.h"
#include "frame/scenes/SceneLoading.h"
#include "frame/core/SceneObjectPool.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/notes/BoxBase.h"
#include "gameplay/notes/TapAreaController.h"
#include "gameplay/screens/Dialog.h"
#include "gameplay/stage/Character.h"
#include "gameplay/stage/CharacterResource.h"
#include "gameplay/stage/InGameAnimationControl.h"
#include "gameplay/stage/MapData.h"
#include "gameplay/cosmetics/SelectedCharacter.h"
#include "gameplay/cosmetics/SelectedCharacterResource.h"
#include "services/VideoSitePlayer.h"
#include "songs/SiteVideoPlayer.h"
#include "songs/LevelController.h"
#include "songs/LevelData.h"
#include "songs/MusicController.h"
#include "songs/MusicPlayer.h"
#include "songs/Song.h"
#include "support/DesignEvents.h"
#include "support/EngineFixture.h"
#include "support/SongSceneTest.h"

using engine::GameObject;

namespace {

using testsupport::DesignEvents;

// A controller that records its calls of the home and reset steps.
class RecordingGame : public GameController {
public:
    // The two overrides replace the base steps and only count calls, so a test can run a step that
    // goes home or resets the statistics without the objects those base steps work on.
    int homeCalls = 0;
    int resetStatsCalls = 0;
    void GoToHome() override { ++homeCalls; }
    void ResetPlayStats() override { ++resetStatsCalls; }
};

// The tests here build a controller and just the objects one loading step needs, call that step
// directly and read the controller's fields. Nothing loads a scene, so whatever a step reads must
// be set by the test first.
class GameLoadingTest : public testsupport::SongSceneTest {
protected:
    void SetUp() override {
        SongSceneTest::SetUp();
        // THIS is static and would carry a controller over from an earlier test, so it is cleared
        // before each one.
        GameController::THIS = nullptr;
    }
    void TearDown() override {
        // The screen size is global. The camera test changes it, and later tests must find the
        // 540x960 portrait size again.
        engine::Screen::SetSize(540, 960);
        SongSceneTest::TearDown();
    }

    // `at` is a local position: it is set after the parenting, and the parenting keeps local
    // values. With a null parent the object is a root and `at` is its world position as well.
    static engine::Transform* Child(const std::string& name, engine::Transform* parent, engine::Vector3 at) {
        GameObject* go = GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent, false);
        go->transform()->setLocalPosition(at);
        return go->transform();
    }

};

TEST_F(GameLoadingTest, AFailedStageWithoutTheScenesDialogGoesHomeAndReportsTheSong) {
    auto* game = GameObject::Create("game")->AddComponent<RecordingGame>();
    // A precondition of the case: with no popup to show the failure, the controller itself has to
    // report the song and go home. The next test covers the other branch.
    ASSERT_FALSE(CommonPopup::ins);
    Song song;
    song.id = "lost-7";
    engine::LogCapture log;
    game->OnSongDownloadFailed(song);
    Frames(1);
    EXPECT_EQ(game->homeCalls, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Map is not found from downloaded asset lost-7"));
    // Calling back() on an empty vector is undefined, so an empty event list has to stop the test
    // here.
    ASSERT_FALSE(DesignEvents(dataDir()).empty());
    EXPECT_EQ(DesignEvents(dataDir()).back(), "DownloadSongFail:lost-7");
    EXPECT_EQ(game->gameState, GameState::PREPARING);
}

TEST_F(GameLoadingTest, AFailedStageWithTheScenesDialogEndsTheOverlayAndShowsThePopup) {
    auto* game = GameObject::Create("game")->AddComponent<RecordingGame>();
    CommonPopup* popup = CreatePopup();
    SceneLoading* overlay = SceneLoading::Instance();
    ASSERT_NE(overlay, nullptr);
    overlay->StartLoading();
    Frames(1);
    // The overlay must be seen up first. Otherwise the later check that its background is hidden
    // would also pass for an overlay that never started.
    ASSERT_TRUE(overlay->bg->activeSelf());
    Song song;
    song.id = "lost-8";
    engine::LogCapture log;
    game->OnSongDownloadFailed(song);
    // Ending the overlay and opening the popup take some frames, so a second passes before either
    // is checked.
    RunFor(1.0);
    EXPECT_EQ(game->homeCalls, 0);
    EXPECT_FALSE(overlay->bg->activeSelf());
    ASSERT_TRUE(popup->IsOpen());
    EXPECT_NE(popup->messageText->text.find("sId: lost-8"), std::string::npos) << popup->messageText->text;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Map is not found from downloaded asset lost-8"));
    // Sent once, by the popup.
    EXPECT_EQ(DesignEvents(dataDir()), std::vector<std::string>{"DownloadSongFail:lost-8"});
    EXPECT_EQ(game->gameState, GameState::PREPARING);
}

TEST_F(GameLoadingTest, TheMainCameraKeepsTheDesignWidthWithinItsLimits) {
    struct Case {
        int width, height;
        float expected;
    };
    // 9:16, 3:4, aspect 0.25 (clamped to 10) and aspect 1 (clamped to 3.5).
    for (const Case c : {Case{540, 960, 5.0f}, Case{720, 960, 3.75f}, Case{240, 960, 10.0f}, Case{960, 960, 3.5f}}) {
        // SetupCameras takes the aspect from the screen, so the size is set before the call. The
        // rule is size * 0.5625 / aspect: 720x960 has aspect 0.75 and gives 5 * 0.5625 / 0.75 =
        // 3.75, 240x960 would give 11.25 and 960x960 would give 2.8125 before the limits apply.
        engine::Screen::SetSize(c.width, c.height);
        auto* game = GameObject::Create("game")->AddComponent<RecordingGame>();
        auto* main = GameObject::Create("main")->AddComponent<engine::Camera>();
        auto* map = GameObject::Create("map")->AddComponent<engine::Camera>();
        main->orthographicSize = 5.0f;
        // The stage camera starts at another size than the main one, so a result written to the
        // wrong camera shows. At aspect 1 it becomes 2.25, below the main camera's lower limit of
        // 3.5.
        map->orthographicSize = 4.0f;
        game->mainCamera = main;
        game->mapCamera = map;
        game->bottom1Transform = Child("bottom", nullptr, {0, -6, 0});
        const float aspect = static_cast<float>(c.width) / c.height;

        game->SetupCameras();
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_FLOAT_EQ(main->orthographicSize, c.expected);
        // The controller remembers the size after limiting, not the one computed from the aspect.
        EXPECT_FLOAT_EQ(game->mainCameraSize, c.expected);
        // The stage camera is not limited.
        EXPECT_FLOAT_EQ(map->orthographicSize, 4.0f * 0.5625f / aspect);
        EXPECT_FLOAT_EQ(game->defaultMapCameraSize, map->orthographicSize);
        // The lines follow the new size.
        EXPECT_FLOAT_EQ(game->bottom1Transform->localPosition().y, -6.0f * c.expected / 5.0f);
        EXPECT_EQ(game->resetStatsCalls, 1);
        // All three objects go before the next pass, and the frame lets the destruction happen, so
        // each case starts without the cameras of the last one.
        engine::Object::Destroy(game->gameObject());
        engine::Object::Destroy(main->gameObject());
        engine::Object::Destroy(map->gameObject());
        Frames(1);
    }
}

TEST_F(GameLoadingTest, TheStageScaleIsTakenAsTheDefaultMapScale) {
    auto* game = GameObject::Create("game")->AddComponent<RecordingGame>();
    game->mainCamera = GameObject::Create("main")->AddComponent<engine::Camera>();
    GameObject* stage = GameObject::Create("stage");
    // Different x and y scales show which axis goes where: the zoom takes x (1.25), while the
    // default scale keeps y (1.5) too. No stage camera and no lines are set, so the step also has
    // to manage without them.
    stage->transform()->setLocalScale({1.25f, 1.5f, 1});
    game->mapData = stage->AddComponent<MapData>();
    game->SetupCameras();
    EXPECT_FLOAT_EQ(game->mapZoomScale, 1.25f);
    EXPECT_FLOAT_EQ(game->defaultMapScale.y, 1.5f);
}

TEST_F(GameLoadingTest, TheDistanceMovingRunsFromTheAnchorsLocalHeightToThePerfectArea) {
    auto* game = GameObject::Create("game")->AddComponent<RecordingGame>();
    // The anchors' parent is raised: the anchor's own (local) height is what counts.
    engine::Transform* anchors = Child("anchors", nullptr, {0, 1.0f, 0});
    // The anchor is at 6.4 locally but at 7.4 in the world. With the tap area at -3.6 the local
    // height gives 6.4 + 3.6 = 10, while the world height would give 11.
    game->defaulBoxPos.emplace_back(Child("lane0", anchors, {-2.4f, 6.4f, 0}));
    game->tTapArea = Child("tap", nullptr, {0, -3.6f, 0});
    // The perfect area has to be set before the distance is computed. It refers to the tap area's
    // transform, so moving that transform below changes the next result without another call.
    game->UsePrimaryTapAreaAsPerfectArea();
    engine::LogCapture log;
    game->ComputeDistanceMoving();
    EXPECT_FLOAT_EQ(game->distanceMoving, 10.0f);
    EXPECT_TRUE(log.Contains("distanceMoving :: 10"));

    // A perfect area above the anchor gives the same positive distance.
    game->tTapArea->setLocalPosition({0, 8.4f, 0});
    game->ComputeDistanceMoving();
    // From 6.4 to 8.4 the signed difference is -2, and the distance is its absolute value.
    EXPECT_FLOAT_EQ(game->distanceMoving, 2.0f);
}

// ---------------------------------------------------------------- stage animations

// An object with an animator whose first state lasts `length` seconds at `speed`.
GameObject* AnimatedObject(const std::string& name, float length, float speed) {
    GameObject* go = GameObject::Create(name);
    auto* animator = go->AddComponent<engine::Animator>();
    // The controller has a single state that is also its default, so the animator enters it
    // without a trigger. The object is due to show for length / speed seconds: 0.8 at speed 2 is
    // 0.4 s.
    animator->SetController(engine::AnimatorController::Parse(
        R"({"defaultState":"Play","states":[{"name":"Play","length":)" + std::to_string(length) +
        R"(,"speed":)" + std::to_string(speed) + "}]}"));
    // Left hidden because playing an animation object starts by showing it; the tests read
    // activeSelf to learn whether it has been played.
    go->SetActive(false);
    return go;
}

// A stage video of the video site whose address resolves after 0.2 s to the error given.
GameObject* FailingSiteVideo(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    auto* video = go->AddComponent<engine::VideoPlayer>();
    // Without this the player could start by itself as soon as the object is shown, and the test
    // would no longer see only what the routine does.
    video->playOnAwake = false;
    auto* site = go->AddComponent<VideoSitePlayer>();
    site->siteVideoUrl = "https://video.example/watch?v=stage";
    // The delay keeps the failure from coming at once, so a test can first see the video shown and
    // the sequence waiting for it.
    site->standIn.resolveDelay = 0.2f;
    site->standIn.loadError = "the video is not available";
    go->AddComponent<SiteVideoPlayer>();
    go->SetActive(false);
    return go;
}

TEST_F(GameLoadingTest, AnAnimationObjectThatHasPlayedEndsItsRoutineAtOnce) {
    auto* game = GameObject::Create("game")->AddComponent<RecordingGame>();
    GameObject* intro = AnimatedObject("intro", 1.0f, 1.0f);
    intro->AddComponent<InGameAnimationControl>()->isPlayed = true;
    // The routine is stepped by hand. With a one-second animation an unplayed object would yield
    // on the first step, so a false here means the isPlayed flag was looked at before anything was
    // shown.
    engine::Routine routine = game->PlayMapAnimationRoutine(intro);
    EXPECT_FALSE(routine.MoveNext());
    EXPECT_FALSE(intro->activeSelf()) << "nothing was played";

    // A first play marks it played, so the next request ends at once as well.
    GameObject* fresh = AnimatedObject("fresh", 0.5f, 1.0f);
    engine::Routine first = game->PlayMapAnimationRoutine(fresh);
    EXPECT_TRUE(first.MoveNext());
    EXPECT_TRUE(fresh->activeSelf());
    // AnimatedObject adds no InGameAnimationControl, so the routine must have added it to carry
    // the flag.
    ASSERT_NE(fresh->GetComponent<InGameAnimationControl>(), nullptr);
    EXPECT_TRUE(fresh->GetComponent<InGameAnimationControl>()->isPlayed);
    // The first routine is still suspended at this point. The flag is set when playing starts, not
    // when it ends, so a second request can't play the same object alongside the first.
    EXPECT_FALSE(game->PlayMapAnimationRoutine(fresh).MoveNext());
}

TEST_F(GameLoadingTest, TheIntroGoesOnPastAnUnknownObjectAndAFailedSiteVideoThenBeginsThePlay) {
    auto* game = GameObject::Create("game")->AddComponent<RecordingGame>();
    GameObject* stage = GameObject::Create("stage");
    game->mapData = stage->AddComponent<MapData>();
    // This object has no dialogue, video or animator, so there is no way to play it. It comes
    // first to show that such an entry is logged and doesn't stop the ones after it.
    GameObject* unknown = GameObject::Create("unknown");
    GameObject* video = FailingSiteVideo("video");
    // Its clip lasts 0.8 s at speed 2: shown for 0.4 s.
    GameObject* animated = AnimatedObject("animated", 0.8f, 2.0f);
    for (GameObject* o : {unknown, video, animated}) o->transform()->SetParent(stage->transform(), false);
    game->mapData->listStartAnimation = {unknown, video, animated};
    // These references turn empty when their objects are destroyed, which a raw pointer can't
    // show. The loop and the last checks depend on that.
    engine::Ref<GameObject> videoRef(video), animatedRef(animated);

    engine::LogCapture log;
    // No frame runs between this call and the checks after it, so the first steps of the sequence,
    // up to showing the video, happen inside the call.
    game->PlayIntroAnimations();
    EXPECT_FALSE(game->isAnimationDone);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Co animation null hoac khong hop le"));
    // The video is shown and preloading; the animator waits its turn.
    EXPECT_TRUE(video->activeSelf());
    EXPECT_FALSE(animated->activeSelf());

    // Minus one means not seen yet, so each time is recorded once, at the first frame where its
    // condition holds.
    double shownAt = -1, endedAt = -1;
    const double start = engine::Time::time();
    // The expected length is about 0.2 + 0.4 = 0.6 s. The bound of 120 frames, two seconds at 60 a
    // second, ends the loop if the sequence hangs.
    for (int frame = 0; frame < 120 && !game->isAnimationDone; ++frame) {
        Frames(1);
        // The reference is tested before it is used because the sequence destroys its objects when
        // it is over.
        if (animatedRef && animatedRef->activeSelf() && shownAt < 0) {
            shownAt = engine::Time::time() - start;
            // The failed video was paused and hidden before the next object played.
            ASSERT_TRUE(videoRef);
            EXPECT_FALSE(videoRef->activeSelf());
            EXPECT_FALSE(videoRef->GetComponent<engine::VideoPlayer>()->isPlaying());
            EXPECT_TRUE(videoRef->GetComponent<SiteVideoPlayer>()->isSiteVideoLoadError);
            EXPECT_FALSE(game->mapVideoPlayer);
        }
        if (game->isAnimationDone) endedAt = engine::Time::time() - start;
    }
    ASSERT_TRUE(game->isAnimationDone) << "the sequence did not reach its end";
    EXPECT_GE(shownAt, 0.2) << "the video's failure came first";
    // The animator's object was the last one: the sequence ends as it is hidden.
    EXPECT_NEAR(endedAt - shownAt, 0.4, 2.0 / 60.0);
    // The start animations are gone and the play was asked to begin.
    EXPECT_TRUE(game->startAnimations.empty());
    // The list is emptied at once, but the objects themselves go as the next frame runs.
    Frames(1);
    EXPECT_FALSE(videoRef);
    EXPECT_FALSE(animatedRef);
}

TEST_F(GameLoadingTest, AStageDialogueHoldsTheSequenceUntilItCloses) {
    // The packaged stage names its component types in text, so they must be registered before it
    // is instantiated.
    app::RegisterAllTypes();
    auto* game = GameObject::Create("game")->AddComponent<RecordingGame>();
    game->songID = "echo";
    auto prefab = engine::Resources::Load<engine::Prefab>("maps/echo");
    ASSERT_TRUE(prefab);
    GameObject* stage = engine::Instantiate(*prefab);
    auto* map = stage->GetComponent<MapData>();
    ASSERT_TRUE(map && !map->listStartAnimation.empty());
    // The first start animation is the dialogue object. The routine under test chooses its way of
    // waiting by the Dialog component found on it.
    GameObject* opening = map->listStartAnimation.front().get();
    Dialog* dialog = opening->GetComponent<Dialog>();
    ASSERT_NE(dialog, nullptr);

    // A second controller hosts the coroutine, and the handle it returns is what tells the test
    // whether the routine is still waiting.
    auto* host = GameObject::Create("host")->AddComponent<RecordingGame>();
    engine::RoutineHandle running = host->StartCoroutine(game->PlayMapAnimationRoutine(opening));
    Frames(2);
    // "maps/echoDialogue" is showing and the routine waits on it.
    EXPECT_TRUE(opening->activeSelf());
    ASSERT_FALSE(dialog->lines.empty());
    EXPECT_TRUE(running.IsRunning());
    // Two seconds without a tap would be enough for a wait based on time to run out.
    RunFor(2.0);
    EXPECT_TRUE(running.IsRunning()) << "a dialogue does not end by itself";
    // The loop ends as soon as the object is hidden. The limit of 40 taps makes a dialogue that
    // never closes fail the assertion below instead of hanging.
    for (int tap = 0; tap < 40 && opening->activeSelf(); ++tap) {
        dialog->OnSkip();
        Frames(1);
    }
    ASSERT_FALSE(opening->activeSelf());
    // The routine looks at the dialogue when it is next resumed, so it ends a frame after the
    // object is hidden.
    Frames(1);
    EXPECT_FALSE(running.IsRunning());
}

// ---------------------------------------------------------------- layers

TEST_F(GameLoadingTest, TheStageGoesToTheMapLayerButForTheGameOverAnimationItsVideosAndItsIntro) {
    auto* game = GameObject::Create("game")->AddComponent<RecordingGame>();
    GameObject* stage = GameObject::Create("stage");
    MapData* map = stage->AddComponent<MapData>();
    game->mapData = map;
    const auto child = [](const std::string& name, GameObject* parent) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        return go;
    };
    GameObject* plain = child("plain", stage);
    GameObject* deep = child("deep", plain);
    // A hidden object must take the layer as well, or it would be on the wrong one when it is
    // shown later in the play.
    deep->SetActive(false);
    GameObject* over = child("gameOver", stage);
    map->animCustomGameOver = over->AddComponent<engine::Animator>();
    // The exceptions hold for whole subtrees, so each excepted object gets a child that must keep
    // its layer too.
    GameObject* overPart = child("part", over);
    GameObject* video = child("video", stage);
    video->AddComponent<engine::VideoPlayer>()->playOnAwake = false;
    GameObject* videoPart = child("screen", video);
    GameObject* intro = child("intro", stage);
    map->introAsset = intro;
    GameObject* introPart = child("number", intro);

    game->SetMapLayer();
    const int mapLayer = engine::LayerMask::NameToLayer("Map");
    // Zero is the layer that the excepted objects keep. If the map layer were 0 as well, the two
    // loops below couldn't tell a moved object from one left alone.
    ASSERT_GT(mapLayer, 0);
    for (GameObject* o : {stage, plain, deep}) EXPECT_EQ(o->layer, mapLayer) << o->name();
    for (GameObject* o : {over, overPart, video, videoPart, intro, introPart}) EXPECT_EQ(o->layer, 0) << o->name();
}

// ---------------------------------------------------------------- difficulty

TEST_F(GameLoadingTest, EachDifficultyTakesItsOwnTuningFromTheStageAndAnyOtherValueKeepsIt) {
    struct Case {
        Difficulty difficulty;
        float ratio, gap, specialGap;
        int health;
    };
    // Value 7 matches none of the four difficulties. These starting values differ from all the
    // stage's values, so a field that was wrongly overwritten, or one that was not filled, shows
    // at once.
    const Case kept{static_cast<Difficulty>(7), 0.7f, 0.07f, 0.77f, 77};
    for (const Case& c : {Case{Difficulty::easy, 0.5f, 0.2f, 0.25f, 120}, Case{Difficulty::normal, 1.0f, 0.15f, 0.3f, 100},
                          Case{Difficulty::hard, 1.5f, 0.1f, 0.35f, 90}, Case{Difficulty::hell, 2.0f, 0.05f, 0.4f, 80},
                          Case{static_cast<Difficulty>(7), kept.ratio, kept.gap, kept.specialGap, kept.health}}) {
        SCOPED_TRACE(static_cast<int>(c.difficulty));
        // The long-note bonus comes from the global setting, not from the stage. The controller's
        // own value starts at 1, so 1.75 must arrive for each difficulty, the unknown one
        // included.
        GameSettings::HP_BONUS_BY_LONG_NOTE_RATIO = 1.75f;
        auto* game = GameObject::Create("game")->AddComponent<RecordingGame>();
        game->heroDamageReceivedRatio = kept.ratio;
        game->minTimeBetweenTwoNote = kept.gap;
        game->minTimeBetweenTwoSpecialNote = kept.specialGap;
        game->maxHealth = kept.health;
        game->hpBonusByLongNoteRatio = 1.0f;
        MapData* map = GameObject::Create("stage")->AddComponent<MapData>();
        // Within each group the four values differ, so taking the field of another difficulty
        // changes the result. For hard the expected set is 1.5, 0.1, 0.35 and 90.
        MapDataConfig& t = map->mapDataConfig;
        t.heroDamageReceivedRatioEasy = 0.5f, t.heroDamageReceivedRatioNormal = 1.0f;
        t.heroDamageReceivedRatioHard = 1.5f, t.heroDamageReceivedRatioHell = 2.0f;
        t.minTimeBetweenTwoNoteEasy = 0.2f, t.minTimeBetweenTwoNoteNormal = 0.15f;
        t.minTimeBetweenTwoNoteHard = 0.1f, t.minTimeBetweenTwoNoteHell = 0.05f;
        t.minTimeBetweenTwoSpecialNoteEasy = 0.25f, t.minTimeBetweenTwoSpecialNoteNormal = 0.3f;
        t.minTimeBetweenTwoSpecialNoteHard = 0.35f, t.minTimeBetweenTwoSpecialNoteHell = 0.4f;
        t.maxHealthEasy = 120, t.maxHealthNormal = 100, t.maxHealthHard = 90, t.maxHealthHell = 80;
        game->mapData = map;

        game->ApplyDifficultyConfig(c.difficulty);
        EXPECT_FLOAT_EQ(game->hpBonusByLongNoteRatio, 1.75f);
        EXPECT_FLOAT_EQ(game->heroDamageReceivedRatio, c.ratio);
        EXPECT_FLOAT_EQ(game->minTimeBetweenTwoNote, c.gap);
        EXPECT_FLOAT_EQ(game->minTimeBetweenTwoSpecialNote, c.specialGap);
        EXPECT_EQ(game->maxHealth, c.health);
        // The controller and the stage are made anew in each pass, so values set by one difficulty
        // can't pass for values kept by the next.
        engine::Object::Destroy(game->gameObject());
        engine::Object::Destroy(map->gameObject());
        Frames(1);
    }
}

TEST_F(GameLoadingTest, WithStageAnimationsOffOutsideStoryAFreePlayClearsAllThreeListsAndStoryKeepsThem) {
    struct Case {
        int setting;
        GameMode mode;
        bool cleared;
    };
    // The lists are cleared in one of the four combinations: the setting at 0 together with a free
    // play. A setting of 1 or the story mode alone is enough to keep them.
    for (const Case& c : {Case{0, GameMode::FreePlay, true}, Case{0, GameMode::StoryMode, false},
                          Case{1, GameMode::FreePlay, false}, Case{1, GameMode::StoryMode, false}}) {
        SCOPED_TRACE(std::to_string(c.setting) + " in mode " + std::to_string(static_cast<int>(c.mode)));
        GameSettings::IS_END_ANIMATION_IN_FREE_PLAY = c.setting;
        // The mode is read from the level controller, so it must exist with its mode set before
        // the intro is asked for.
        auto* level = GameObject::Create("LevelController")->AddComponent<LevelController>();
        level->gameMode = c.mode;
        auto* game = GameObject::Create("game")->AddComponent<RecordingGame>();
        GameObject* stage = GameObject::Create("stage");
        MapData* map = stage->AddComponent<MapData>();
        game->mapData = map;
        map->listStartAnimation = {AnimatedObject("start", 1.0f, 1.0f)};
        map->listEndAnimation = {AnimatedObject("end", 1.0f, 1.0f)};
        map->listLoseAnimation = {AnimatedObject("lose", 1.0f, 1.0f)};

        // One call decides about all three lists, though it plays just the start animations. The
        // end and lose lists are cleared here, before the play has begun.
        game->PlayIntroAnimations();
        EXPECT_EQ(map->listStartAnimation.empty(), c.cleared);
        EXPECT_EQ(map->listEndAnimation.empty(), c.cleared);
        EXPECT_EQ(map->listLoseAnimation.empty(), c.cleared);
        // The controller has its own list of start animations, filled from the stage's, so it must
        // come out empty or filled together with that one.
        EXPECT_EQ(game->startAnimations.empty(), c.cleared);
        // Only kept animations play.
        EXPECT_EQ(game->playingAnimations.empty(), c.cleared);
        engine::Object::Destroy(game->gameObject());
        engine::Object::Destroy(stage);
        engine::Object::Destroy(level->gameObject());
        // The static pointer is reset by hand together with the destruction, so the next pass
        // doesn't begin with a level controller that is gone.
        LevelController::ins = nullptr;
        Frames(1);
    }
}

// ---------------------------------------------------------------- tap areas and note skin

// A hidden note template.
GameObject* Tile(const std::string& name, engine::Transform* parent) {
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent, false);
    go->AddComponent<BoxBase>();
    // A template stays hidden; it is there to be copied for notes, not to be seen or played
    // itself.
    go->SetActive(false);
    return go;
}

// A tap area with its component, an animator and four lane sprites of layer 1 (half see-through).
GameObject* TapArea(const std::string& name, engine::Transform* parent, engine::Vector3 at) {
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent, false);
    go->transform()->setLocalPosition(at);
    // Half size on purpose: the skin step sets an area it takes over to scale 1, and a fixture
    // already at 1 couldn't show that.
    go->transform()->setLocalScale({0.5f, 0.5f, 1});
    go->AddComponent<engine::Animator>();
    auto* area = go->AddComponent<TapAreaController>();
    for (int lane = 0; lane < 4; ++lane) {
        GameObject* sprite = GameObject::Create("Lane" + std::to_string(lane));
        sprite->transform()->SetParent(go->transform(), false);
        auto* r = sprite->AddComponent<engine::SpriteRenderer>();
        // This alpha is there to be replaced. After a skin is applied the lanes carry the
        // controller's tapAreaAlpha.
        r->color = engine::Color(1, 1, 1, 0.5f);
        area->sNotesLayer1.emplace_back(r);
    }
    return go;
}

// A note skin as a packaged skin is written: a theme with its tap area (four lane sprites) and its
// two note templates.
constexpr const char* kThemePrefab = R"({
  "name": "Neon",
  "components": [{"type": "NoteThemeData", "tapArea": "NeonTapArea", "shortNote": "NeonShort", "longNote": "NeonLong"}],
  "children": [
    {"name": "NeonTapArea",
     "components": [{"type": "Animator"},
                    {"type": "TapAreaController", "sNotesLayer1": [
                      {"ref": "NeonTapArea/L0", "component": "SpriteRenderer"}, {"ref": "NeonTapArea/L1", "component": "SpriteRenderer"},
                      {"ref": "NeonTapArea/L2", "component": "SpriteRenderer"}, {"ref": "NeonTapArea/L3", "component": "SpriteRenderer"}]}],
     "children": [{"name": "L0", "components": [{"type": "SpriteRenderer", "color": [1, 1, 1, 0.25]}]},
                  {"name": "L1", "components": [{"type": "SpriteRenderer", "color": [1, 1, 1, 0.25]}]},
                  {"name": "L2", "components": [{"type": "SpriteRenderer", "color": [1, 1, 1, 0.25]}]},
                  {"name": "L3", "components": [{"type": "SpriteRenderer", "color": [1, 1, 1, 0.25]}]}]},
    {"name": "NeonShort", "active": false, "components": [{"type": "BoxBase"}]},
    {"name": "NeonLong", "active": false, "components": [{"type": "BoxBase"}]}
  ]
})";

// Runs the note skin step on a small scene and looks at which tiles and tap areas the controller
// ends up with. SetUp gives the scene defaults; a test then adds tiles or areas to the stage,
// chooses a skin if it needs one, and calls RunNoteSkinStep. The order matters, since the step
// reads the stage and the stored choice while it runs.
class NoteSkinTest : public GameLoadingTest {
protected:
    GameController* game = nullptr;
    GameObject* sceneArea = nullptr;
    GameObject* sceneTile = nullptr;
    GameObject* sceneLongTile = nullptr;
    MapData* map = nullptr;

    void SetUp() override {
        GameLoadingTest::SetUp();
        app::RegisterAllTypes();
        // The scene: its play field holds its tap area (also the stage default) and its tiles.
        game = GameObject::Create("game")->AddComponent<GameController>();
        GameObject* field = GameObject::Create("field");
        // The area stands at -3.6 while the step is to place it at tapAreaPositionY, -3.2, so the
        // checks can tell an area that was moved from one left alone.
        sceneArea = TapArea("SceneTapArea", field->transform(), {0, -3.6f, 0});
        game->tTapArea = sceneArea->transform();
        // The same object is the area in use and the default for a stage without one. That is why
        // the step can hand it to the stage.
        game->gDefaultTapArea = sceneArea;
        sceneTile = Tile("BoxSquare", field->transform());
        sceneLongTile = Tile("BoxSquareLong", field->transform());
        game->boxSquarePrefab = sceneTile;
        game->boxSquareLongPrefab = sceneLongTile;
        game->tapAreaPositionY = -3.2f;
        // The place of the second area, which comes into use when isNoteDownToUp is set.
        game->tapArea2PositionY = 3.0f;
        map = GameObject::Create("stage")->AddComponent<MapData>();
        game->mapData = map;
    }

    void RunNoteSkinStep() {
        engine::Routine routine = game->SetupNoteSkinRoutine();
        // The steps run directly, with no frames between them, so objects destroyed by the step
        // are still there until the test runs a frame. The bound of 100 keeps a routine that
        // doesn't end from hanging the test.
        for (int step = 0; step < 100 && routine.MoveNext(); ++step) {
        }
    }
    void GiveTheStageItsOwnTiles() {
        map->shortNote = Tile("ShortNote", map->transform());
        map->longNote = Tile("LongNote", map->transform());
    }
    static void ChooseSkin(const std::string& id, engine::Color color) {
        // A choice is the skin's id plus three colour floats stored under keys that end with that
        // id. No alpha is stored. All four must be written before the skin step reads them.
        engine::PlayerPrefs::SetString(ProfileStore::NOTE_KEY, id);
        engine::PlayerPrefs::SetFloat("NOTE-Color-R-" + id, color.r);
        engine::PlayerPrefs::SetFloat("NOTE-Color-G-" + id, color.g);
        engine::PlayerPrefs::SetFloat("NOTE-Color-B-" + id, color.b);
    }
    // The lane sprites take the skin's colour; their alpha is then the transparency setting's.
    void ExpectLaneColour(engine::Transform* area, engine::Color color) const {
        // The alpha is read from the controller and not written as a number, so these checks still
        // hold if its default changes.
        const float alpha = game->tapAreaAlpha;
        // A failed ASSERT in this helper leaves just the helper, not the calling test, whose later
        // checks still run.
        ASSERT_NE(area, nullptr);
        auto* controller = area->gameObject()->GetComponent<TapAreaController>();
        ASSERT_NE(controller, nullptr);
        ASSERT_EQ(controller->sNotesLayer1.size(), 4u);
        for (const auto& r : controller->sNotesLayer1) {
            ASSERT_TRUE(r);
            EXPECT_EQ(r->color, engine::Color(color.r, color.g, color.b, alpha));
        }
    }
    void ExpectUnderTheController(engine::Transform* area, float y) const {
        ASSERT_NE(area, nullptr);
        // The area is moved out of the play field or the stage to the controller itself, so `y` is
        // a height relative to the controller.
        EXPECT_EQ(area->parent(), game->transform());
        EXPECT_FLOAT_EQ(area->localPosition().y, y);
    }
};

TEST_F(NoteSkinTest, TheDefaultSkinPlaysTheStagesOwnTilesOnTheScenesTapAreaShownWhenPlayStarts) {
    GiveTheStageItsOwnTiles();
    RunNoteSkinStep();
    // The stage's templates serve; the scene's tap area is the stage's, in use where it is.
    EXPECT_EQ(game->boxSquarePrefab.get(), map->shortNote.get());
    EXPECT_EQ(game->boxSquareLongPrefab.get(), map->longNote.get());
    EXPECT_EQ(map->tapArea.get(), sceneArea);
    // The stage had no perfect area either, so both of its slots are filled with the one scene
    // area.
    EXPECT_EQ(map->perfectArea.get(), sceneArea);
    EXPECT_EQ(game->tTapArea.get(), sceneArea->transform());
    ExpectUnderTheController(game->tTapArea.get(), -3.2f);
    // The fixture made the area at half size; taking it over resets the scale.
    EXPECT_EQ(sceneArea->transform()->localScale(), (engine::Vector3{1, 1, 1}));
    EXPECT_EQ(game->tapAreaController.get(), sceneArea->GetComponent<TapAreaController>());
    EXPECT_EQ(game->perfectArea.get(), game->tTapArea.get());
    // Hidden until the play starts.
    EXPECT_FALSE(sceneArea->activeSelf());
    // Set by hand because no intro runs here; the play is then started directly.
    game->isAnimationDone = true;
    game->startGame(2);
    EXPECT_TRUE(sceneArea->activeSelf());
}

TEST_F(NoteSkinTest, TheDefaultSkinKeepsTheScenesTilesForAStageWithoutItsOwn) {
    RunNoteSkinStep();
    // With empty stage slots the controller's templates are left as the scene set them.
    EXPECT_EQ(game->boxSquarePrefab.get(), sceneTile);
    EXPECT_EQ(game->boxSquareLongPrefab.get(), sceneLongTile);
    EXPECT_EQ(game->tTapArea.get(), sceneArea->transform());
}

TEST_F(NoteSkinTest, TheDefaultSkinUsesTheStagesTapAreasInPlaceAndHidesTheScenes) {
    game->isNoteDownToUp = true;
    // Both areas are children of the stage, so the step takes these very objects instead of
    // copying them, as the pointer comparisons below confirm.
    GameObject* stageArea = TapArea("StageTapArea", map->transform(), {0, -2, 0});
    // The x of 1 is there to be corrected: the second area has to end at x = 0.
    GameObject* stagePerfect = TapArea("StagePerfect", map->transform(), {1, 2, 0});
    map->tapArea = stageArea;
    map->perfectArea = stagePerfect;
    RunNoteSkinStep();
    EXPECT_EQ(game->tTapArea.get(), stageArea->transform());
    ExpectUnderTheController(game->tTapArea.get(), -3.2f);
    EXPECT_EQ(stageArea->transform()->localScale(), (engine::Vector3{1, 1, 1}));
    // The second area: in place, at (0, tapArea2PositionY, 0) in the world.
    EXPECT_EQ(game->tTapArea2.get(), stagePerfect->transform());
    EXPECT_EQ(stagePerfect->transform()->parent(), game->transform());
    EXPECT_EQ(stagePerfect->transform()->position(), (engine::Vector3{0, 3.0f, 0}));
    EXPECT_EQ(game->tapAreaController2.get(), stagePerfect->GetComponent<TapAreaController>());
    EXPECT_FALSE(sceneArea->activeSelf()) << "the scene's tap area is no longer in use";
    // Starting the play must show the areas that are in use now, and must not bring the scene's
    // replaced area back.
    game->isAnimationDone = true;
    game->startGame(2);
    EXPECT_TRUE(stageArea->activeSelf());
    EXPECT_TRUE(stagePerfect->activeSelf());
    EXPECT_FALSE(sceneArea->activeSelf());
}

TEST_F(NoteSkinTest, TheDefaultSkinCopiesAStageTapAreaThatIsNoPartOfAScene) {
    // This area has no parent, unlike the stage's areas in the test above. It is treated like a
    // template: the step plays on a copy.
    GameObject* loose = TapArea("LooseTapArea", nullptr, {2, 2, 0});
    map->tapArea = loose;
    RunNoteSkinStep();
    ASSERT_TRUE(game->tTapArea);
    EXPECT_NE(game->tTapArea.get(), loose->transform());
    // The copy doesn't inherit the x of 2 from its source; it is placed at x = 0 and at the first
    // area's height.
    EXPECT_EQ(game->tTapArea->localPosition(), (engine::Vector3{0, -3.2f, 0}));
    EXPECT_EQ(game->tTapArea->parent(), game->transform());
    EXPECT_NE(game->tTapArea->gameObject()->GetComponent<TapAreaController>(), nullptr);
}

TEST_F(NoteSkinTest, AChosenSkinWithoutAThemeLogsTheErrorAndPlaysTheStageDefaultsInItsColour) {
    game->isNoteDownToUp = true;
    GiveTheStageItsOwnTiles();
    const engine::Color colour(0.2f, 0.4f, 0.6f, 1.0f);
    // No theme exists under this id, yet a colour is stored for it. The step must log the missing
    // theme and still use the colour.
    ChooseSkin("lost-skin", colour);
    engine::LogCapture log;
    RunNoteSkinStep();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Character selection khong ton tai trong Resources/notes. Kiem tra lai id cua nhan vat "
                             "trong CharacterSelectCell->characterModel"));
    EXPECT_EQ(game->boxSquarePrefab.get(), map->shortNote.get());
    EXPECT_EQ(game->boxSquareLongPrefab.get(), map->longNote.get());
    // The colour is written onto the stage's own templates, and the notes made from them take it
    // from there.
    for (GameObject* tile : {map->shortNote.get(), map->longNote.get()})
        EXPECT_EQ(tile->GetComponent<BoxBase>()->customColor, colour);
    // New copies of the stage default (the scene's area), which is put away.
    ASSERT_TRUE(game->tTapArea);
    // This is where a chosen skin differs from the default one: even the scene's area is copied
    // here, not used directly. With isNoteDownToUp set there are two copies, one for each height.
    EXPECT_NE(game->tTapArea.get(), sceneArea->transform());
    EXPECT_EQ(game->tTapArea->localPosition(), (engine::Vector3{0, -3.2f, 0}));
    EXPECT_EQ(game->tTapArea->parent(), game->transform());
    ASSERT_TRUE(game->tTapArea2);
    EXPECT_EQ(game->tTapArea2->localPosition(), (engine::Vector3{0, 3.0f, 0}));
    EXPECT_FALSE(sceneArea->activeSelf());
    ExpectLaneColour(game->tTapArea.get(), colour);
    ExpectLaneColour(game->tTapArea2.get(), colour);
    // The controller's shortcut must point at the component on the copy. If it stayed on the
    // scene's area, taps would animate the hidden one.
    EXPECT_EQ(game->tapAreaController.get(), game->tTapArea->gameObject()->GetComponent<TapAreaController>());
}

class PackagedSkinTest : public NoteSkinTest {
protected:
    // The directory is a member, so it lives through the whole test, including any loading from it
    // after SetUp.
    testsupport::TempDir assets;
    void SetUp() override {
        NoteSkinTest::SetUp();
        std::filesystem::create_directories(assets / "notes");
        std::ofstream(assets / "notes/neon.prefab") << kThemePrefab;
        // The skin's file is written before the path is switched, so a lookup of "notes/neon"
        // finds it from the first use.
        engine::Application::SetStreamingAssetsPath(assets.path());
    }
};

TEST_F(PackagedSkinTest, AChosenSkinsThemeTakesOverTheStagesTapAreaKeepingItsDecorations) {
    game->isNoteDownToUp = true;
    GiveTheStageItsOwnTiles();
    GameObject* stageArea = TapArea("StageTapArea", map->transform(), {0, -2, 0});
    // An extra child that isn't one of the area's listed lane sprites. It has to survive the
    // replacement of its parent.
    GameObject* decoration = GameObject::Create("Decoration");
    decoration->transform()->SetParent(stageArea->transform(), false);
    map->tapArea = stageArea;
    // Taken before the step, since the stage's slot is overwritten and the object itself
    // destroyed.
    engine::Ref<GameObject> stageAreaRef(stageArea);
    const engine::Color colour(0.9f, 0.1f, 0.3f, 1.0f);
    ChooseSkin("neon", colour);
    engine::LogCapture log;
    RunNoteSkinStep();
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Character selection khong ton tai"));

    // The theme's templates replace the stage's and the scene's.
    ASSERT_TRUE(game->boxSquarePrefab);
    EXPECT_EQ(game->boxSquarePrefab->name(), "NeonShort");
    EXPECT_EQ(game->boxSquareLongPrefab->name(), "NeonLong");
    // The stage's slots are rewritten too, so code that reads the tiles from the stage finds the
    // same templates as code that reads them from the controller.
    EXPECT_EQ(map->shortNote.get(), game->boxSquarePrefab.get());
    EXPECT_EQ(map->longNote.get(), game->boxSquareLongPrefab.get());
    EXPECT_FALSE(game->boxSquarePrefab->activeInHierarchy()) << "templates stay hidden";
    EXPECT_EQ(game->boxSquarePrefab->GetComponent<BoxBase>()->customColor, colour);
    // A copy of the theme's tap area with the stage's decoration, in place of the stage's.
    ASSERT_TRUE(game->tTapArea);
    // rfind with start 0 tests whether the name begins with the text. It lets a copy carry a
    // suffix after "NeonTapArea".
    EXPECT_EQ(game->tTapArea->gameObject()->name().rfind("NeonTapArea", 0), 0u) << game->tTapArea->gameObject()->name();
    ExpectUnderTheController(game->tTapArea.get(), -3.2f);
    EXPECT_EQ(game->tTapArea->localScale(), (engine::Vector3{1, 1, 1}));
    // The very same decoration object was moved, not copied, so references to it stay valid.
    EXPECT_EQ(decoration->transform()->parent(), game->tTapArea.get());
    ExpectLaneColour(game->tTapArea.get(), colour);
    ASSERT_TRUE(game->tTapArea2);
    EXPECT_EQ(game->tTapArea2->localPosition(), (engine::Vector3{0, 3.0f, 0}));
    ExpectLaneColour(game->tTapArea2.get(), colour);
    EXPECT_FALSE(sceneArea->activeSelf());
    // The destruction takes effect as a frame runs; until then the reference would still be set.
    Frames(1);
    EXPECT_FALSE(stageAreaRef) << "the stage's own tap area is gone";
}

TEST_F(PackagedSkinTest, AChosenSkinOnAStageWithoutTapAreaPlaysOnTheThemesOwn) {
    ChooseSkin("neon", engine::Color(1, 1, 1, 1));
    RunNoteSkinStep();
    ASSERT_TRUE(game->tTapArea);
    EXPECT_EQ(game->tTapArea->gameObject()->name().rfind("NeonTapArea", 0), 0u);
    EXPECT_EQ(game->tTapArea->localPosition(), (engine::Vector3{0, -3.2f, 0}));
    ASSERT_TRUE(map->tapArea);
    // The stage's slot holds the theme's area under its exact name, while the check on the game's
    // area above allows for a suffix.
    EXPECT_EQ(map->tapArea->name(), "NeonTapArea");
    // Without areas of its own the stage gets the theme's one area for both slots.
    EXPECT_EQ(map->perfectArea.get(), map->tapArea.get());
    EXPECT_EQ(game->boxSquarePrefab->name(), "NeonShort");
    EXPECT_FALSE(sceneArea->activeSelf());
    EXPECT_TRUE(game->tapAreaController);
}

// ---------------------------------------------------------------- a whole load in a hand-made scene

// A music controller whose "audio loaded" step waits until the test lets it through.
class HeldMusic : public MusicController {
public:
    // While this is set, a finished load is noted in `arrived` instead of being passed on.
    bool held = false;
    bool arrived = false;
    void OnMusicLoaded() override {
        if (held) {
            arrived = true;
            return;
        }
        MusicController::OnMusicLoaded();
    }
    void Release() {
        // The order covers both cases. If the load has already finished, the base step runs now;
        // if not, the cleared `held` lets it run as soon as the load does finish. Either way it
        // runs once for that load.
        held = false;
        if (arrived) MusicController::OnMusicLoaded();
    }
};

// A controller that reports its hooks.
class WatchedGame : public GameController {
public:
    // Runs when the stage has been brought in, and may be empty. A test uses it to change the
    // stage's chart and music before the rest of the load reads them.
    std::function<void(MapData*)> onMapReady;
    int completions = 0;
    // This and the next field start at the opposite of what the test expects, so a completion hook
    // that never ran can't pass for a correct one.
    bool loadedAtCompletion = true;
    GameState stateAtCompletion = GameState::PLAYING;
    void OnMapReady(MapData* map) override {
        if (onMapReady) onMapReady(map);
    }
    void OnLoadCompleted() override {
        ++completions;
        // The state is recorded inside the hook because it changes right after; read later, it
        // would no longer tell the order.
        loadedAtCompletion = isGameLoaded;
        stateAtCompletion = gameState;
    }
};

// The game scene's play field laid out as the demo scene lays it out, with the packaged stages.
class PlaySceneTest : public GameLoadingTest {
protected:
    WatchedGame* game = nullptr;
    HeldMusic* music = nullptr;
    LevelController* level = nullptr;

    void SetUp() override {
        GameLoadingTest::SetUp();
        app::RegisterAllTypes();
    }

    // The scene for a free play of the song; the controller starts on the next frame.
    void Build(const std::string& songId, bool holdMusic) {
        // The level controller comes first and already knows the song, since the game controller
        // reads it when it starts.
        level = GameObject::Create("LevelController")->AddComponent<LevelController>();
        level->PrepareStartGame(GameMode::FreePlay, songId, false);
        auto* camera = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        camera->orthographicSize = 5.0f;
        // The controller is created now but starts on a later frame, so the fields below can still
        // be filled in. No frame may run before Build is done.
        game = GameObject::Create("GameController")->AddComponent<WatchedGame>();
        game->mainCamera = camera;
        engine::Transform* field = Child("PlayField", nullptr, {0, 0, 0});
        game->background = Child("Background", field, {0, 0, 0});
        game->boxsContainer = Child("BoxsContainer", field, {0, 0, 0})->gameObject();
        engine::Transform* anchors = Child("DefaultBoxPos", field, {0, 0, 0});
        const float laneX[4] = {-2.4f, -0.8f, 0.8f, 2.4f};
        for (float x : laneX) game->defaulBoxPos.emplace_back(Child("Lane", anchors, {x, 6.4f, 0}));
        engine::Transform* tap = Child("TapArea", field, {0, -3.6f, 0});
        game->tTapArea = tap;
        game->gDefaultTapArea = tap->gameObject();
        game->bottom1Transform = Child("Bottom1", field, {0, -6.5f, 0});
        game->topTransform = Child("Top", field, {0, 5.5f, 0});
        // The two line positions are world positions taken from the line objects, so these must be
        // in place first.
        game->bottomLinePosition = game->bottom1Transform->position();
        game->topLinePosition = game->topTransform->position();
        GameObject* musicObject = GameObject::Create("MusicController");
        music = musicObject->AddComponent<HeldMusic>();
        // Set before any frame runs, so the music can't finish loading before the hold is on.
        music->held = holdMusic;
        music->musicPlayer = musicObject->AddComponent<MusicPlayer>();
        game->musicController = music;
    }

    bool LoadToTheEnd(int frames = 240) {
        // The loop ends early once the load is done. The default limit of 240 frames is four
        // seconds; a load that takes longer gives false.
        for (int frame = 0; frame < frames && !game->isGameLoaded; ++frame) Frames(1);
        return game->isGameLoaded;
    }
};

TEST_F(PlaySceneTest, PlayBeginsOnlyAfterTheLoadAndAfterTheLaterOfTheIntroAndTheMusic) {
    struct Case {
        const char* name;
        double releaseAt;  // seconds of play clock when the music's load completes
        bool musicLast;
    };
    // The stage of "pulse" opens with an animation of 1.5 s.
    for (const Case& c : {Case{"the music first", 0.3, false}, Case{"the intro first", 3.0, true}}) {
        SCOPED_TRACE(c.name);
        Build("pulse", true);
        // Minus one marks a moment that has not come yet. Each is written once, so the four times
        // can be compared after the loop.
        double loadedAt = -1, introAt = -1, musicAt = -1, playingAt = -1;
        const double start = engine::Time::time();
        for (int frame = 0; frame < 8 * 60 && playingAt < 0; ++frame) {
            Frames(1);
            const double t = engine::Time::time() - start;
            if (!game->isGameLoaded) {
                // This is checked on each frame of the load, not once at the end, so even a short
                // spell of play during the loading is caught.
                ASSERT_NE(game->gameState, GameState::PLAYING) << "at " << t;
            }
            // The music is let through on the first frame at or after releaseAt. Release clears
            // `held`, so this branch runs once per case.
            if (music->held && t >= c.releaseAt) {
                music->Release();
                musicAt = t;
            }
            if (game->isGameLoaded && loadedAt < 0) loadedAt = t;
            if (game->isAnimationDone && introAt < 0) introAt = t;
            if (game->gameState == GameState::PLAYING) playingAt = t;
        }
        ASSERT_GE(playingAt, 0) << "the play never began";
        ASSERT_GE(loadedAt, 0);
        ASSERT_GE(introAt, 0);
        // Confirms that the case really produced the order it is named after: 0.3 s falls before
        // the end of the 1.5 s animation, 3.0 s after it. Without this both cases could test the
        // same order unnoticed.
        EXPECT_EQ(musicAt > introAt, c.musicLast) << "intro " << introAt << ", music " << musicAt;
        // The load's last hook ran before isGameLoaded and long before the play.
        EXPECT_EQ(game->completions, 1);
        EXPECT_FALSE(game->loadedAtCompletion);
        EXPECT_EQ(game->stateAtCompletion, GameState::PREPARING);
        EXPECT_GE(playingAt, loadedAt);
        // Strictly later than both: the play starts some time after the later of the two, not in
        // the same frame.
        EXPECT_GT(playingAt, std::max(introAt, musicAt));
        engine::Object::Destroy(game->gameObject());
        engine::Object::Destroy(music->gameObject());
        engine::Object::Destroy(level->gameObject());
        // The destroyed level controller must not be found as the current one when the next pass
        // builds its scene.
        LevelController::ins = nullptr;
        Frames(2);
    }
}

// A chart of `count` notes in the section format over `seconds`, at 120 beats a minute, the
// sections taking turns between the player and the opponent, every 25th note a half-second hold.
std::string GeneratedChart(int count, double seconds) {
    using nlohmann::json;
    // At 120 beats a minute a beat is 500 ms, so a section of four beats lasts 2000 ms. The first
    // note comes after one full section.
    const double bpm = 120.0, sectionMs = 4 * 60000.0 / bpm, firstMs = 2000.0;
    // The notes spread evenly between the first two seconds and the last three. For 2000 notes in
    // 105 s the gap is (105000 - 2000 - 3000) / 2000 = 50 ms, which is 40 notes a section.
    const double gapMs = (seconds * 1000.0 - firstMs - 3000.0) / count;
    json sections = json::array();
    for (int i = 0; i < count; ++i) {
        const double at = firstMs + i * gapMs;
        const auto section = static_cast<std::size_t>(at / sectionMs);
        // Missing sections are added up to the one needed, also those without notes: the first
        // note at 2000 ms belongs to section 1, so section 0 is created empty. Even sections are
        // the player's, by the size before the new one is added.
        while (sections.size() <= section)
            sections.push_back({{"bpm", bpm}, {"changeBPM", false}, {"gfSection", false},
                                {"mustHitSection", sections.size() % 2 == 0}, {"sectionBeats", 4},
                                {"sectionNotes", json::array()}});
        // The lanes start 0, 3, 2, 1 and so on; i / 7 shifts the pattern every seven notes so that
        // it isn't one fixed cycle. Notes 0, 25, 50 and so on last 500 ms, which makes 80 holds
        // among 2000 notes.
        sections[section]["sectionNotes"].push_back({at, (i * 3 + i / 7) % 4, i % 25 == 0 ? 500.0 : 0.0});
    }
    return json{{"song", {{"song", "Generated"}, {"bpm", bpm}, {"speed", 1.0}, {"needsVoices", false}, {"notes", sections}}}}
        .dump();
}

// Objects waiting in the pool plus those in play. Taking or returning one moves it between the two
// lists and leaves the sum alone, so a higher sum means the pool had to make a new object.
std::size_t Held(const SceneObjectPool& pool) { return pool.freeObjects().size() + pool.activeObjects().size(); }

TEST_F(PlaySceneTest, OnATwoThousandNoteChartThePoolsFilledAtLoadingNeverGrowDuringThePlay) {
    constexpr int kNotes = 2000;
    constexpr double kSeconds = 105.0;
    Build("drift", false);
    // The bot plays the notes, so the test needs no taps and the play isn't lost on the way to the
    // song's end.
    level->isBotPlay = true;
    const std::string chart = GeneratedChart(kNotes, kSeconds);
    // The chart is captured by reference, which works because it is a local of this test and lives
    // until the play is over.
    game->onMapReady = [&chart](MapData* map) {
        auto asset = std::make_shared<engine::TextAsset>();
        asset->name = "generated";
        asset->text = chart;
        map->noteDatas = {asset};
        // Headless, the mixer only counts the music's frames: silence at 8 kHz serves.
        map->musicInst = engine::AudioClip::Create("generated", static_cast<int>(kSeconds * 8000), 1, 8000);
        // The stage's own voice track belongs to another song, so it is removed along with the
        // music it went with.
        map->musicVoice = nullptr;
    };
    ASSERT_TRUE(LoadToTheEnd());
    ASSERT_TRUE(music->levelData);
    // Proves that the generated chart replaced the stage's own and that no note was dropped,
    // before any pool size is derived from it.
    ASSERT_EQ(static_cast<int>(music->levelData->boxesOriginal.size()), kNotes);

    // Each box pool is filled for the busiest stretch of the seconds a box is in play: from its
    // anchor until its top has passed the bottom line.
    const float onScreen = (std::fabs(game->defaulBoxPos[0]->position().y - game->bottomLinePosition.y) +
                            GameSettings::DEFAULT_BOX_SIZE) /
                           game->boxSpeed;
    // The count covers a window of onScreen seconds. As Build lays the scene out, a box travels
    // from 6.4 to -6.5, 12.9 units, plus its own size, and the box speed turns that into seconds.
    const int taps = music->GetMaxNoteByTag("", 0, onScreen);
    const int holds = music->GetMaxNoteByTag("", 1, onScreen);
    ASSERT_GT(taps, 1);
    // With no holds the second pool would be expected to be empty, and its checks would prove
    // little.
    ASSERT_GT(holds, 0);
    // The fills run one object a frame; the countdown leaves time for them.
    Frames(taps + 2);
    ASSERT_TRUE(game->boxSquarePool && game->boxSquareLongPool && game->textTouchEffPool);
    EXPECT_EQ(Held(*game->boxSquarePool), static_cast<std::size_t>(taps));
    EXPECT_EQ(Held(*game->boxSquareLongPool), static_cast<std::size_t>(holds));
    const std::size_t tapsAfterLoading = Held(*game->boxSquarePool);
    const std::size_t holdsAfterLoading = Held(*game->boxSquareLongPool);

    // The loop stops when the song ends. The ten seconds beyond the music's length leave room for
    // the countdown and the ending; past them the play counts as stuck.
    for (int frame = 0; frame < static_cast<int>((kSeconds + 10) * 60) && !game->songEnded; ++frame) Frames(1);
    ASSERT_TRUE(game->songEnded) << "the play did not reach the song's end";
    // The sections alternate, so about half of the 2000 notes are the player's. More than 500
    // judged notes shows that the pools were really used.
    EXPECT_GT(game->judgedNoteCount, kNotes / 4) << "the bot played the chart";
    // The sizes right after loading are the limit. A single box more than the busiest window
    // foresaw would have made the pool grow.
    EXPECT_LE(Held(*game->boxSquarePool), tapsAfterLoading);
    EXPECT_LE(Held(*game->boxSquareLongPool), holdsAfterLoading);
}

// ---------------------------------------------------------------- character routines

// A stage character: valid when its sprite is a direct child.
Character* Figure(const std::string& name, engine::Transform* parent, bool valid, const std::string& spriteName) {
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent, false);
    // The sprite's parent decides the format: for a valid figure it is the figure itself, for an
    // invalid one the extra "Body" object in between.
    GameObject* holder = go;
    if (!valid) {
        holder = GameObject::Create("Body");
        holder->transform()->SetParent(go->transform(), false);
    }
    GameObject* sprite = GameObject::Create(spriteName);
    sprite->transform()->SetParent(holder->transform(), false);
    sprite->AddComponent<engine::SpriteRenderer>();
    go->AddComponent<engine::Animator>();
    // The character component is added last, when its sprite and animator are already in place.
    return go->AddComponent<Character>();
}

// A packaged character: a figure whose sprite is a direct child, or (malformed) one level deeper.
std::string CharacterPrefab(const std::string& spriteName, bool valid) {
    const std::string sprite = R"({"name": ")" + spriteName + R"(", "components": [{"type": "SpriteRenderer"}]})";
    // The same two layouts as in Figure, written as text: the sprite directly among the children,
    // or wrapped in "Body" when the format is to be invalid.
    const std::string children = valid ? sprite : R"({"name": "Body", "children": [)" + sprite + "]}";
    return R"({"name": "Chosen", "components": [{"type": "Animator"}, {"type": "Character"}], "children": [)" +
           children + "]}";
}

// Runs the character loading routines against a stage with a player and an opponent of its own.
// The figures differ by the names of their sprites, so SpriteName tells whose figure fills a slot
// after a routine has run. Two packaged characters are written to a temporary directory: "rival"
// is well formed, "broken" is not.
class CharacterStepsTest : public GameLoadingTest {
protected:
    testsupport::TempDir assets;
    GameController* game = nullptr;
    MapData* stage = nullptr;

    void SetUp() override {
        GameLoadingTest::SetUp();
        app::RegisterAllTypes();
        std::filesystem::create_directories(assets / "chars");
        std::ofstream(assets / "chars/rival.prefab") << CharacterPrefab("RivalSprite", true);
        std::ofstream(assets / "chars/broken.prefab") << CharacterPrefab("BrokenSprite", false);
        // Switched after both files are written and the base set-up is done, so the characters are
        // looked up in the temporary directory.
        engine::Application::SetStreamingAssetsPath(assets.path());
        game = GameObject::Create("game")->AddComponent<GameController>();
        stage = GameObject::Create("stage")->AddComponent<MapData>();
        stage->myPlayer = Figure("player", stage->transform(), true, "StageHeroSprite");
        stage->opPlayer = Figure("opponent", stage->transform(), true, "StageRivalSprite");
        game->mapData = stage;
    }
    static void ChooseOpponent(const std::string& id) {
        // A choice lives in two places, the stored id and the selected-character resource. Both
        // are set, because the first says that a choice was made and the second says what to load.
        engine::PlayerPrefs::SetString(ProfileStore::OPPONENT_KEY, id);
        SelectedCharacterResource::Instance()->SetOpponent(
            SelectedCharacter(std::make_shared<CharacterResource>(id), CharacterRole::Opponent));
    }
    static void Run(engine::Routine routine) {
        // The routine is stepped to its end without frames. The limit of 100 steps turns a routine
        // that keeps waiting into failed checks instead of a hang.
        for (int step = 0; step < 100 && routine.MoveNext(); ++step) {
        }
    }
    static std::string SpriteName(const Character* c) {
        // An empty name for a figure without a sprite makes the comparison fail without a null
        // access.
        const auto* r = c->GetComponentInChildren<engine::SpriteRenderer>(true);
        return r ? r->gameObject()->name() : std::string();
    }
};

TEST_F(CharacterStepsTest, AChosenOpponentIsLoadedIntoTheStagesSlotForOnePlay) {
    ChooseOpponent("rival");
    // Null stands for no separate song stage: there is no other character to fall back on, just
    // the choice and the stage's own.
    Run(game->LoadOpponentCharacterRoutine(nullptr));
    EXPECT_EQ(SpriteName(stage->opPlayer.get()), "RivalSprite");
    EXPECT_TRUE(stage->opPlayer->gameObject()->activeSelf());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(ProfileStore::OPPONENT_KEY)) << "a chosen opponent serves one play";
}

TEST_F(CharacterStepsTest, AStageCharacterInAnInvalidFormatStaysShownAndNothingIsLoaded) {
    stage->opPlayer = Figure("oddOpponent", stage->transform(), false, "OddSprite");
    // Hidden first, so the check that the figure is active afterwards proves that the routine
    // showed it.
    stage->opPlayer->gameObject()->SetActive(false);
    ChooseOpponent("rival");
    engine::LogCapture log;
    Run(game->LoadOpponentCharacterRoutine(nullptr));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Character invalid format :: oddOpponent"));
    EXPECT_EQ(SpriteName(stage->opPlayer.get()), "OddSprite");
    EXPECT_TRUE(stage->opPlayer->gameObject()->activeSelf());
    // The stage's figure is checked before the choice is taken up, so the stored choice is left
    // for a later play.
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(ProfileStore::OPPONENT_KEY)) << "the choice was not used";
}

TEST_F(CharacterStepsTest, ALoadedCharacterInAnInvalidFormatLeavesTheStagesOwnShown) {
    ChooseOpponent("broken");
    engine::LogCapture log;
    Run(game->LoadOpponentCharacterRoutine(nullptr));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Character invalid format"));
    // The stage's own figure must still be in the slot: the loaded one is checked before it
    // replaces anything, or the stage would lose its opponent.
    EXPECT_EQ(SpriteName(stage->opPlayer.get()), "StageRivalSprite");
    EXPECT_TRUE(stage->opPlayer->gameObject()->activeSelf());
}

TEST_F(CharacterStepsTest, WithoutAChoiceTheSongsOwnCharacterMovesOntoAChosenStage) {
    MapData* songStage = GameObject::Create("songStage")->AddComponent<MapData>();
    songStage->myPlayer = Figure("songPlayer", songStage->transform(), true, "SongHeroSprite");
    // Taken before the routine runs, to see afterwards whether the source object still exists.
    engine::Ref<Character> source(songStage->myPlayer.get());
    // A stored choice would come before the song's own character, so the case needs none to be in
    // use.
    ASSERT_FALSE(StoreRegistry::Instance->GetProfileStore()->IsCustomCharacterInUse());
    Run(game->LoadPlayerCharacterRoutine(songStage));
    EXPECT_EQ(SpriteName(stage->myPlayer.get()), "SongHeroSprite");
    EXPECT_TRUE(stage->myPlayer->gameObject()->activeSelf());
    Frames(1);
    EXPECT_FALSE(source) << "the source object is destroyed";

    // A song's own character in an invalid format is not moved.
    MapData* other = GameObject::Create("otherSongStage")->AddComponent<MapData>();
    // Here the fault is in the source and not in the slot. The stage's opponent must stay as it
    // was.
    other->opPlayer = Figure("songOpponent", other->transform(), false, "SongRivalSprite");
    Run(game->LoadOpponentCharacterRoutine(other));
    EXPECT_EQ(SpriteName(stage->opPlayer.get()), "StageRivalSprite");
}

TEST_F(CharacterStepsTest, AStageThatKeepsItsCharactersIgnoresTheChoice) {
    stage->isAllowChangeCharacter = false;
    // The choice is made in full, so it is the stage's flag alone that keeps the rival out.
    ChooseOpponent("rival");
    Run(game->LoadOpponentCharacterRoutine(nullptr));
    EXPECT_EQ(SpriteName(stage->opPlayer.get()), "StageRivalSprite");
    EXPECT_TRUE(stage->opPlayer->gameObject()->activeSelf());
}

TEST_F(CharacterStepsTest, TheLoadWithoutAPartnerSlotEndsAtOnce) {
    // A partner is chosen, but the stage has no partner figure to replace. The first step must
    // already end the routine, without waiting for a load.
    engine::PlayerPrefs::SetString(ProfileStore::PARTNER_KEY, "rival");
    engine::Routine routine = game->LoadPartnerCharacterRoutine(nullptr);
    EXPECT_FALSE(routine.MoveNext());
}

}  // namespace
