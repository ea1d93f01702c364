// As the window draws them: the character test grid a player opens from mode select's
// "Character test" button (the packaged characters, the unlocked ones with their songs
// button, the locked one shaded with its ad button), and the packaged splash atlas cut into
// frames on a sprite renderer, whose first frame is the sheet's top-left picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameWindowShotFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Resources.h"
#include "engine/ui/UI.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/PlayerProgressStore.h"
#include "gameplay/cosmetics/RiloSpriteConverter.h"
#include "menus/ListCharacterController.h"
#include "menus/ModeSelectController.h"
#include "songs/LevelController.h"
#include "support/WindowShot.h"

namespace {

using CharacterTestGridShotTest = scenetest::GameWindowShotTest;

TEST_F(CharacterTestGridShotTest, TheCharacterTestButtonOpensTheGridOfThePackagedCharacters) {
    ASSERT_TRUE(EnterModeSelect());
    Press("CharacterTestButton");
    Frames(2);
    const ModeSelectController* screen = ModeSelectController::ins.get();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->currentSubScene, ModeSelectController::SUBSCENE_CHARACTER_TEST);
    EXPECT_EQ(LevelController::ins->gameMode, GameMode::CharacterTest);
    ListCharacterController* list = screen->listCharacterController.get();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isLoaded);
    ASSERT_TRUE(list->characterConfig);
    const std::vector<CharacterItemUI*> entries = list->container->GetComponentsInChildren<CharacterItemUI>(false);
    ASSERT_EQ(entries.size(), list->characterConfig->characterData.size());
    ASSERT_GE(entries.size(), 2u);

    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(testsupport::ShootWindow(dataDir() + "/character-test-grid.png", 6, picture));
    int locked = 0, unlocked = 0;
    for (CharacterItemUI* entry : entries) {
        SCOPED_TRACE(entry->data.characterID);
        const bool isUnlocked = PlayerProgressStore::IsCharacterUnlocked(entry->data.characterID);
        ++(isUnlocked ? unlocked : locked);
        // The picture: the figure's skin-coloured head in the icon's rectangle, dimmed while locked.
        ASSERT_TRUE(entry->icon && entry->icon->sprite);
        const engine::Rect icon = RectOf(entry->icon.get());
        const int skin = Count(picture, icon, engine::Color32{255, 224, 189, 255}, 10);
        if (isUnlocked) EXPECT_GT(skin, 100) << "the figure's head";
        else EXPECT_EQ(skin, 0) << "shaded by the lock";
        // The songs button (green) or the ad button (orange), each with its label.
        engine::GameObject* button =
            isUnlocked ? entry->btnDetail.get() : entry->iconLock->transform()->Find("UnlockButton")->gameObject();
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->activeInHierarchy());
        const engine::Rect r = RectOf(button);
        const engine::Color32 colour = isUnlocked ? engine::Color32{51, 158, 92, 255} : engine::Color32{230, 128, 26, 255};
        EXPECT_GT(Count(picture, r, colour, 12), Area(r) / 2);
        EXPECT_GT(Count(picture, r, Light), 20) << "the button's label";
        // The other button is not drawn.
        const engine::GameObject* other =
            isUnlocked ? entry->iconLock.get() : entry->btnDetail.get();
        EXPECT_FALSE(other->activeInHierarchy());
    }
    // The packaged defaults leave one character to unlock.
    EXPECT_GE(unlocked, 1);
    EXPECT_GE(locked, 1);
    // Entries side by side, not over each other.
    const engine::Rect first = RectOf(entries[0]), second = RectOf(entries[1]);
    EXPECT_GE(second.x, first.x + first.width);
}

using SpriteAtlasShotTest = testsupport::WindowShotTest;

TEST_F(SpriteAtlasShotTest, ThePackagedAtlasFirstFrameShowsTheSheetsTopLeftPicture) {
    auto texture = engine::Resources::TryLoad<engine::Texture2D>("Sprites/Skins/StarSplashAtlas");
    auto atlas = engine::Resources::TryLoad<engine::TextAsset>("Sprites/Skins/StarSplashAtlas");
    ASSERT_TRUE(texture && atlas);
    // The colour of the sheet's top-left frame, read from its own middle row.
    engine::Color32 topLeft{0, 0, 0, 0};
    for (int x = 0; x < 32 && topLeft.a == 0; ++x) topLeft = texture->GetPixel(x, 32);
    ASSERT_EQ(topLeft.a, 255);
    // The other frames' colours, which must not show.
    std::vector<engine::Color32> others;
    for (const auto& [fx, fy] : {std::pair{64, 0}, std::pair{0, 64}, std::pair{64, 64}}) {
        engine::Color32 c{0, 0, 0, 0};
        for (int x = 0; x < 32 && c.a == 0; ++x) c = texture->GetPixel(fx + x, fy + 32);
        ASSERT_EQ(c.a, 255);
        others.push_back(c);
    }

    engine::GameObject* go = engine::GameObject::Create("Splash");
    go->SetActive(false);
    go->transform()->setLocalScale({4, 4, 1});
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    auto* converter = go->AddComponent<RiloSpriteConverter>();
    converter->spriteRenderer = renderer;
    converter->texture = texture;
    converter->textAsset = atlas;
    // The first frame stays on screen while the window runs.
    converter->animTime = 60;
    go->SetActive(true);
    Frames(1);
    ASSERT_TRUE(renderer->sprite);

    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(testsupport::ShootWindow(dataDir() + "/atlas-first-frame.png", 4, picture));
    // The sprite stands on its bottom centre at the origin: the frame's square above it.
    const engine::Vector3 foot = camera->WorldToScreenPoint({0, 0, 0});
    const engine::Vector3 head = camera->WorldToScreenPoint({0, 4 * 0.64f, 0});
    const float side = head.y - foot.y;
    const engine::Rect drawn{foot.x - side / 2, foot.y, side, side};
    EXPECT_GT(Count(picture, drawn, topLeft, 16), Area(drawn) / 10);
    for (const engine::Color32& c : others) EXPECT_EQ(Count(picture, drawn, c, 16), 0);
    // Nothing of it below its foot.
    const engine::Rect below{foot.x - side / 2, foot.y - side, side, side - 2};
    EXPECT_EQ(Count(picture, below, topLeft, 16), 0);
}

}  // namespace
