// Materials: named colours, the main colour's choice and its alpha, copies that do not share,
// and the alpha fade tween.
#include <gtest/gtest.h>

#include "engine/animation/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/scene/Prefab.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class MaterialTest : public testsupport::EngineTest {};

TEST_F(MaterialTest, NamedColoursAndTheMainOne) {
    Material m;
    EXPECT_EQ(m.GetColor(Material::COLOR), Color::white()) << "a missing colour reads white";
    m.SetColor(Material::TINT_COLOR, {0.1f, 0.2f, 0.3f, 0.4f});
    // Only a tint: it is the main colour.
    EXPECT_FLOAT_EQ(m.alpha(), 0.4f);
    // SetAlpha writes to whichever colour is the main one, here the tint, and leaves its red,
    // green and blue alone.
    m.SetAlpha(0.9f);
    EXPECT_EQ(m.GetColor(Material::TINT_COLOR), (Color{0.1f, 0.2f, 0.3f, 0.9f}));
    m.SetColor(Material::COLOR, {1, 0, 0, 0.5f});
    EXPECT_FLOAT_EQ(m.alpha(), 0.5f) << "_Color wins once it is set";
    // The main colour is now COLOR, so the tint must keep its 0.9.
    m.SetAlpha(0.0f);
    EXPECT_EQ(m.GetColor(Material::COLOR), (Color{1, 0, 0, 0}));
    EXPECT_FLOAT_EQ(m.GetColor(Material::TINT_COLOR).a, 0.9f);
}

TEST_F(MaterialTest, ACopiedRendererHasItsOwnMaterial) {
    auto* object = GameObject::Create("Plate");
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->material->SetColor(Material::COLOR, {0, 1, 0, 1});
    GameObject* copy = Instantiate(object);
    ASSERT_NE(copy, nullptr);
    auto* other = copy->GetComponent<MeshRenderer>();
    ASSERT_NE(other, nullptr);
    // Sharing one material between the copies would make the alpha change below show on the
    // original as well.
    ASSERT_NE(other->material, renderer->material);
    other->material->SetAlpha(0.25f);
    EXPECT_FLOAT_EQ(renderer->material->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(other->material->alpha(), 0.25f);
}

TEST_F(MaterialTest, FadeRunsTheAlphaToItsEndAndDiesWithItsLink) {
    auto* object = GameObject::Create("Plate");
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->material->SetColor(Material::COLOR, {1, 1, 1, 0});
    FadeMaterial(renderer->material, 1.0f, 0.5f, object);
    // Half of the 0.5 s fade. The bounds are wide so that the test does not depend on the exact
    // curve.
    RunFor(0.25);
    const float half = renderer->material->alpha();
    EXPECT_GT(half, 0.2f);
    EXPECT_LT(half, 0.8f);
    // The clock is now at 0.75 s, past the end, so the alpha must have stopped at 1 without
    // overshooting.
    RunFor(0.5);
    EXPECT_FLOAT_EQ(renderer->material->alpha(), 1.0f);

    // This reference keeps the material alive after its renderer is gone, so its alpha can still
    // be read.
    std::shared_ptr<Material> kept = renderer->material;
    FadeMaterial(kept, 0.0f, 1.0f, object);
    // A few frames of a one-second fade leave the alpha well above 0, so a fade that ran on would
    // be noticed.
    Frames(3);
    Object::Destroy(object);
    // Gives the deferred Destroy time to take effect before the alpha is sampled.
    Frames(2);
    const float left = kept->alpha();
    RunFor(1.5);
    EXPECT_FLOAT_EQ(kept->alpha(), left) << "the fade stopped with its object";
    EXPECT_GT(left, 0.0f);
}

}  // namespace
