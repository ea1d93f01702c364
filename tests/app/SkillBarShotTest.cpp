// The skill bar of the game scene as the window draws it: a chosen hero's two skills as buttons
// with their icons at the left edge over the echo stage's play.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "app/GameScenesFixture.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"
#include "frame/core/GameSettings.h"
#include "frame/scenes/SceneController.h"
#include "frame/stores/ProfileStore.h"
#include "gameplay/assists/SkillContainerController.h"
#include "gameplay/controller/GameController.h"
#include "songs/LevelController.h"
#include "support/WindowShot.h"

namespace {

using engine::Color32;
using engine::Rect;

// Starts the echo stage with a chosen hero, waits for loading to finish, then photographs the
// window and counts icon-coloured pixels inside each skill button. The button rectangles come from
// the live layout and the pixels from the picture, so both have to describe the same screen.
class SkillBarShotTest : public scenetest::GameScenesTest {};

// Counts pixels whose three channels each differ from `colour` by less than 30; a difference of
// exactly 30 is out. The far edges are excluded, so a rectangle from 10 to 50 reads 10 to 49.
int CountNear(const engine::Texture2D& picture, Rect r, Color32 colour) {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
            // The rectangle and the picture number their rows from opposite ends: in a picture 960
            // high, y 0 reads row 959.
            const Color32 p = picture.GetPixel(x, picture.height() - 1 - y);
            if (std::abs(p.r - colour.r) < 30 && std::abs(p.g - colour.g) < 30 && std::abs(p.b - colour.b) < 30) ++n;
        }
    return n;
}

}  // namespace

TEST_F(SkillBarShotTest, TheChosenHerosSkillButtonsShowTheirIconsInPlay) {
    // The setting, the hero and the prepared level go in before the scene loads, so they are in
    // place when it starts.
    GameSettings::SKILL_ENABLE = 1;
    engine::PlayerPrefs::SetString(ProfileStore::CHARACTER_KEY, "hero-rival-blue");
    auto* level = engine::GameObject::Create("LevelController")->AddComponent<LevelController>();
    level->PrepareStartGame(GameMode::FreePlay, "echo", false);
    engine::SceneManager::LoadScene(SceneController::SCENE_GAME());
    Frames(2);
    GameController* game = GameController::THIS.get();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(FinishLoading(*game));
    SkillContainerController* bar = game->skillContainer.get();
    ASSERT_NE(bar, nullptr);
    const std::vector<SkillItemController*> items = bar->Items();
    ASSERT_EQ(items.size(), 2u);
    Frames(2);

    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(testsupport::ShootWindow(dataDir() + "/skill-bar.png", 3, picture));
    // The icons' colours: auto play yellow, healing green, each inside its own button.
    const Color32 colours[] = {{250, 200, 40, 255}, {80, 220, 120, 255}};
    for (int i = 0; i < 2; ++i) {
        const Rect button = engine::UILayout::ScreenRect(items[i]->GetComponent<engine::RectTransform>());
        EXPECT_LT(button.x, 200.0f) << "at the left edge";
        EXPECT_GT(CountNear(picture, button, colours[i]), 150) << "icon " << i;
        // The two colours are 170 apart in red, so no pixel can count for both.
        EXPECT_LT(CountNear(picture, button, colours[1 - i]), 20) << "icon " << i << " is its own";
    }
}
