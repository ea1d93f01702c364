// The shooting mode played through: the bot shooting every box through the sight, a touch file
// dragging the sight judged alike at any frame rate, and the window's picture of a play with its
// gun.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameScenesFixture.h"
#include "app/HeadlessPlay.h"
#include "app/TouchScript.h"
#include "engine/audio/Mixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"
#include "frame/core/GameSettings.h"
#include "frame/scenes/SceneController.h"
#include "gameplay/controller/GameController.h"
#include "modes/shooting/GunController.h"
#include "modes/shooting/SelectGunController.h"
#include "modes/shooting/ShottingGameController.h"
#include "songs/LevelController.h"
#include "support/EngineFixture.h"
#include "support/WindowShot.h"

namespace {

// Covers whole headless plays: a test fills in an options struct, lets RunHeadlessPlay do the play
// and reads the outcome from the JSON report alone.
class ShootingPlayTest : public testsupport::EngineTest {
protected:
    // The mixer, the settings and the static LevelController pointer are shared by all tests in
    // the process, so each test starts by putting them back.
    void SetUp() override {
        EngineTest::SetUp();
        engine::Mixer::Get().Reset();
        GameSettings::ResetToDefaults();
        LevelController::ins = nullptr;
    }
    // The pointer is cleared after the base teardown, so the next test finds null whatever that
    // teardown did with it.
    void TearDown() override {
        EngineTest::TearDown();
        LevelController::ins = nullptr;
    }
    // The next run starts as the program does: an empty world.
    static void ResetWorld() {
        // Unlike SetUp, this doesn't call GameSettings::ResetToDefaults itself; a test that
        // changed a setting between runs would have to reset it too.
        engine::World::Get().Reset();
        engine::Mixer::Get().Reset();
        LevelController::ins = nullptr;
    }
    // The song and mode both tests share; the caller adds what plays it, either the bot or a touch
    // script.
    static app::HeadlessPlayOptions Shooting() {
        app::HeadlessPlayOptions options;
        options.songId = "sunrise";
        options.mode = "FreePlayShottingGame";
        return options;
    }
};

TEST_F(ShootingPlayTest, TheBotShootsEveryBoxPerfectlyThroughTheSight) {
    app::HeadlessPlayOptions options = Shooting();
    options.bot = true;
    const nlohmann::json j = app::RunHeadlessPlay(options).ToJson();
    // A failed run stops here with its whole report printed; at() throws on an absent key, which
    // would say much less.
    ASSERT_EQ(j.at("exitCode"), 0) << j.dump(2);
    EXPECT_EQ(j.at("scene"), "ShottingGame");
    EXPECT_EQ(j.at("outcome"), "WIN");
    // Without this floor the equality below would also hold for a song with no boxes, 0 against 0.
    EXPECT_GT(j.at("playerBoxes").get<int>(), 10);
    EXPECT_EQ(j.at("perfect"), j.at("playerBoxes"));
    EXPECT_EQ(j.at("miss"), 0);
    ASSERT_TRUE(j.contains("shooting"));
    // Equality catches both a wasted shot and a box that took two.
    EXPECT_EQ(j.at("shooting").at("shots"), j.at("playerBoxes")) << "one shot a box";
    EXPECT_EQ(j.at("shooting").at("gun"), GameSettings::DEFAULT_GUN_ID);
}

TEST_F(ShootingPlayTest, ADraggedSightIsJudgedAlikeAtEveryFrameRate) {
    // Finger down at the middle, then the sight swept across the lanes every quarter second.
    std::ostringstream text;
    text << "0.3 0 down 0,-2.2\n";
    // Lane positions 0.75 apart, there and back, so the cycle joins up: 0.5 s gives -1.125, 0.75 s
    // gives -0.375, 1.75 s gives -0.375 again and 2.0 s starts over at -1.125.
    const double xs[] = {-1.125, -0.375, 0.375, 1.125, 0.375, -0.375};
    int i = 0;
    double t = 0.5;
    // 0.25 is exact in binary, so t reaches 28.0 without drift: 110 moves, the last at 27.75, and
    // the finger lifts at 28. t is declared outside the loop for that last line.
    for (; t < 28.0; t += 0.25, ++i) text << t << " 0 move " << xs[i % 6] << ",-2.2\n";
    text << t << " 0 up 0,-2.2\n";
    // Parsed once and given to all three runs, so the frame rate is the only input that differs.
    const app::TouchScript script = app::TouchScript::Parse(text.str(), "sweep.txt");
    ASSERT_TRUE(script.ok()) << script.error();
    nlohmann::json runs[3];
    const double rates[] = {30, 60, 240};
    for (int r = 0; r < 3; ++r) {
        app::HeadlessPlayOptions options = Shooting();
        options.touches = script;
        options.framesPerSecond = rates[r];
        runs[r] = app::RunHeadlessPlay(options).ToJson();
        // The report is already held as JSON, so the world can go. Resetting before the assertion
        // matters, since a failed ASSERT returns at once and would skip it.
        ResetWorld();
        ASSERT_EQ(runs[r].at("exitCode"), 0) << runs[r].dump(2);
    }
    // The sweep must both hit and miss; runs that all did nothing, or all hit everything, would
    // agree without testing the timing.
    EXPECT_GT(runs[0].at("shooting").at("shots").get<int>(), 0) << "the sweep shot some boxes";
    EXPECT_GT(runs[0].at("miss").get<int>(), 0) << "and missed others";
    // Each faster run is compared exactly with the 30 fps one, with no tolerance: at 240 fps eight
    // frames cover the time of one there.
    for (int r = 1; r < 3; ++r) {
        EXPECT_EQ(runs[r].at("notes"), runs[0].at("notes")) << rates[r] << " fps";
        EXPECT_EQ(runs[r].at("score"), runs[0].at("score")) << rates[r] << " fps";
        EXPECT_EQ(runs[r].at("shooting"), runs[0].at("shooting")) << rates[r] << " fps";
    }
}

class ShootingShotTest : public scenetest::GameScenesTest {};

TEST_F(ShootingShotTest, ThePlayShowsItsGunAtTheTapLine) {
    auto* level = engine::GameObject::Create("LevelController")->AddComponent<LevelController>();
    level->PrepareStartGame(GameMode::FreePlayShottingGame, "sunrise", false);
    engine::SceneManager::LoadScene(SceneController::SCENE_GAME_SHOTTING_GAME());
    Frames(2);
    // The cast gives null for any other controller, so the next assertion also proves that the
    // right kind is running.
    auto* game = dynamic_cast<ShottingGameController*>(GameController::THIS.get());
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(FinishLoading(*game));
    // Waits at most 600 frames; the assertion after it tells a timeout from a start.
    for (int i = 0; i < 600 && !game->isPlaying(); ++i) Frames(1);
    ASSERT_TRUE(game->isPlaying());
    GunController* gun = game->gun.get();
    ASSERT_NE(gun, nullptr);
    ASSERT_TRUE(gun->gameObject()->activeInHierarchy()) << "the gun shows once the play runs";
    EXPECT_EQ(game->gameState, GameState::PLAYING);
    // One tap line: the pulsing copy at the shooting line, the scene's own one hidden.
    ASSERT_TRUE(game->tTapArea);
    EXPECT_NE(game->tTapArea->gameObject(), game->gDefaultTapArea.get());
    EXPECT_TRUE(game->tTapArea->gameObject()->activeInHierarchy());
    EXPECT_FALSE(game->gDefaultTapArea->activeSelf());
    EXPECT_FLOAT_EQ(game->tTapArea->localPosition().y, game->tapAreaPositionY);
    // The sight to the left lanes, so that it is not hidden by the barrel.
    gun->PlaceSightAtWorldX(-1.5f);
    const engine::Vector3 sight = game->mainCamera->WorldToScreenPoint(gun->gunSightTrans->position());
    const engine::Vector3 barrel = game->mainCamera->WorldToScreenPoint(gun->gunTrans->position());

    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(testsupport::ShootWindow(dataDir() + "/shooting.png", 3, picture));
    // The packaged first gun is drawn in red: its sight ring around the sight, its barrel below.
    const auto red = [](engine::Color32 p) { return p.r > 200 && p.g < 130 && p.b < 120; };
    // Counts red pixels in a square of 2 * half + 1 a side: half 20 looks at 41 x 41 = 1681
    // pixels. Screen y and picture rows run in opposite directions, so y 0 reads row height - 1.
    // Points beyond the picture's edge are skipped, which lowers the count instead of reading
    // outside.
    auto countAround = [&](engine::Vector3 at, int half) {
        int n = 0;
        for (int y = static_cast<int>(at.y) - half; y <= static_cast<int>(at.y) + half; ++y)
            for (int x = static_cast<int>(at.x) - half; x <= static_cast<int>(at.x) + half; ++x)
                if (x >= 0 && y >= 0 && x < picture.width() && y < picture.height() &&
                    red(picture.GetPixel(x, picture.height() - 1 - y)))
                    ++n;
        return n;
    };
    EXPECT_GT(countAround(sight, 50), 200) << "the sight ring at " << sight.x << "," << sight.y;
    EXPECT_GT(countAround(barrel, 20), 300) << "the barrel at " << barrel.x << "," << barrel.y;
    // The control for the two counts above: it shows that the red test isn't met by the background
    // as well.
    EXPECT_LT(countAround({sight.x + 270, sight.y, 0}, 50), 50) << "nothing red across the screen";
}

TEST_F(ShootingShotTest, TheGunWaitsForTheStagesStartAnimation) {
    // The pulse stage opens with a 1.5 s animation.
    auto* level = engine::GameObject::Create("LevelController")->AddComponent<LevelController>();
    level->PrepareStartGame(GameMode::FreePlayShottingGame, "pulse", false);
    engine::SceneManager::LoadScene(SceneController::SCENE_GAME_SHOTTING_GAME());
    Frames(2);
    auto* game = dynamic_cast<ShottingGameController*>(GameController::THIS.get());
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(FinishLoading(*game));
    // A stage without start animations would make the checks below meaningless.
    ASSERT_FALSE(game->startAnimations.empty());
    Frames(3);
    ASSERT_TRUE(game->gun);
    ASSERT_FALSE(game->isAnimationDone);
    EXPECT_FALSE(game->gun->gameObject()->activeSelf()) << "hidden while the animation plays";
    int shownEarly = 0;
    for (int i = 0; i < 600 && !game->isAnimationDone; ++i) {
        Frames(1);
        // The flag is read again after the frame, because the animation may end in that very
        // frame, and a gun shown then isn't early.
        if (!game->isAnimationDone && game->gun->gameObject()->activeSelf()) ++shownEarly;
    }
    ASSERT_TRUE(game->isAnimationDone);
    EXPECT_EQ(shownEarly, 0) << "frames of the animation with the gun shown";
    // The HUD's end of the start animations (after the count-down) shows it.
    for (int i = 0; i < 600 && !game->gun->gameObject()->activeSelf(); ++i) Frames(1);
    EXPECT_TRUE(game->gun->gameObject()->activeSelf()) << "shown once the animation has ended";
}

class ShootingSongListTest : public scenetest::GameScenesTest {
protected:
    // The mode is set before the scene loads. Tests go on using the returned controller after
    // later scene changes, so it has to outlive them.
    LevelController* OpenSongList() {
        auto* level = engine::GameObject::Create("LevelController")->AddComponent<LevelController>();
        level->SetGameMode(GameMode::FreePlayShottingGame);
        engine::SceneManager::LoadScene(SceneController::SCENE_LEVEL_SELECT_SHOTTING_GAME());
        Frames(2);
        return level;
    }
    // The condition is tried before each frame and once more at the end, so one already true costs
    // no frame and one met on the last frame still counts. It can be called again after returning
    // true, so it should have no side effects.
    template <class Done>
    bool RunUntil(Done done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) Frames(1);
        return done();
    }
    static std::string Active() { return engine::SceneManager::GetActiveScene().name; }
};

TEST_F(ShootingSongListTest, ARowStartsItsSongInTheShootingMode) {
    LevelController* level = OpenSongList();
    ASSERT_EQ(Active(), SceneController::SCENE_LEVEL_SELECT_SHOTTING_GAME());
    // The second song is read below, so a list of one must stop here.
    ASSERT_GE(level->listSong.size(), 2u);
    for (std::size_t i = 0; i < level->listSong.size(); ++i)
        EXPECT_NE(FindButton("Song" + std::to_string(i)), nullptr) << "a row per song";
    // Rows count from zero: with two songs, Song0 and Song1 exist and Song2 must not.
    EXPECT_EQ(FindButton("Song" + std::to_string(level->listSong.size())), nullptr);
    // Copied before the click, so the comparison doesn't depend on the list staying as it is.
    // Taking the second row also catches a list that starts the first song whatever is clicked.
    const std::string second = level->listSong[1]->id;
    Click("Song1");
    ASSERT_TRUE(RunUntil([] { return Active() == SceneController::SCENE_GAME_SHOTTING_GAME(); }, 120));
    Frames(2);
    EXPECT_EQ(level->gameMode, GameMode::FreePlayShottingGame);
    ASSERT_NE(level->GetCurrentSong(), nullptr);
    EXPECT_EQ(level->GetCurrentSong()->id, second);
    EXPECT_NE(dynamic_cast<ShottingGameController*>(GameController::THIS.get()), nullptr);
}

TEST_F(ShootingSongListTest, GunsOpensTheChooserOnTheCurrentGunAndBackLeavesForModeSelect) {
    OpenSongList();
    // The chooser starts inactive, so the search has to include inactive objects, which the true
    // asks for.
    auto* chooser = engine::FindObjectOfType<SelectGunController>(true);
    ASSERT_NE(chooser, nullptr);
    EXPECT_FALSE(chooser->gameObject()->activeInHierarchy());
    Click("GunsButton");
    EXPECT_TRUE(chooser->gameObject()->activeInHierarchy());
    ASSERT_EQ(chooser->gunCount, 2) << "the packaged gun list";
    ASSERT_NE(chooser->ShownGun(), nullptr);
    EXPECT_EQ(chooser->ShownGun()->name(), GameSettings::DEFAULT_GUN_ID);
    Click("NextGun");
    EXPECT_EQ(chooser->ShownGun()->name(), "gun-2");
    Click("CloseGuns");
    EXPECT_FALSE(chooser->gameObject()->activeInHierarchy());
    Click("BackButton");
    EXPECT_TRUE(RunUntil([] { return Active() == SceneController::SCENE_MODE_SELECT(); }, 120));
}

TEST_F(ShootingSongListTest, WithNoSongsTheListGoesBackToModeSelect) {
    auto* level = engine::GameObject::Create("LevelController")->AddComponent<LevelController>();
    level->SetGameMode(GameMode::FreePlayShottingGame);
    // Emptied after SetGameMode, so nothing that call may have listed remains, and before the
    // load. OpenSongList can't be used here, as it loads the scene before it returns.
    level->listSong.clear();
    engine::SceneManager::LoadScene(SceneController::SCENE_LEVEL_SELECT_SHOTTING_GAME());
    EXPECT_TRUE(RunUntil([] { return Active() == SceneController::SCENE_MODE_SELECT(); }, 120));
}

}  // namespace
