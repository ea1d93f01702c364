// The character lists as a player reaches them, drawn in the window: home, its tap, mode select,
// "Free play", then the first song cell's character button. The player list opens with the
// default hero in use and its figure in the preview; choosing the fourth character (locked,
// ad-unlockable, so priced in coins by its place) shows its flat avatar and the price "180".
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/GameWindowShotFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/UI.h"
#include "gameplay/stage/Character.h"
#include "menus/CharacterResourceCollectionController.h"
#include "support/WindowShot.h"

namespace {

using CharacterListsShotTest = scenetest::GameWindowShotTest;

engine::Color32 Rgb(engine::Color c) {
    auto channel = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {channel(c.r), channel(c.g), channel(c.b), 255};
}

TEST_F(CharacterListsShotTest, TheCharacterButtonOpensThePlayerListWithItsFigureAndTheFourthCellsPrice) {
    ASSERT_TRUE(EnterModeSelect());
    Press("FreePlayButton");
    Frames(3);
    Press("CharacterButton");
    RunFor(1.5);
    engine::GameObject* listObject = engine::GameObject::Find("ListIconCharacter");
    ASSERT_NE(listObject, nullptr);
    auto* list = listObject->GetComponent<CharacterResourceCollectionController>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->IsOpen());
    const std::vector<CharacterSelectCell*> cells = list->Cells();
    ASSERT_EQ(cells.size(), 5u);
    EXPECT_TRUE(cells[0]->isInUse);
    EXPECT_EQ(list->selectedCell.get(), cells[0]);
    for (const char* hidden : {"FreePlayButton", "SettingsButton"}) {
        const engine::GameObject* go = engine::GameObject::Find(hidden);
        EXPECT_TRUE(!go || !go->activeInHierarchy()) << hidden << " makes way for the lists";
    }

    // The default hero stands in the preview, drawn over the screen's background.
    engine::Texture2D first(1, 1);
    ASSERT_TRUE(testsupport::ShootWindow(dataDir() + "/character-list.png", 6, first));
    ASSERT_EQ(list->tCharacterShow->childCount(), 1);
    const Character* figure = list->tCharacterShow->GetChild(0)->gameObject()->GetComponent<Character>();
    ASSERT_NE(figure, nullptr);
    const engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    const engine::Vector3 at = cam->WorldToScreenPoint(figure->GetCenterPosition());
    const engine::Rect body{at.x - 15, at.y - 15, 30, 30};
    EXPECT_LT(Count(first, body, Rgb(cam->backgroundColor), 6), Area(body) / 4) << "the figure is drawn";
    const engine::Rect inUse = RectOf(cells[0]->gInUse.get());
    EXPECT_GT(Count(first, inUse, Rgb(cells[0]->gInUse->GetComponent<engine::Image>()->color), 8), Area(inUse) / 3)
        << "the in-use mark on the first cell";
    EXPECT_FALSE(list->gButtonUnlockCoin->activeInHierarchy()) << "the hero in use needs no unlocking";

    // The fourth character: locked, priced by its place; its avatar stands in for the figure.
    cells[3]->OnClick();
    RunFor(0.5);
    EXPECT_EQ(list->selectedCell.get(), cells[3]);
    engine::Texture2D fourth(1, 1);
    ASSERT_TRUE(testsupport::ShootWindow(dataDir() + "/character-list-fourth.png", 6, fourth));
    EXPECT_EQ(list->tCoinNumber->text, "180");
    ASSERT_TRUE(list->gButtonUnlockCoin->activeInHierarchy());
    const engine::Rect coin = RectOf(list->gButtonUnlockCoin.get());
    EXPECT_GT(Count(fourth, coin, Rgb(list->gButtonUnlockCoin->GetComponent<engine::Image>()->color), 8), Area(coin) / 2);
    EXPECT_GT(Count(fourth, coin, Light), 20) << "the price is written on the coin button";
    EXPECT_FALSE(list->gButtonUnlockAds->activeInHierarchy());
    ASSERT_TRUE(list->imgCharacterAvatar->gameObject()->activeInHierarchy());
    const engine::Rect avatar = RectOf(list->imgCharacterAvatar.get());
    EXPECT_LT(Count(fourth, avatar, Rgb(cam->backgroundColor), 6), Area(avatar) * 9 / 10) << "the avatar is drawn";
    EXPECT_FALSE(list->tCharacterShow->gameObject()->activeInHierarchy());
    const engine::Rect selected = RectOf(cells[3]->gSelect.get());
    EXPECT_GT(Count(fourth, selected, Rgb(cells[3]->gSelect->GetComponent<engine::Image>()->color), 8), 100)
        << "the fourth cell's selection frame";
    EXPECT_GT(Count(fourth, inUse, Rgb(cells[0]->gInUse->GetComponent<engine::Image>()->color), 8), Area(inUse) / 3)
        << "the first cell stays in use";
}

}  // namespace
