// Tiles copied from the packaged templates as the window draws them, on a virtual display.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "engine/render/Texture.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/notes/BoxBase.h"
#include "support/WindowShot.h"

namespace {

using engine::Color32;
using engine::GameObject;
using engine::Vector3;

constexpr int kWidth = 540, kHeight = 960;
constexpr float kPixelsPerUnit = kHeight / 10.0f;  // orthographic size 5

class TileScreenShotTest : public testsupport::WindowShotTest {
protected:
    GameController* game = nullptr;

    void SetUp() override {
        WindowShotTest::SetUp();
        camera->orthographicSize = 5;
        camera->backgroundColor = engine::Color{0, 0, 0, 1};
        GameObject* holder = GameObject::Create("game");
        holder->SetActive(false);
        game = holder->AddComponent<GameController>();
        game->boxsContainer = GameObject::Create("boxes");
    }

    BoxBase* Place(const std::string& resource, int lane, bool opponent, Vector3 at, float size) {
        const std::shared_ptr<engine::Prefab> prefab = engine::Resources::TryLoad<engine::Prefab>(resource);
        if (!prefab) return nullptr;
        GameObject* made = engine::Instantiate(*prefab);
        BoxBase* box = made ? made->GetComponent<BoxBase>() : nullptr;
        if (!box) return nullptr;
        box->SetInfo(game);
        box->initBox(1, 0.0f, at, lane, 0, opponent, true, "", 1.0f, lane, 60);
        box->setScaleBox(size);
        return box;
    }

    bool Shoot(engine::Texture2D& picture) {
        return testsupport::ShootWindow(dataDir() + "/tiles.png", 4, picture, kWidth, kHeight);
    }

    // The pixel at a world point (the camera sits at the origin).
    static Color32 AtWorld(const engine::Texture2D& picture, float x, float y) {
        return picture.GetPixel(static_cast<int>(kWidth / 2.0f + x * kPixelsPerUnit),
                                static_cast<int>(kHeight / 2.0f - y * kPixelsPerUnit));
    }
};

TEST_F(TileScreenShotTest, TapTilesShowTheirLaneColourWithAWhiteRimAndALongTileItsHoldLine) {
    ASSERT_NE(Place("Prefabs/BoxSquare", 0, false, {-1.5f, 2, 0}, 1), nullptr);
    ASSERT_NE(Place("Prefabs/BoxSquare", 3, true, {1.5f, 2, 0}, 1), nullptr);
    ASSERT_NE(Place("Prefabs/BoxSquareLong", 1, false, {0, -2, 0}, 2.8f), nullptr);

    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(Shoot(picture));
    // A tap tile is 64 pixels of the picture scaled by 1.6: about 1 unit across, rim near its edge.
    const Color32 playerLane0{194, 75, 153, 255};
    const Color32 opponentLane3{149, 34, 37, 255};  // the lane colour at 3/5
    EXPECT_TRUE(Near(AtWorld(picture, -1.5f, 2), playerLane0));
    EXPECT_TRUE(Near(AtWorld(picture, -1.5f + 0.25f, 2 + 0.25f), playerLane0));
    EXPECT_TRUE(Near(AtWorld(picture, -1.5f + 0.47f, 2), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(AtWorld(picture, -1.5f + 0.7f, 2), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(AtWorld(picture, 1.5f, 2), opponentLane3));
    EXPECT_TRUE(Near(AtWorld(picture, 0, 2), {0, 0, 0, 255}));
    // The long tile: its icon, and above it the hold line of lane 1 (cyan, a little see-through)
    // stretched 2.8 units, with nothing beside it.
    EXPECT_TRUE(Near(AtWorld(picture, 0, -2), {0, 255, 255, 255}));
    const Color32 line = AtWorld(picture, 0, -2 + 1.0f);
    EXPECT_LT(line.r, 30);
    EXPECT_GT(line.g, 180);
    EXPECT_GT(line.b, 180);
    EXPECT_TRUE(Near(AtWorld(picture, 0.3f, -2 + 1.0f), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(AtWorld(picture, 0, -2 + 2.0f), {0, 0, 0, 255}));
}

}  // namespace
