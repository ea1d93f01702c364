// Entrances of interface elements (ShowAnimation) and the swinging element (MovingLopUI).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/animation/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "frame/ui/ShowAnimation.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class ShowAnimationTest : public testsupport::EngineTest {};

// An element at anchored (40, 25), switched off until the caller shows it.
ShowAnimation* MakeElement(ShowAnimType type) {
    auto* go = GameObject::Create("element");
    // Keeps the element inactive while it is set up, so its first enable already sees the type and
    // distances assigned below.
    go->SetActive(false);
    go->AddComponent<RectTransform>()->setAnchoredPosition({40, 25});
    go->AddComponent<Image>();
    auto* show = go->AddComponent<ShowAnimation>();
    show->showAnimType = type;
    // Width and height differ, so an entrance that used the wrong one would end up in a visibly
    // wrong place.
    show->maxWidth = 100;
    show->maxHeight = 200;
    return show;
}

}  // namespace

TEST_F(ShowAnimationTest, MoveTypesStartFromTheirHiddenPlaceAtEveryEnableAndReturnToTheDefault) {
    // Each hidden place is the rest position (40, 25) shifted along one axis by the maximum: left
    // 40 - 100 = -60, right 40 + 100 = 140, bottom 25 - 200 = -175, top 25 + 200 = 225.
    const struct {
        ShowAnimType type;
        Vector2 hidden;
    } cases[] = {
        {ShowAnimType::MOVE_FROM_LEFT, {-60, 25}},
        {ShowAnimType::MOVE_FROM_RIGHT, {140, 25}},
        {ShowAnimType::MOVE_FROM_BOTTOM, {40, -175}},
        {ShowAnimType::MOVE_FROM_TOP, {40, 225}},
    };
    for (const auto& c : cases) {
        ShowAnimation* show = MakeElement(c.type);
        auto* rect = show->GetComponent<RectTransform>();
        // The second pass enables an element that was left at its hidden place. It must still
        // report (40, 25) as its default and not take the hidden place for it.
        for (int pass = 0; pass < 2; ++pass) {
            show->gameObject()->SetActive(true);
            EXPECT_EQ(show->DefaultPosition(), (Vector2{40, 25}));
            EXPECT_EQ(rect->anchoredPosition(), c.hidden) << static_cast<int>(c.type) << " pass " << pass;
            Frames(15);
            // Only checks that the move is under way after 15 frames, without fixing the curve.
            const Vector2 halfway = rect->anchoredPosition();
            EXPECT_NE(halfway, c.hidden);
            EXPECT_NE(halfway, (Vector2{40, 25}));
            Frames(20);
            EXPECT_EQ(rect->anchoredPosition(), (Vector2{40, 25})) << static_cast<int>(c.type);
            // Switching off puts the element back at its hidden place at once, so it does not
            // flash at its rest position when next enabled.
            show->gameObject()->SetActive(false);
            EXPECT_EQ(rect->anchoredPosition(), c.hidden);
        }
    }
}

TEST_F(ShowAnimationTest, FadeStartsEachEntranceFromAlphaZeroAndHideTweensBack) {
    ShowAnimation* show = MakeElement(ShowAnimType::FADE);
    auto* image = show->GetComponent<Image>();
    for (int pass = 0; pass < 2; ++pass) {
        show->gameObject()->SetActive(true);
        EXPECT_EQ(image->color.a, 0.0f) << "pass " << pass;
        Frames(35);
        EXPECT_FLOAT_EQ(image->color.a, 1.0f);
        // Switched off while fully opaque, so the next pass must reset the alpha to zero by
        // itself.
        show->gameObject()->SetActive(false);
    }
    show->gameObject()->SetActive(true);
    Frames(35);
    // Hiding fades the image out but leaves the object active; a caller that wants it switched off
    // has to do so.
    show->HideAnimation();
    Frames(35);
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);
    EXPECT_TRUE(show->gameObject()->activeSelf());
}

TEST_F(ShowAnimationTest, TheEntranceWaitsForItsDelayAndZoomReturnsToTheRestScale) {
    ShowAnimation* show = MakeElement(ShowAnimType::ZOOM_IN);
    show->transform()->setLocalScale({2, 2, 1});
    show->delayTime = 0.5f;
    show->gameObject()->SetActive(true);
    // Zoom starts at five times the rest scale on every axis: (2, 2, 1) becomes (10, 10, 5). It is
    // applied on enable, before the delay has passed.
    EXPECT_EQ(show->transform()->localScale(), (Vector3{10, 10, 5}));
    Frames(25);  // still within the delay
    EXPECT_EQ(show->transform()->localScale(), (Vector3{10, 10, 5}));
    // The delay of 0.5 s takes 30 frames. 25 + 40 = 65 frames leave 35 for the zoom itself.
    Frames(40);
    EXPECT_EQ(show->transform()->localScale(), (Vector3{2, 2, 1}));
}

TEST_F(ShowAnimationTest, MovingLopUIStaysWithinItsRangeAndSwings) {
    // Speed sign and phase may vary with the random state, so several fixed seeds are tried; a
    // failure can be repeated from the seed it prints.
    for (std::uint32_t seed : {1u, 7u, 99u}) {
        Random::InitState(seed);
        auto* go = GameObject::Create("swing");
        auto* rect = go->AddComponent<RectTransform>();
        rect->setAnchoredPosition({0, 12});
        auto* swing = go->AddComponent<MovingLopUI>();
        // Both start outside the range of -3 to 3 on the opposite side, so the first sample
        // replaces them.
        float low = 10, high = -10;
        for (int frame = 0; frame < 400; ++frame) {
            Frames(1);
            const float x = rect->anchoredPosition().x;
            low = std::min(low, x);
            high = std::max(high, x);
            // ASSERT ends the test at the first frame out of range instead of reporting up to 400
            // failures.
            ASSERT_GE(x, -3.0f) << seed;
            ASSERT_LE(x, 3.0f) << seed;
            ASSERT_EQ(rect->anchoredPosition().y, 12.0f);
        }
        // Over 6.7 s at 2 rad/s it sweeps the whole range.
        EXPECT_LT(low, -2.9f) << seed;
        EXPECT_GT(high, 2.9f) << seed;
        EXPECT_EQ(std::abs(swing->speed), 2.0f);
        // Phase times speed lies between 0 and 1, so at a speed of 2 the phase itself is between 0
        // and 0.5.
        EXPECT_GE(swing->phase * std::abs(swing->speed), 0.0f);
        EXPECT_LE(swing->phase * std::abs(swing->speed), 1.0f);
        Object::DestroyImmediate(go);
    }
}

TEST_F(ShowAnimationTest, AnchoredTweensMoveOnlyTheirAxis) {
    auto* rect = GameObject::Create("moved")->AddComponent<RectTransform>();
    rect->setAnchoredPosition({5, 7});
    // Half a second is 30 frames, so 40 frames are enough to finish and land exactly on the
    // target.
    Tweens::AnchorPosX(rect, 25, 0.5f);
    Frames(40);
    EXPECT_EQ(rect->anchoredPosition(), (Vector2{25, 7}));
    // Starts from where the last tween ended; x must stay at 25 while y goes from 7 to -3.
    Tweens::AnchorPosY(rect, -3, 0.5f);
    Frames(40);
    EXPECT_EQ(rect->anchoredPosition(), (Vector2{25, -3}));
    Tweens::AnchorPos(rect, {0, 0}, 1.0f);
    // Half of the 60 frames this tween needs, so both axes must be strictly between start and
    // target, which shows that they move together.
    Frames(30);
    EXPECT_GT(rect->anchoredPosition().x, 0.0f);
    EXPECT_LT(rect->anchoredPosition().x, 25.0f);
    EXPECT_GT(rect->anchoredPosition().y, -3.0f);
    EXPECT_LT(rect->anchoredPosition().y, 0.0f);
    Frames(40);
    EXPECT_EQ(rect->anchoredPosition(), (Vector2{0, 0}));
}
