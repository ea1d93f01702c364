// The battle as the window draws it on a virtual display: the two boards' tiles, split by the
// mask over the top half (the top board's tiles upside down), and the battle result panel after
// its reveal (the winner line, both sides' figures, the loser's icon grey).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/Texture.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UI.h"
#include "frame/scenes/SceneController.h"
#include "gameplay/DataTransaction.h"
#include "gameplay/notes/BoxBase.h"
#include "modes/battle/TwoBrakkanGameController.h"
#include "modes/battle/TwoBrakkanGameResult.h"
#include "songs/LevelController.h"
#include "songs/Song.h"
#include "support/WindowShot.h"

namespace {

using engine::Color32;
using engine::GameObject;
using engine::Vector3;

constexpr int kWidth = 540, kHeight = 960;
// The visible height is twice the orthographic size, so size 5 gives 10 units over 960 pixels, or
// 96 pixels a unit. The constant holds only while the camera keeps that size and the shot is taken
// at kWidth by kHeight.
constexpr float kPixelsPerUnit = kHeight / 10.0f;  // orthographic size 5

class BattleShotTest : public testsupport::WindowShotTest {
protected:
    // Maps a world point to a pixel, with the world origin at the picture's centre (270, 480) and
    // rows counted downwards, so y is subtracted. The point (-1.5, -2) lands on column 270 - 144 =
    // 126 and row 480 + 192 = 672. It takes the camera to be centred on the origin and does no
    // range check of its own.
    static Color32 AtWorld(const engine::Texture2D& picture, float x, float y) {
        return picture.GetPixel(static_cast<int>(kWidth / 2.0f + x * kPixelsPerUnit),
                                static_cast<int>(kHeight / 2.0f - y * kPixelsPerUnit));
    }
    static bool Cyan(Color32 c) { return c.r < 60 && c.g > 180 && c.b > 180; }
    static bool Black(Color32 c) { return c.r < 20 && c.g < 20 && c.b < 20; }
};

TEST_F(BattleShotTest, EachBoardsTilesShowOnlyInItsHalfAndTheTopBoardsUpsideDown) {
    // Must stay in step with kPixelsPerUnit, or AtWorld samples the wrong pixels.
    camera->orthographicSize = 5;
    // A black background is what lets the Black probes at the end read as "nothing was drawn
    // here".
    camera->backgroundColor = engine::Color{0, 0, 0, 1};
    GameObject* holder = GameObject::Create("game");
    // The object is switched off before the controller is added to it; this test only fills the
    // two containers and hands the controller to the tiles.
    holder->SetActive(false);
    auto* game = holder->AddComponent<TwoBrakkanGameController>();
    game->boxsContainer = GameObject::Create("boxes");
    game->boxsContainer2 = GameObject::Create("boxes2");
    // The mask over the top half, as the battle scene lays it.
    GameObject* maskObject = GameObject::Create("SpriteMask");
    auto texture = std::make_shared<engine::Texture2D>(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, {255, 255, 255, 255});
    // Four pixels at 4 pixels a unit make a sprite one unit square, pivoted at its centre. Scaled
    // by 20 and 10 and centred on y = 5 it covers y from 0 to 10, so its lower edge is exactly the
    // line between the boards.
    maskObject->AddComponent<engine::SpriteMask>()->sprite = engine::Sprite::Create(texture, {0, 0, 4, 4}, {0.5f, 0.5f}, 4);
    maskObject->transform()->setPosition({0, 5, 0});
    maskObject->transform()->setLocalScale({20, 10, 1});

    // Builds one tile from a prefab and gives back null when the prefab, the instance or its
    // BoxBase is missing, so the caller's ASSERT_NE stops the test there.
    auto place = [&](const char* resource, int lane, bool top, Vector3 at, float size) -> BoxBase* {
        const auto prefab = engine::Resources::TryLoad<engine::Prefab>(resource);
        if (!prefab) return nullptr;
        GameObject* made = engine::Instantiate(*prefab);
        BoxBase* box = made ? made->GetComponent<BoxBase>() : nullptr;
        if (!box) return nullptr;
        box->SetInfo(game);
        // The board is chosen before initBox and TurnForBoard run, so both work on a tile that
        // already knows its side.
        box->isNoteDownToUp = top;
        box->initBox(1, 0.0f, at, lane, 0, false, true, "", 1.0f, lane, 60);
        box->setScaleBox(size);
        TwoBrakkanGameController::TurnForBoard(*box);
        return box;
    };
    // A tap tile on each board, 2 units from the middle, showing a picture red in one half and
    // green in the other; and tap tiles each on the other board's half, where the mask hides them.
    BoxBase* bottom = place("Prefabs/BoxSquare", 1, false, {-1.5f, -2, 0}, 1);
    BoxBase* top = place("Prefabs/BoxSquare", 1, true, {1.5f, 2, 0}, 1);
    ASSERT_NE(bottom, nullptr);
    ASSERT_NE(top, nullptr);
    ASSERT_NE(place("Prefabs/BoxSquare", 0, true, {-1.5f, -4, 0}, 1), nullptr);
    ASSERT_NE(place("Prefabs/BoxSquare", 0, false, {1.5f, 4, 0}, 1), nullptr);
    // The replacement picture copies this sprite's size, pivot and pixels per unit, so the swap
    // changes the colours but not the area the tile covers.
    const std::shared_ptr<engine::Sprite> lane = bottom->icon->sprite;
    ASSERT_NE(lane, nullptr);
    const int w = static_cast<int>(lane->rect.width), h = static_cast<int>(lane->rect.height);
    auto halves = std::make_shared<engine::Texture2D>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            halves->SetPixel(x, y, y < h / 2 ? Color32{255, 0, 0, 255} : Color32{0, 255, 0, 255});
    const auto picture2 = engine::Sprite::Create(halves, {0, 0, static_cast<float>(w), static_cast<float>(h)},
                                                 lane->pivot, lane->pixelsPerUnit);
    // Both tiles share one picture, so a difference in how their halves appear can come only from
    // how the tiles are drawn.
    bottom->icon->sprite = picture2;
    top->icon->sprite = picture2;

    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(testsupport::ShootWindow(dataDir() + "/battle-tiles.png", 4, picture, kWidth, kHeight));
    // Probes sit 0.2 units, about 19 pixels, above and below a tile's centre, one in each colour
    // half.
    const float d = 0.2f;
    const Color32 bottomUpper = AtWorld(picture, -1.5f, -2 + d), bottomLower = AtWorld(picture, -1.5f, -2 - d);
    const Color32 topUpper = AtWorld(picture, 1.5f, 2 + d), topLower = AtWorld(picture, 1.5f, 2 - d);
    auto red = [](Color32 c) { return c.r > 200 && c.g < 60; };
    auto green = [](Color32 c) { return c.g > 200 && c.r < 60; };
    // Either order of the colours is accepted, since the test is about the two boards relative to
    // each other. What matters is that one probe is red and the other green; otherwise the
    // comparisons below could agree without showing anything.
    ASSERT_TRUE((red(bottomUpper) && green(bottomLower)) || (green(bottomUpper) && red(bottomLower)))
        << "the bottom tile shows both halves";
    // The top board's tile is the bottom board's turned over: its halves swap places.
    EXPECT_EQ(red(topUpper), red(bottomLower));
    // For example, a bottom tile green over red requires a top tile red over green.
    EXPECT_EQ(green(topLower), green(bottomUpper));
    EXPECT_NE(red(topUpper), red(bottomUpper));
    // A tile outside its own board's half is not drawn.
    EXPECT_TRUE(Black(AtWorld(picture, -1.5f, -4)));
    // This probe reads column 270 + 144 = 414, row 480 - 384 = 96, where the bottom board's stray
    // tile was placed.
    EXPECT_TRUE(Black(AtWorld(picture, 1.5f, 4)));
}

TEST_F(BattleShotTest, TheResultPanelNamesTheWinnerAndGreysTheLoser) {
    app::RegisterAll();
    auto* level = GameObject::Create("LevelController")->AddComponent<LevelController>();
    auto song = std::make_shared<Song>();
    song->id = "sunrise";
    song->songName = "Sunrise";
    song->unlock = true;
    level->listSong = {song};
    level->currentSongId = 0;
    level->gameMode = GameMode::TwoBrakkan;
    auto white = std::make_shared<engine::Texture2D>(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) white->SetPixel(x, y, {255, 255, 255, 255});
    // The icon is pure white, so grey found in the shot must come from the panel's tint and not
    // from the picture.
    const auto icon = engine::Sprite::Create(white, {0, 0, 8, 8});
    auto pair = std::make_shared<BattleScorePair>(BattlePlayerStats("Player 1", "P1", 10, 10, icon, 1.0f),
                                                  BattlePlayerStats("Player 2", "P2", 10, 10, icon, 1.0f));
    pair->firstPlayer.score = 40;
    pair->secondPlayer.score = 90;
    // Called after both scores are set, because the winner depends on them: 90 beats 40, so the
    // second player wins.
    pair->DecideWinner();
    // The result goes into the shared DataTransaction before the scene loads, as that is how it
    // reaches the panel.
    DataTransaction::Instance()->twoBrakkanGamePlay = pair;
    // The fixture's camera is destroyed here and must not be used below; the shot relies on what
    // the loaded scene sets up.
    engine::Object::Destroy(camera->gameObject());
    engine::SceneManager::LoadScene(SceneController::SCENE_TWO_BRAKKAN_GAME_RESULT());
    TwoBrakkanGameResult* panel = nullptr;
    // Steps up to 600 frames and stops as soon as the panel is revealed, looking it up again after
    // each frame. On a timeout the two assertions below tell a panel that never appeared from one
    // that never finished its reveal.
    for (int i = 0; i < 600 && !(panel && panel->isRevealed); ++i) {
        Frames(1);
        panel = engine::FindObjectOfType<TwoBrakkanGameResult>(true);
    }
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isRevealed);
    EXPECT_EQ(panel->gameResult->text, "WIN: P2");

    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(testsupport::ShootWindow(dataDir() + "/battle-result.png", 3, picture));
    EXPECT_GT(Count(picture, RectOf(panel->gameResult.get()), Light), 200) << "the winner line";
    for (engine::Text* text : {panel->firstPlayerGameInformation.get(), panel->secondPlayerGameInformation.get()})
        EXPECT_GT(Count(picture, RectOf(text), Light), 300) << "a side's figures";
    // The loser's icon grey, the winner's white.
    const engine::Rect loser = RectOf(panel->firstPlayerIcon.get());
    const engine::Rect winner = RectOf(panel->secondPlayerIcon.get());
    EXPECT_GT(Count(picture, loser, Color32{128, 128, 128, 255}, 10), Area(loser) / 2);
    // Without this, a loser's icon only partly greyed could still pass the half-area check above.
    EXPECT_EQ(Count(picture, loser, Light), 0);
    EXPECT_GT(Count(picture, winner, Light), Area(winner) / 2);
    // The song was marked unlocked above, so plain replay is expected and the unlocking variant
    // stays hidden.
    EXPECT_TRUE(panel->btnReplay->gameObject()->activeInHierarchy());
    EXPECT_FALSE(panel->btnUnlockAndReplay->gameObject()->activeInHierarchy());
}

}  // namespace
