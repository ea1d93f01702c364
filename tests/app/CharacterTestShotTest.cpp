// The character test simulator as the window draws it on a virtual display: the play waiting
// at its first note, the tile standing on the perfect line, and the test character (the red
// figure of the voiced test character) in the stage's player place on the right.
#include <gtest/gtest.h>

#include "app/GameRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"
#include "gameplay/notes/BoxBase.h"
#include "gameplay/stage/MapData.h"
#include "modes/chartest/CharacterTestSimulatorGameController.h"
#include "songs/LevelController.h"
#include "songs/SongData.h"
#include "support/WindowShot.h"

namespace {

using engine::Color32;

class CharacterTestShotTest : public testsupport::WindowShotTest {};

TEST_F(CharacterTestShotTest, TheSimulatorWaitsWithItsNoteOnTheLine) {
    app::RegisterAll();
    auto* level = engine::GameObject::Create("LevelController")->AddComponent<LevelController>();
    level->songDataCharacterTest = SongData::LoadResource(SongData::CharacterTestResource);
    level->currentCharacterIndex = 0;
    level->PrepareStartGame(GameMode::CharacterTest, "chartest", false);
    engine::Object::Destroy(camera->gameObject());
    engine::SceneManager::LoadScene(SceneController::SCENE_GAME_CHARACTER_TEST());
    CharacterTestSimulatorGameController* game = nullptr;
    for (int i = 0; i < 900 && !(game && game->gameState == GameState::PAUSE_TUTORIAL); ++i) {
        Frames(1);
        game = dynamic_cast<CharacterTestSimulatorGameController*>(GameController::THIS.get());
    }
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->gameState, GameState::PAUSE_TUTORIAL) << "the play never waited at a note";
    const std::vector<BoxBase*> waiting = game->FindBoxesAtPoint(false, false, -1);
    ASSERT_FALSE(waiting.empty());
    const BoxBase* tile = waiting.front();
    ASSERT_EQ(tile->lane, 0) << "the packaged chart opens on lane 0";

    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(testsupport::ShootWindow(dataDir() + "/character-test-waiting.png", 3, picture));
    engine::Camera* main = game->mainCamera.get();
    ASSERT_NE(main, nullptr);
    const float unit = 960.0f / (2 * main->orthographicSize);
    // The tile's face (lane 0's colour) fills its middle, on the line; the tap button there is
    // only a rim, and half a tile above it nothing of that colour shows.
    const Color32 lane0{194, 75, 153, 255};
    const engine::Vector3 at = main->WorldToScreenPoint(tile->transform()->position());
    const engine::Vector3 line = main->WorldToScreenPoint(game->GetPerfectAreaPosition(false));
    EXPECT_LE(line.y - at.y, 0.2f * unit + 1) << "within 0.2 units above the line";
    EXPECT_GT(Count(picture, {at.x - 10, at.y - 10, 20, 20}, lane0, 20), 250);
    EXPECT_LT(Count(picture, {at.x - 10, at.y - 10 - 0.8f * unit, 20, 20}, lane0, 20), 20);
    // The test character stands in the player's place: its red body, right of the middle.
    const MapData* map = game->mapData.get();
    ASSERT_TRUE(map && map->myPlayer);
    const engine::SpriteRenderer* figure = map->myPlayer->GetComponentInChildren<engine::SpriteRenderer>(true);
    ASSERT_NE(figure, nullptr);
    const engine::Vector3 body = main->WorldToScreenPoint(figure->transform()->position());
    EXPECT_GT(body.x, 270.0f);
    const Color32 red{214, 60, 72, 255}, blue{64, 132, 230, 255};
    EXPECT_GT(Count(picture, {body.x - 12, body.y - 8, 24, 24}, red, 24), 150) << "the voiced test character";
    EXPECT_LT(Count(picture, {body.x - 12, body.y - 8, 24, 24}, blue, 24), 20) << "not the stage's own hero";
}

}  // namespace
