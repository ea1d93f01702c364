// How the scene renderer draws a skeleton's mesh: its bounds in the skeleton's tint, in the
// sorting order among sprites, blended by its alpha, and nothing for a mesh without a skeleton.
#include "engine/animation/Skeleton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/SdlSceneRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/EngineFixture.h"
#include "window/SurfaceTarget.h"

using namespace engine;
using windowtest::Pixel;
using windowtest::SurfaceTarget;

namespace {

// Each test builds a small scene, runs one engine frame, draws it through the scene renderer into
// a memory surface and compares single pixels with worked-out colours. The fixture supplies the
// camera, the surface and the figure builder, so a test only picks places, tints and orders. The
// view is 10 units high, hence 640 / 10 = 64 pixels a unit, with the world origin at pixel (180,
// 320) and y running downwards in pixels.
constexpr int W = 360, H = 640;  // 64 pixels a world unit under orthographic size 5

class SkeletonDrawingTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Also sets the engine's screen to W x H, which the pixel sums in the tests rely on.
        target_ = std::make_unique<SurfaceTarget>(W, H);
        ASSERT_NE(target_->renderer(), nullptr) << SDL_GetError();
        renderer_ = std::make_unique<SdlSceneRenderer>(target_->renderer());
        auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
        cam->orthographicSize = 5;
        // Mid grey differs from each pure tint used here, so a pixel left undrawn reads 128, 128,
        // 128.
        cam->backgroundColor = {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1};
    }
    void TearDown() override {
        // The scene renderer holds the SDL renderer that the target owns and destroys, so it has
        // to go first.
        renderer_.reset();
        target_.reset();
        EngineTest::TearDown();
    }
    // A skeleton figure at `at`: a box of `size` world units on its centre, tinted `tint`.
    static GameObject* Figure(Color tint, Vector2 size = {2, 2}, Vector3 at = {}, bool bridge = true) {
        GameObject* go = GameObject::Create("Figure");
        go->transform()->setPosition(at);
        // With `bridge` false there is no animator and so no skeleton; `size` and `tint` then go
        // unused.
        if (bridge) {
            Skeleton* s = go->AddComponent<SkeletonAnimator>()->GetSkeleton();
            s->size = size;
            s->SetColor(tint);
        }
        go->AddComponent<SkeletonMeshRenderer>();
        return go;
    }
    void Draw() {
        Frames(1);
        renderer_->Draw();
    }
    Pixel At(int x, int y) const { return target_->At(x, y); }
    // Allows 3 steps a channel for rounding. Being a member, it is found before windowtest::Near,
    // whose default tolerance is 2.
    static bool Near(Pixel p, int r, int g, int b) {
        return std::abs(p.r - r) <= 3 && std::abs(p.g - g) <= 3 && std::abs(p.b - b) <= 3;
    }

    std::unique_ptr<SurfaceTarget> target_;
    std::unique_ptr<SdlSceneRenderer> renderer_;
};

}  // namespace

TEST_F(SkeletonDrawingTest, TheMeshIsItsBoundsInTheTint) {
    Figure({1, 0, 0, 1}, {2, 3}, {1, 0, 0});
    Draw();
    // 2 x 3 units around (1, 0): x 180 + 64 +- 64, y 320 -+ 96.
    EXPECT_TRUE(Near(At(244, 320), 255, 0, 0));
    // The box spans x 180 to 308 and y 224 to 416. This point and the next lie 2 pixels inside
    // opposite corners; the grey ones lie 4 pixels outside an edge.
    EXPECT_TRUE(Near(At(182, 226), 255, 0, 0));
    EXPECT_TRUE(Near(At(306, 414), 255, 0, 0));
    EXPECT_TRUE(Near(At(176, 320), 128, 128, 128)) << "left of the box";
    EXPECT_TRUE(Near(At(244, 220), 128, 128, 128)) << "above the box";
    EXPECT_TRUE(Near(At(244, 420), 128, 128, 128)) << "below the box";
}

TEST_F(SkeletonDrawingTest, HalfAlphaBlendsOverWhatIsBehind) {
    GameObject* figure = Figure({0, 0, 1, 1});
    figure->GetComponent<SkeletonAnimator>()->GetSkeleton()->SetA(0.5f);
    Draw();
    // Half of blue over half of the grey: red and green 0.5 * 128 = 64, blue 0.5 * 255 + 0.5 * 128
    // = 191.5.
    EXPECT_TRUE(Near(At(180, 320), 64, 64, 191)) << At(180, 320).r << "," << At(180, 320).g << "," << At(180, 320).b;
}

TEST_F(SkeletonDrawingTest, MeshAndSpritesDrawBySortingOrder) {
    struct Case {
        int meshOrder;
        int spriteOrder;
        bool meshOnTop;
    };
    // The figure is created first in each case, so creation order alone can't give both results. 5
    // against 9 shows that the orders are compared with each other, not just by sign.
    for (const Case c : {Case{1, 0, true}, Case{-1, 0, false}, Case{5, 9, false}}) {
        SCOPED_TRACE(std::to_string(c.meshOrder) + " over " + std::to_string(c.spriteOrder));
        GameObject* figure = Figure({0, 1, 0, 1});
        figure->GetComponent<SkeletonMeshRenderer>()->sortingOrder = c.meshOrder;
        auto* square = GameObject::Create("Square")->AddComponent<SpriteRenderer>();
        auto white = std::make_shared<Texture2D>(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) white->SetPixel(x, y, {255, 255, 255, 255});
        // 4 texels at 4 a unit make a 1 unit square, 64 pixels wide, centred inside the figure's
        // 128, so both cover the pixel read below.
        square->sprite = Sprite::Create(white, {0, 0, 4, 4}, {0.5f, 0.5f}, 4);
        square->color = {1, 0, 0, 1};
        square->sortingOrder = c.spriteOrder;
        Draw();
        const Pixel p = At(180, 320);
        EXPECT_TRUE(c.meshOnTop ? Near(p, 0, 255, 0) : Near(p, 255, 0, 0));
        Object::Destroy(figure);
        Object::Destroy(square->gameObject());
        // Runs a frame after the destroy calls so that this case's objects don't linger into the
        // next one.
        Frames(1);
    }
}

TEST_F(SkeletonDrawingTest, AMeshWithoutASkeletonOrWithAnEmptyBoxDrawsNothing) {
    struct Case {
        const char* name;
        bool bridge;
        Vector2 size;
        bool meshEnabled;
    };
    // Each row spoils one condition only: no skeleton, zero width, or a disabled mesh renderer.
    const Case cases[] = {{"no bridge", false, {2, 2}, true},
                          {"empty box", true, {0, 2}, true},
                          {"mesh switched off", true, {2, 2}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* figure = Figure({1, 0, 0, 1}, c.size, {}, c.bridge);
        figure->GetComponent<SkeletonMeshRenderer>()->setEnabled(c.meshEnabled);
        Draw();
        // The figure is centred here, so a mesh drawn by mistake would turn this pixel red.
        EXPECT_TRUE(Near(At(180, 320), 128, 128, 128));
        Object::Destroy(figure);
        Frames(1);
    }
}
