// The packaged skeletal character as the window draws it, on a virtual display: its figure in
// its tint where its mesh bounds are, faded to half by SetAlpha, and nothing for a copy whose
// template lacks the skeleton bridge.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/animation/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "gameplay/stage/SkeletalCharacter.h"
#include "support/WindowShot.h"

namespace {

using engine::Color32;
using engine::Rect;
using engine::Vector3;

// Places three copies of a character side by side, at x -1.5, 0 and 1.5, and compares pixel counts
// in a window picture with the area each copy should fill. The first stays as loaded, the second
// is faded to half, and the third comes from a template edited in memory. ScreenBox turns world
// bounds into whole pixels, and Blend works out the colour a faded tint should leave.
constexpr int kWidth = 540, kHeight = 960;

class SkeletalCharacterShotTest : public testsupport::WindowShotTest {
protected:
    // A world box as a screen rectangle (origin bottom left), shrunk by `inset` pixels.
    Rect ScreenBox(const Rect& world, float inset) const {
        // Pixels per world unit, as the view is twice orthographicSize high. A size of 5 gives 960
        // / 10 = 96, so with the eye at x 0 a world x of 1.5 lands at 270 + 144 = 414.
        const float ppu = kHeight / (2 * camera->orthographicSize);
        const Vector3 eye = camera->transform()->position();
        // Whole pixels, so that the pixel count of the box is its area.
        const float x0 = std::ceil(kWidth / 2.0f + (world.x - eye.x) * ppu + inset);
        const float y0 = std::ceil(kHeight / 2.0f + (world.y - eye.y) * ppu + inset);
        // High edges round down where low edges round up, so rounding never adds a pixel from
        // outside: edges at 10.2 and 20.7 become 11 and 20.
        const float x1 = std::floor(kWidth / 2.0f + (world.x + world.width - eye.x) * ppu - inset);
        const float y1 = std::floor(kHeight / 2.0f + (world.y + world.height - eye.y) * ppu - inset);
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // Gives null when the object has no SkeletalCharacter, so the test asserts on the result
    // before using it.
    static SkeletalCharacter* Place(engine::GameObject* go, Vector3 at) {
        go->transform()->setPosition(at);
        return go->GetComponent<SkeletalCharacter>();
    }
    static Color32 Blend(Color32 over, Color32 under, float alpha) {
        // The added 0.5 makes the cast round: 201 over 50 at half is 125.5, stored as 126.
        const auto mix = [alpha](int a, int b) { return static_cast<std::uint8_t>(a * alpha + b * (1 - alpha) + 0.5f); };
        return {mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b), 255};
    }
};

}  // namespace

TEST_F(SkeletalCharacterShotTest, TheFigureIsDrawnInItsTintFadedByAlphaAndNotWithoutItsSkeleton) {
    const auto prefab = engine::Resources::Load<engine::Prefab>("chars/skeletal-hero");
    ASSERT_NE(prefab, nullptr) << "the packaged skeletal character";
    SkeletalCharacter* full = Place(engine::Instantiate(*prefab), {-1.5f, -1.0f, 0.0f});
    SkeletalCharacter* faded = Place(engine::Instantiate(*prefab), {0.0f, -1.0f, 0.0f});
    ASSERT_NE(full, nullptr);
    ASSERT_NE(faded, nullptr);

    // The same template without its skeleton bridge.
    nlohmann::json bare = nlohmann::json::parse(
        testsupport::ReadFile(std::string(FOURLANE_SOURCE_ASSETS_DIR) + "/chars/skeletal-hero.prefab"));
    auto& components = bare["components"];
    // The loop header has no step, because erase already returns the next element and a further
    // step would skip it.
    for (auto it = components.begin(); it != components.end();)
        it = (*it)["type"] == "SkeletonAnimator" ? components.erase(it) : it + 1;
    SkeletalCharacter* bareFigure =
        Place(engine::Instantiate(*engine::Prefab::FromJson(bare, "chars/skeletal-bare")), {1.5f, -1.0f, 0.0f});
    ASSERT_NE(bareFigure, nullptr);
    Frames(2);

    ASSERT_NE(full->skeleton, nullptr);
    ASSERT_NE(faded->skeleton, nullptr);
    // A shared skeleton could carry the fade set below over to the first copy.
    EXPECT_NE(full->skeleton, faded->skeleton) << "each copy has its own skeleton";
    EXPECT_EQ(bareFigure->skeleton, nullptr);
    faded->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(faded->GetAlpha(), 0.5f);
    const Rect fullBox = full->meshRenderer->bounds();
    const Rect fadedBox = faded->meshRenderer->bounds();
    // Where the third copy would stand: the first copy's size centred on x 1.5, at the same
    // height. A width of 0.8 would span 1.1 to 1.9.
    const Rect bareBox{1.5f - fullBox.width / 2, fullBox.y, fullBox.width, fullBox.height};
    // Without a least size, a count of 0 could match an area of 0 and prove nothing.
    ASSERT_GT(fullBox.width, 0.3f);
    ASSERT_GT(fullBox.height, 0.6f);

    const engine::Color tint = full->skeleton->GetColor();
    const Color32 tint32{static_cast<std::uint8_t>(tint.r * 255 + 0.5f), static_cast<std::uint8_t>(tint.g * 255 + 0.5f),
                         static_cast<std::uint8_t>(tint.b * 255 + 0.5f), 255};
    const engine::Color bg = camera->backgroundColor;
    const Color32 bg32{static_cast<std::uint8_t>(bg.r * 255 + 0.5f), static_cast<std::uint8_t>(bg.g * 255 + 0.5f),
                       static_cast<std::uint8_t>(bg.b * 255 + 0.5f), 255};
    // With a tint close to the background, an undrawn figure could pass for a drawn one.
    ASSERT_FALSE(Near(tint32, bg32, 40)) << "the tint stands out from the background";

    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(testsupport::ShootWindow(dataDir() + "/skeletal-character.png", 3, picture, kWidth, kHeight));
    const Rect inFull = ScreenBox(fullBox, 3), inFaded = ScreenBox(fadedBox, 3), inBare = ScreenBox(bareBox, 3);
    EXPECT_EQ(Count(picture, inFull, tint32), Area(inFull)) << "the whole figure in its tint";
    EXPECT_EQ(Count(picture, inFaded, Blend(tint32, bg32, 0.5f), 6), Area(inFaded)) << "half over the background";
    EXPECT_EQ(Count(picture, inBare, bg32), Area(inBare)) << "no skeleton, nothing drawn";
    // Just outside the figure: the background.
    const Rect beside = ScreenBox({fullBox.x + fullBox.width + 0.1f, fullBox.y, 0.2f, fullBox.height}, 1);
    // The strip ends 0.3 past the first figure, so it stays clear of the second, 1.5 further on,
    // while both are narrower than 1.2.
    EXPECT_EQ(Count(picture, beside, bg32), Area(beside));
}
