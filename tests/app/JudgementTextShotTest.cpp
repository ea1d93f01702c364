// The judgement text of a hit as the window draws it, on a virtual display: the tutorial plays
// with the bot until its first hit, the moment is held (time scale 0) and the window draws it:
// the grade's picture, the combo's digit pictures and the timing line at the stage's
// judgement-text place. Like the other screenshot tests it forks its window before any window
// has started in the test process.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "app/GameScenesFixture.h"
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "frame/ui/TextScoreBonusEffect.h"
#include "gameplay/controller/GameController.h"
#include "songs/LevelController.h"
#include "support/WindowShot.h"

namespace {

using engine::Color32;
using engine::Vector3;

constexpr int kWidth = 540, kHeight = 960;
// The packaged pictures' colours (tools/demo_content.cpp).
constexpr Color32 kPerfectColour{255, 196, 0, 255}, kGoodColour{120, 235, 90, 255}, kCoolColour{70, 160, 255, 255},
    kBadColour{170, 120, 220, 255};
constexpr Color32 kDigitColour{255, 128, 32, 255};

bool Near(Color32 p, Color32 c, int tolerance = 14) {
    return std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance && std::abs(p.b - c.b) <= tolerance;
}
bool Light(Color32 p) { return p.r > 200 && p.g > 200 && p.b > 200; }

class JudgementTextShotTest : public scenetest::GameScenesTest {
protected:
    engine::Camera* camera = nullptr;

    // Pixels around a world point (half sizes in world units) that pass `match`.
    template <class Match>
    int CountAround(const engine::Texture2D& picture, Vector3 centre, float halfWidth, float halfHeight,
                    Match match) const {
        const float pixelsPerUnit = kHeight / (2 * camera->orthographicSize);
        const Vector3 eye = camera->transform()->position();
        const int x0 = static_cast<int>(kWidth / 2.0f + (centre.x - eye.x - halfWidth) * pixelsPerUnit);
        const int x1 = static_cast<int>(kWidth / 2.0f + (centre.x - eye.x + halfWidth) * pixelsPerUnit);
        const int y0 = static_cast<int>(kHeight / 2.0f - (centre.y - eye.y + halfHeight) * pixelsPerUnit);
        const int y1 = static_cast<int>(kHeight / 2.0f - (centre.y - eye.y - halfHeight) * pixelsPerUnit);
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (match(picture.GetPixel(x, y))) ++n;
        return n;
    }
};

TEST_F(JudgementTextShotTest, AfterAHitTheGradeAndTheComboDigitsAreDrawnAtTheJudgementTextPlace) {
    GameController* game = OpenTutorialGame([](LevelController& level) { level.isBotPlay = true; });
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(FinishLoading(*game));
    camera = game->mainCamera.get();
    ASSERT_NE(camera, nullptr);
    for (int i = 0; i < 60 * 20 && game->combo == 0; ++i) Frames(1);
    ASSERT_GT(game->combo, 0) << "the bot hit nothing";
    ASSERT_LT(game->combo, 10);
    TextScoreBonusEffect* text = nullptr;
    for (TextScoreBonusEffect* t : engine::FindObjectsOfType<TextScoreBonusEffect>())
        if (t->container && t->container->activeInHierarchy()) text = t;
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->numSprites.size(), 4u);
    // Held where it is: the window's real-time frames move nothing on.
    engine::Time::setTimeScale(0);
    const Vector3 place = game->scoreTextPosition;
    // The grade the first hits were judged (the bot presses on the line, so they are alike).
    const struct {
        int count;
        engine::GameObject* object;
        Color32 colour;
    } grades[] = {{game->perfectCount, text->gTextPerfect.get(), kPerfectColour},
                  {game->goodCount, text->gTextGood.get(), kGoodColour},
                  {game->coolCount, text->gTextCool.get(), kCoolColour},
                  {game->badCount, text->gTextBad.get(), kBadColour}};
    engine::GameObject* shown = nullptr;
    Color32 colour{};
    for (const auto& g : grades)
        if (g.count > 0) {
            ASSERT_EQ(shown, nullptr) << "the first hits were judged differently";
            ASSERT_NE(g.object, nullptr);
            shown = g.object;
            colour = g.colour;
        }
    ASSERT_NE(shown, nullptr);
    const Vector3 grade = shown->transform()->position();
    Vector3 digits[4];
    for (int i = 0; i < 4; ++i) digits[i] = text->numSprites[static_cast<size_t>(i)]->transform()->position();
    const Vector3 timing = text->mainText->transform()->position();
    // The text stands at the place the loading recorded, its parts where the template puts them.
    ASSERT_LT(std::fabs(text->transform()->position().y - place.y), 1e-4f);
    ASSERT_NEAR(grade.x, place.x, 1e-4f);

    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(testsupport::ShootWindow(dataDir() + "/judgement.png", 3, picture, kWidth, kHeight));

    const auto inGrade = [colour](Color32 p) { return Near(p, colour); };
    const auto digit = [](Color32 p) { return Near(p, kDigitColour); };
    // The grade's word, 0.3 units tall and up to 1.7 wide (PERFECT), in its colour; no other
    // grade's colour there.
    EXPECT_GT(CountAround(picture, grade, 0.9f, 0.25f, inGrade), 300);
    for (const auto& g : grades)
        if (g.object != shown) {
            EXPECT_EQ(CountAround(picture, grade, 0.9f, 0.25f, [&g](Color32 p) { return Near(p, g.colour); }), 0);
        }
    // Nowhere else on that row, nor in the digits' colour.
    EXPECT_EQ(CountAround(picture, {grade.x + 1.9f, grade.y, 0}, 0.3f, 0.2f, inGrade), 0);
    EXPECT_EQ(CountAround(picture, grade, 0.9f, 0.18f, digit), 0);
    // The combo padded to three places: 0, 0 and the count; the fourth place is not drawn.
    const int first = CountAround(picture, digits[0], 0.16f, 0.24f, digit);
    EXPECT_GT(first, 150);
    EXPECT_NEAR(CountAround(picture, digits[1], 0.16f, 0.24f, digit), first, first / 10) << "both show 0";
    EXPECT_GT(CountAround(picture, digits[2], 0.16f, 0.24f, digit), 60);
    if (game->combo == 1) {
        EXPECT_LT(CountAround(picture, digits[2], 0.16f, 0.24f, digit), first) << "a 1 is thinner";
    }
    EXPECT_EQ(CountAround(picture, digits[3], 0.16f, 0.24f, digit), 0);
    // The timing line under the digits: light glyphs (the offset and "ms"), in the middle, clear
    // of the lanes' tiles (their white rims start 0.29 units either side of the centre).
    EXPECT_GT(CountAround(picture, timing, 0.25f, 0.14f, Light), 20);
}

}  // namespace
