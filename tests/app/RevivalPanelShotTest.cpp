// The revival panel over a running game scene, as the window draws it on a virtual display: the
// ad revival button (food mode offers no free one) and the countdown's first digit.
#include <gtest/gtest.h>

#include <string>

#include "app/GameScenesFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Texture.h"
#include "engine/ui/UI.h"
#include "engine/ui/UILayout.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/ui/TimeCountDown.h"
#include "frame/ui/UIUtils.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/screens/ReplayGame.h"
#include "songs/LevelController.h"
#include "support/WindowShot.h"

namespace {

using engine::Color32;
using engine::GameObject;
using engine::Rect;

// Assembles a revival panel by hand over a loaded tutorial play, takes one picture of the window
// and judges it by counting pixels inside the screen rectangles of the panel's parts. Part makes
// the children, RectOf turns each into a screen rectangle, and Count applies a colour test to the
// picture there. The object states and the digit are asserted before the picture is taken, so a
// wrong panel state fails ahead of any pixel count.
constexpr int kWidth = 540, kHeight = 960;

// Compares each channel on its own and ignores alpha; the limit itself still passes. With the
// default 14, a red of 26 accepts 12 to 40.
bool Near(Color32 p, Color32 c, int tolerance = 14) {
    return std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance && std::abs(p.b - c.b) <= tolerance;
}

// Pixels of a screen rectangle (origin bottom left) that pass `match`.
template <class Match>
int Count(const engine::Texture2D& picture, Rect r, Match match) {
    int n = 0;
    // Bounds are cut to whole pixels and the end is excluded: y 10.5 with height 20 scans rows 10
    // to 29. Picture rows run from the top, so row 0 of a 960-pixel picture is read at 959.
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
            if (match(picture.GetPixel(x, picture.height() - 1 - y))) ++n;
    return n;
}

GameObject* Part(const std::string& name, engine::Transform* parent, engine::Vector2 size, engine::Vector2 at) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->sizeDelta = size;
    rect->setAnchoredPosition(at);
    return go;
}

Rect RectOf(const GameObject* go) { return engine::UILayout::ScreenRect(go->GetComponent<engine::RectTransform>()); }

class RevivalPanelShotTest : public scenetest::GameScenesTest {};

TEST_F(RevivalPanelShotTest, TheAdButtonAndTheCountdownDigitAreDrawnOverThePlay) {
    GameController* game = OpenTutorialGame();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(FinishLoading(*game));
    LevelController::ins->gameMode = GameMode::Food;
    PlayerProgressStore::SetGamePlayCount(5);

    GameObject* panel = UIUtils::CreateStretched("RevivalPanel");
    // Stays inactive until the countdown and both buttons are assigned, so ReplayGame is never
    // active here with those fields unset.
    panel->SetActive(false);
    panel->AddComponent<engine::Image>()->color = {0, 0, 0, 0.6f};
    auto* replay = panel->AddComponent<ReplayGame>();
    GameObject* adButton = Part("btnRevival", panel->transform(), {300, 90}, {0, -150});
    adButton->AddComponent<engine::Image>()->color = {0.1f, 0.75f, 0.2f, 1};
    GameObject* freeButton = Part("btnFreeRevival", panel->transform(), {300, 90}, {0, -300});
    freeButton->AddComponent<engine::Image>()->color = {0.1f, 0.3f, 0.9f, 1};
    GameObject* label = Part("Count", panel->transform(), {160, 160}, {0, 100});
    auto* text = label->AddComponent<engine::Text>();
    text->fontSize = 120;
    text->color = engine::Color::white();
    text->alignment = engine::TextAnchor::MiddleCenter;
    replay->txtCountDown = label->AddComponent<TimeCountDown>();
    replay->btnRevival = adButton;
    replay->btnFreeRevival = freeButton;
    panel->SetActive(true);
    Frames(1);
    ASSERT_TRUE(adButton->activeSelf());
    ASSERT_FALSE(freeButton->activeSelf());
    ASSERT_EQ(text->text, "3");

    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(testsupport::ShootWindow(dataDir() + "/revival.png", 3, picture, kWidth, kHeight));
    const Rect button = RectOf(adButton);
    // The 4-pixel inset keeps blended edge pixels out of the count.
    const Rect inner{button.x + 4, button.y + 4, button.width - 8, button.height - 8};
    // The colour given as 0.1, 0.75, 0.2 is 25.5, 191.25, 51 on the 0 to 255 scale, hence 26, 191,
    // 51.
    EXPECT_GT(Count(picture, inner, [](Color32 p) { return Near(p, {26, 191, 51, 255}); }),
              static_cast<int>(inner.width * inner.height) * 9 / 10);
    EXPECT_EQ(Count(picture, RectOf(freeButton), [](Color32 p) { return Near(p, {26, 77, 230, 255}); }), 0)
        << "the free button is not drawn in food mode";
    const auto light = [](Color32 p) { return p.r > 200 && p.g > 200 && p.b > 200; };
    // The two bounds work together: the lower one fails on a missing digit, the upper one on a
    // label filled solid white.
    EXPECT_GT(Count(picture, RectOf(label), light), 150) << "the digit is drawn";
    // Beside the digit, inside the label, the dimmed play shows through: not all of it is light.
    EXPECT_LT(Count(picture, RectOf(label), light), static_cast<int>(RectOf(label).width * RectOf(label).height) / 2);
}

}  // namespace
