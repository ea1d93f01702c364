// The food mode as the window draws it on a virtual display: the table with its six covered
// plates, and the run's result scene with the plates eaten against the best and the score.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UI.h"
#include "frame/scenes/SceneController.h"
#include "frame/stores/PlayerProgressStore.h"
#include "gameplay/DataTransaction.h"
#include "modes/food/FoodGameController.h"
#include "modes/food/RiloGameResultFood.h"
#include "songs/LevelController.h"
#include "songs/Song.h"
#include "songs/SongData.h"
#include "support/WindowShot.h"

namespace {

using engine::Color32;
using engine::GameObject;

// Loads the real food scenes over a hand-made level with a single song and checks them by their
// objects and by the colours in a window shot. Level() and the stored figures have to be in place
// before LoadScene. Each test then runs frames until the scene's controller or panel reports that
// it is ready, and only then takes the picture.
class FoodTableShotTest : public testsupport::WindowShotTest {
protected:
    LevelController* Level() {
        app::RegisterAll();
        auto* level = GameObject::Create("LevelController")->AddComponent<LevelController>();
        auto song = std::make_shared<Song>();
        song->id = "sunrise";
        song->songName = "Sunrise";
        song->unlock = true;
        level->songData = std::make_shared<SongData>();
        level->songData->listSong = {song};
        level->listSong = {song};
        // A position in the one-element lists above, not the song's own id, which is the string
        // "sunrise".
        level->currentSongId = 0;
        level->gameMode = GameMode::Food;
        return level;
    }
};

TEST_F(FoodTableShotTest, TheTableShowsSixCoveredPlates) {
    Level();
    // The fixture's camera goes before the scene loads; positions are later projected with the
    // scene's own mainCamera.
    engine::Object::Destroy(camera->gameObject());
    engine::SceneManager::LoadScene("GameFood");
    FoodGameController* game = nullptr;
    // The controller is fetched anew after each frame, since it may not exist yet, and the cast
    // gives null for another kind of controller. After 120 frames the loop gives up and the
    // assertions below say which step was missed.
    for (int i = 0; i < 120 && !(game && game->isAnimationDone); ++i) {
        Frames(1);
        game = dynamic_cast<FoodGameController*>(GameController::THIS.get());
    }
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->isAnimationDone) << "the table never unlocked its plates";
    ASSERT_EQ(game->disks.size(), 6u);
    ASSERT_FALSE(game->listFoodDefault.empty()) << "the packaged foods are missing";

    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(testsupport::ShootWindow(dataDir() + "/food-table.png", 3, picture));
    engine::Camera* main = game->mainCamera.get();
    ASSERT_NE(main, nullptr);
    // Each plate: the cover's grey-blue fills its middle, the plate's white shows around it.
    for (const auto& ref : game->disks) {
        Disk* disk = ref.get();
        ASSERT_NE(disk, nullptr);
        SCOPED_TRACE(disk->gameObject()->name());
        EXPECT_TRUE(disk->canOpen());
        const engine::Vector3 at = main->WorldToScreenPoint(disk->transform()->position());
        const engine::Rect middle{at.x - 15, at.y - 15, 30, 30};
        // The square is 30 by 30, or 900 pixels, so up to 99 of them may differ from the cover's
        // colour.
        EXPECT_GT(Count(picture, middle, Color32{196, 202, 212, 255}, 14), 800);
        // The plate's rim shows around the cover (the plate is 1.3 units across, the cover 1.18).
        const float unit = 960.0f / (2 * main->orthographicSize);
        // The orthographic size is half the view's height, so unit is the pixels per world unit in
        // a 960 pixel high window; a size of 5 would give 96. The strip runs from 0.65 to 0.60
        // units left of the centre: inside the plate's edge at 0.65 and just outside the cover's
        // at 0.59. The right strip mirrors it.
        const engine::Rect left{at.x - 0.65f * unit, at.y - 3, 0.05f * unit, 6};
        const engine::Rect right{at.x + 0.6f * unit, at.y - 3, 0.05f * unit, 6};
        EXPECT_GT(Count(picture, left, Color32{200, 196, 188, 255}, 14), 3) << "the plate's rim, left";
        EXPECT_GT(Count(picture, right, Color32{200, 196, 188, 255}, 14), 3) << "the plate's rim, right";
    }
}

TEST_F(FoodTableShotTest, TheResultCountsThePlatesAgainstTheBestWithReplayAndHome) {
    LevelController* level = Level();
    // No high score is stored for this run, so the expected text below shows 1,234 both as the
    // score and as the high score.
    level->currentScore = 1234;
    // A best of 5 against the 3 plates of this run: the panel must show both numbers and leave the
    // stored best alone.
    PlayerProgressStore::UpdateHighScore(GameMode::Food, "disk", 5);
    DataTransaction& data = *DataTransaction::Instance();
    data.totalDisk = 3;
    data.gameResult = PlayOutcome::WIN;
    data.matchRecorder = std::make_shared<PlayResult>();
    engine::Object::Destroy(camera->gameObject());
    engine::SceneManager::LoadScene(SceneController::SCENE_FOOD_GAME_RESULT());
    RiloGameResultFood* panel = nullptr;
    // The panel is looked up again after each frame until it exists and reports itself shown, for
    // at most 600 frames.
    for (int i = 0; i < 600 && !(panel && panel->isShown); ++i) {
        Frames(1);
        panel = engine::FindObjectOfType<RiloGameResultFood>(true);
    }
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isShown);
    EXPECT_EQ(panel->txtResult->text,
              "\nDisk:3 - <color=#FBEF73>Best : 5</color>\nScore:1,234 - <color=#FBEF73>High score: 1,234</color>");
    EXPECT_EQ(PlayerProgressStore::GetHighScore(GameMode::Food, "disk"), 5) << "3 does not beat 5";

    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(testsupport::ShootWindow(dataDir() + "/food-result.png", 3, picture));
    const engine::Rect summary = RectOf(panel->txtResult.get());
    EXPECT_GT(Count(picture, summary, Light), 150);
    // The text's colour tag FBEF73 in bytes: FB is 251, EF is 239 and 73 is 115.
    EXPECT_GT(Count(picture, summary, Color32{251, 239, 115, 255}, 16), 50) << "the bests in yellow";
    for (GameObject* button : {panel->btnHome.get(), panel->btnReplay.get()}) {
        ASSERT_NE(button, nullptr);
        SCOPED_TRACE(button->name());
        EXPECT_TRUE(button->activeInHierarchy());
        EXPECT_GT(Count(picture, RectOf(button), Light), 20) << "its label";
    }
    // Even with a winning outcome the food result offers no next song and no unlocking.
    for (GameObject* hidden : {panel->btnNext.get(), panel->btnUnlockAndNext.get(), panel->btnUnlockAndReplay.get()})
        EXPECT_FALSE(hidden->activeInHierarchy()) << hidden->name();
}

}  // namespace
