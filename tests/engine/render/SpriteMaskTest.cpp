// Sorting layers in their fixed order, and where masked sprites are seen.
#include "engine/render/SpriteMask.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Transform.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class SpriteMaskTest : public testsupport::EngineTest {};

TEST_F(SpriteMaskTest, LayersSortBeforeOrdersAndUnknownNamesSortAsDefault) {
    EXPECT_LT(SortingLayer::GetLayerValueFromName("Background"), SortingLayer::GetLayerValueFromName("Default"));
    // An unknown name gets the value of "Default" instead of an error, so a sprite with a misspelt
    // layer is still sorted.
    EXPECT_EQ(SortingLayer::GetLayerValueFromName("NoSuchLayer"), SortingLayer::GetLayerValueFromName("Default"));
    EXPECT_TRUE(SortingLayer::DrawsBefore("Default", 500, "Note", -5)) << "the layer decides before the order";
    EXPECT_TRUE(SortingLayer::DrawsBefore("Note", 1, "Note", 2));
    // Both names count as the same layer, so the orders decide, and 3 does not draw before 2.
    EXPECT_FALSE(SortingLayer::DrawsBefore("NoSuchLayer", 3, "Default", 2));
}

TEST_F(SpriteMaskTest, MaskedRenderersShowInsideOrOutsideTheMasksThatAffectThem) {
    auto* maskObject = GameObject::Create("mask");
    auto* mask = maskObject->AddComponent<SpriteMask>();
    mask->sprite = Sprite::Create(nullptr, {0, 0, 200, 100});  // 2 x 1 units around the origin
    auto* go = GameObject::Create("sprite");
    auto* inside = go->AddComponent<SpriteRenderer>();
    inside->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    // The mask reaches 1 unit to each side and 0.5 up and down, so (0.9, 0.4) is just inside and x
    // = 1.1 just outside.
    EXPECT_TRUE(SpriteMask::IsVisibleAt(*inside, {0.9f, 0.4f}));
    EXPECT_FALSE(SpriteMask::IsVisibleAt(*inside, {1.1f, 0}));
    inside->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    EXPECT_FALSE(SpriteMask::IsVisibleAt(*inside, {0, 0}));
    inside->maskInteraction = SpriteMaskInteraction::None;
    // With no interaction set, the mask over the same point makes no difference.
    EXPECT_TRUE(SpriteMask::IsVisibleAt(*inside, {0, 0}));

    // A custom range affects only what draws after its back and up to its front.
    inside->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    // Until now the mask applied to the sprite whatever its layer; from here on it covers "Note"
    // from order 0 to 10.
    mask->isCustomRangeActive = true;
    mask->backSortingLayerName = mask->frontSortingLayerName = "Note";
    mask->backSortingOrder = 0;
    mask->frontSortingOrder = 10;
    inside->sortingLayerName = "Note";
    inside->sortingOrder = 5;
    EXPECT_TRUE(SpriteMask::IsVisibleAt(*inside, {0, 0}));
    // The point is still under the mask's shape, but order 11 lies outside the range. With no mask
    // applying to it, a sprite that shows only inside masks is hidden everywhere.
    inside->sortingOrder = 11;
    EXPECT_FALSE(SpriteMask::IsVisibleAt(*inside, {0, 0})) << "beyond the front: no mask reveals it";
}

}  // namespace
