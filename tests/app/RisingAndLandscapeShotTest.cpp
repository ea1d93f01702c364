// The rising-note and the landscape game scenes as the window draws them: in the rising scene a
// player tile rises below the upper tap area in its lane colour; the landscape scene fills a
// 960 x 540 window with the two tap areas side by side on one line, the player's tiles falling
// over the player's area.
#include <gtest/gtest.h>

#include <string>

#include "app/GameScenesFixture.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"
#include "frame/scenes/SceneController.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/notes/BoxBase.h"
#include "gameplay/notes/TapAreaController.h"
#include "modes/landscape/LandscapeGameController.h"
#include "songs/LevelController.h"
#include "support/WindowShot.h"

namespace {

using engine::Color32;

// The packaged tiles' lane colours, left to right.
constexpr Color32 kLaneColours[4] = {{194, 75, 153, 255}, {0, 255, 255, 255}, {18, 250, 5, 255}, {249, 57, 63, 255}};
constexpr int kShotFrames = 2;

class RisingAndLandscapeShotTest : public scenetest::GameScenesTest {
protected:
    void TearDown() override {
        engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait);
        engine::Screen::SetSize(540, 960);
        GameScenesTest::TearDown();
    }
    GameController* OpenPlay(GameMode mode, const std::string& scene) {
        auto* level = engine::GameObject::Create("LevelController")->AddComponent<LevelController>();
        level->PrepareStartGame(mode, "sunrise", false);
        SceneController::SetScreenOrientation(scene);
        engine::SceneManager::LoadScene(scene);
        Frames(2);
        GameController* game = GameController::THIS.get();
        if (!game) return nullptr;
        for (int frame = 0; frame < 240 && !game->isGameLoaded; ++frame) Frames(1);
        return game->isGameLoaded ? game : nullptr;
    }
    // Runs until a short player tile not yet touched lies between the heights (at most 20 s).
    BoxBase* WaitForTile(GameController& game, float low, float high) {
        for (int i = 0; i < 20 * 60; ++i) {
            for (BoxBase* box : game.BoxesInPools())
                if (!box->isOpponent && !box->isTouched && !box->IsLongNote()) {
                    const float y = box->transform()->position().y;
                    if (low <= y && y <= high) return box;
                }
            Frames(1);
        }
        return nullptr;
    }
    // The pixel at a world point through the scene's main camera (the picture's rows run down).
    static Color32 AtWorld(const engine::Texture2D& picture, const GameController& game, engine::Vector3 p) {
        const engine::Vector3 s = game.mainCamera->WorldToScreenPoint(p);
        return picture.GetPixel(static_cast<int>(s.x), picture.height() - 1 - static_cast<int>(s.y));
    }
    static bool Near(Color32 p, Color32 c, int tolerance = 16) {
        return std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance && std::abs(p.b - c.b) <= tolerance;
    }
};

TEST_F(RisingAndLandscapeShotTest, ARisingTileIsDrawnInItsLaneColourBelowTheUpperTapArea) {
    GameController* game = OpenPlay(GameMode::FreePlayNoteUp, SceneController::SCENE_GAME_NOTE_UP());
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->isNoteDownToUp);
    ASSERT_NE(game->tTapArea2.get(), nullptr);
    const float line = game->GetPerfectAreaPosition(true).y;
    EXPECT_NEAR(line, 3.8f, 1e-4) << "the perfect line is the upper tap area";
    BoxBase* box = WaitForTile(*game, -1.0f, 1.5f);
    ASSERT_NE(box, nullptr) << "a player tile rises into the middle of the screen";
    const engine::Vector3 at = box->transform()->position();
    const int lane = box->lane;
    // Where it will be when the window draws its last frame.
    const float rise = game->boxSpeed * kShotFrames / 60.0f;

    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(testsupport::ShootWindow(dataDir() + "/rising.png", kShotFrames, picture));
    const Color32 tile = AtWorld(picture, *game, {at.x, at.y + rise, 0});
    EXPECT_TRUE(Near(tile, kLaneColours[lane])) << "lane " << lane << ": " << int(tile.r) << "," << int(tile.g) << ","
                                                << int(tile.b);
    // One tile height below it, the lane shows no tile of that colour: the tile rises, its body
    // does not trail down to the lower tap area.
    const Color32 under = AtWorld(picture, *game, {at.x, at.y + rise - 1.2f, 0});
    EXPECT_FALSE(Near(under, kLaneColours[lane]));
}

TEST_F(RisingAndLandscapeShotTest, TheLandscapeSceneShowsBothAreasOnOneLineAcrossTheWideWindow) {
    engine::Screen::SetSize(960, 540);
    GameController* base = OpenPlay(GameMode::FreePlayLandscape, SceneController::SCENE_GAME_LANDSCAPE());
    auto* game = dynamic_cast<LandscapeGameController*>(base);
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->tTapArea2.get(), nullptr);
    EXPECT_NEAR(game->mainCamera->orthographicSize, 5.0f, 1e-4) << "a 16:9 screen keeps the size";
    EXPECT_NEAR(game->tTapArea->position().y, -2.7f, 1e-4);
    EXPECT_NEAR(game->tTapArea2->position().y, -2.7f, 1e-4) << "one tap line for both areas";
    ASSERT_EQ(game->defaulBoxPos.size(), 4u);
    ASSERT_EQ(game->defaultBoxPos2.size(), 4u);
    EXPECT_LT(game->defaulBoxPos[3]->position().x, game->defaultBoxPos2[0]->position().x) << "side by side";
    // The other player's area is drawn half transparent, its lanes over its own anchors.
    ASSERT_NE(game->tapAreaController2.get(), nullptr);
    const auto& otherLanes = game->tapAreaController2->sNotesLayer1;
    ASSERT_EQ(otherLanes.size(), 4u);
    for (std::size_t lane = 0; lane < 4; ++lane) {
        EXPECT_FLOAT_EQ(otherLanes[lane]->color.a, LandscapeGameController::OTHER_AREA_ALPHA);
        EXPECT_NEAR(otherLanes[lane]->transform()->position().x, game->defaultBoxPos2[lane]->position().x, 1e-4);
    }
    BoxBase* box = WaitForTile(*game, -1.0f, 2.5f);
    ASSERT_NE(box, nullptr);
    const engine::Vector3 at = box->transform()->position();
    EXPECT_NEAR(at.x, game->defaulBoxPos[static_cast<std::size_t>(box->lane)]->position().x, 1e-4)
        << "the player's tile falls over the player's area";
    const float fall = game->boxSpeed * kShotFrames / 60.0f;

    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(testsupport::ShootWindow(dataDir() + "/landscape.png", kShotFrames, picture, 960, 540));
    const Color32 tile = AtWorld(picture, *game, {at.x, at.y - fall, 0});
    EXPECT_TRUE(Near(tile, kLaneColours[box->lane]))
        << "lane " << box->lane << ": " << int(tile.r) << "," << int(tile.g) << "," << int(tile.b);
    // The same place over the other area shows no player tile of that lane.
    const float otherX = game->defaultBoxPos2[static_cast<std::size_t>(box->lane)]->position().x;
    EXPECT_FALSE(Near(AtWorld(picture, *game, {otherX, at.y - fall, 0}), kLaneColours[box->lane]));
}

}  // namespace
