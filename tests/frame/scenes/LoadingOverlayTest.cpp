/*
 * Drives two loading overlays through engine time: SceneLoading, which switches its panels on and
 * off, and AlphaLoading, which fades in and is destroyed once its end wait is over. Tests start or
 * end an overlay, advance time with Frames or RunFor, and then read its public fields. In both
 * overlays ending only schedules the hide or destruction, and a later StartLoading does not cancel
 * it. Where an overlay may be destroyed, the test holds it through engine::Ref, which turns false
 * at that point, while a raw pointer would dangle.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/SceneManager.h"
#include "frame/scenes/AlphaLoading.h"
#include "frame/scenes/SceneLoading.h"
#include "frame/ui/UIUtils.h"
#include "support/EngineFixture.h"

using engine::SceneManager;

namespace {

class LoadingOverlayTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::RegisterScene("First", [](const engine::Scene&) { engine::GameObject::Create("first"); });
        SceneManager::RegisterScene("Second", [](const engine::Scene&) { engine::GameObject::Create("second"); });
        SceneManager::LoadScene("First");
        Frames(1);
    }
    // Shown and Hidden are not opposites: with just one of the two panels active both return
    // false, so a half-switched overlay fails either check.
    static bool Shown(SceneLoading* s) { return s->bg->activeSelf() && s->content->activeSelf(); }
    static bool Hidden(SceneLoading* s) { return !s->bg->activeSelf() && !s->content->activeSelf(); }
};

TEST_F(LoadingOverlayTest, SceneLoadingStartShowsPanelsWithClimbingPercentage) {
    SceneLoading* overlay = SceneLoading::Instance();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(Hidden(overlay));
    overlay->StartLoading();
    EXPECT_TRUE(Shown(overlay));
    EXPECT_EQ(overlay->loadingText->text, "0%");

    RunFor(10);
    EXPECT_EQ(overlay->progressPercent, 99);  // never 100 by itself
    EXPECT_EQ(overlay->loadingText->text, "99%");
}

TEST_F(LoadingOverlayTest, SceneLoadingCustomTextStaysThroughFramesAndRestarts) {
    SceneLoading* overlay = SceneLoading::Instance();
    overlay->ShowCustomLoadingText("Loading Config");
    EXPECT_TRUE(Hidden(overlay));  // the text alone shows nothing
    overlay->StartLoading();
    // StartLoading overwrites a text set before it, so a custom text has to be set after the start
    // to stay visible. From then on the percentage still climbs, but no longer reaches the label.
    EXPECT_EQ(overlay->loadingText->text, "0%");  // written once on start
    overlay->ShowCustomLoadingText("Loading Song Data");
    Frames(30);
    EXPECT_EQ(overlay->loadingText->text, "Loading Song Data");
    EXPECT_GT(overlay->progressPercent, 0);
}

TEST_F(LoadingOverlayTest, SceneLoadingEndHidesAfterAnimTimeAndRaisesOnHide) {
    SceneLoading* overlay = SceneLoading::Instance();
    int hides = 0;
    overlay->onHide.AddListener([&] { ++hides; });
    overlay->StartLoading();
    engine::LogCapture log;
    overlay->EndLoading();
    EXPECT_EQ(overlay->progressPercent, 100);
    // onHide fires inside EndLoading, before any frame runs, so listeners are told while the
    // panels are still on screen.
    EXPECT_EQ(hides, 1);
    EXPECT_TRUE(log.Contains("On hide sceneloading"));
    // Half of animTime is too short for the hide. The next run brings the total to one and a half
    // times animTime, which is past it.
    RunFor(overlay->animTime / 2);
    EXPECT_TRUE(Shown(overlay));
    RunFor(overlay->animTime);
    EXPECT_TRUE(Hidden(overlay));
}

TEST_F(LoadingOverlayTest, SceneLoadingStartDuringPendingHideIsStillHidden) {
    SceneLoading* overlay = SceneLoading::Instance();
    overlay->StartLoading();
    overlay->EndLoading();
    Frames(2);
    // This start comes two frames into the wait and shows the panels at once, yet the hide
    // scheduled by EndLoading still runs when animTime is up.
    overlay->StartLoading();
    EXPECT_TRUE(Shown(overlay));
    RunFor(overlay->animTime + 0.1);
    EXPECT_TRUE(Hidden(overlay));
}

TEST_F(LoadingOverlayTest, SceneLoadingOnePictureIsAlwaysShown) {
    SceneLoading* overlay = SceneLoading::Instance();
    auto picture = std::make_shared<engine::Sprite>();
    auto kept = std::make_shared<engine::Sprite>();
    overlay->loadingSprites.clear();  // the packaged template brings pictures of its own
    overlay->loadingImage->sprite = kept;
    overlay->StartLoading();
    EXPECT_EQ(overlay->loadingImage->sprite, kept);  // no pictures: the image keeps its own
    overlay->loadingSprites = {picture};
    // With one entry in the list every start has to land on that picture, so the result is the
    // same on each of the five restarts.
    for (int i = 0; i < 5; ++i) {
        overlay->StartLoading();
        EXPECT_EQ(overlay->loadingImage->sprite, picture);
    }
}

TEST_F(LoadingOverlayTest, OverlaysSurviveSceneLoad) {
    SceneLoading* scene = SceneLoading::Instance();
    engine::Ref<SceneLoading> sceneRef = scene;
    scene->StartLoading();
    engine::Ref<AlphaLoading> alphaRef = AlphaLoading::Instance();
    // The 0.2 second fade begins before the scene change and has to finish after it, which shows
    // that the overlay keeps running and is not merely kept alive.
    alphaRef->StartLoading(0.2f);

    SceneManager::LoadScene("Second");
    Frames(2);
    ASSERT_TRUE(sceneRef);
    // Instance creates an overlay when there is none, so comparing pointers proves that the old
    // one was found again and no second one built.
    EXPECT_EQ(SceneLoading::Instance(), sceneRef.get());
    EXPECT_TRUE(Shown(scene));
    ASSERT_TRUE(alphaRef);
    EXPECT_EQ(AlphaLoading::Instance(), alphaRef.get());
    RunFor(0.3);
    EXPECT_FLOAT_EQ(alphaRef->bg->color.a, 1.0f);

    scene->EndLoading();
    RunFor(scene->animTime + 0.1);
    EXPECT_TRUE(Hidden(scene));
}

TEST_F(LoadingOverlayTest, AlphaLoadingFadesInAndIsDestroyedAfterFadeOut) {
    engine::Ref<AlphaLoading> overlay = AlphaLoading::Instance();
    overlay->ShowCustomLoadingText("Please wait");
    overlay->StartLoading(0.5f);
    EXPECT_FLOAT_EQ(overlay->bg->color.a, 0.0f);
    RunFor(0.25);
    EXPECT_GT(overlay->bg->color.a, 0.0f);
    EXPECT_LT(overlay->bg->color.a, 1.0f);
    // 0.25 + 0.35 = 0.6 seconds, just beyond the 0.5 second fade, so alpha has reached its full
    // value.
    RunFor(0.35);
    EXPECT_FLOAT_EQ(overlay->bg->color.a, 1.0f);
    EXPECT_EQ(overlay->loadingText->text, "Please wait");

    overlay->EndLoading(0.5f);
    EXPECT_EQ(overlay->progressPercent, 100);
    EXPECT_EQ(AlphaLoading::Instance(), overlay.get());  // still there until the wait ends
    RunFor(0.6);
    EXPECT_FALSE(overlay);

    // Instance now builds a new overlay, and neither the custom text flag nor the 100 percent of
    // the destroyed one carries over.
    AlphaLoading* fresh = AlphaLoading::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->isCustomText);
    EXPECT_EQ(fresh->progressPercent, 0);
}

TEST_F(LoadingOverlayTest, AlphaLoadingRestartDuringFadeOutIsStillDestroyed) {
    engine::Ref<AlphaLoading> overlay = AlphaLoading::Instance();
    overlay->StartLoading(0.1f);
    RunFor(0.2);
    // Counting from this call, destruction is due at 0.5 seconds. The restart comes at 0.2, the
    // overlay is fully opaque and alive at 0.4, and it is gone by 0.6.
    overlay->EndLoading(0.5f);
    RunFor(0.2);
    overlay->StartLoading(0.1f);
    RunFor(0.2);
    ASSERT_TRUE(overlay);
    EXPECT_FLOAT_EQ(overlay->bg->color.a, 1.0f);
    RunFor(0.2);
    EXPECT_FALSE(overlay);
}

TEST_F(LoadingOverlayTest, AlphaLoadingEndsItselfAfterMaxTime) {
    engine::Ref<AlphaLoading> overlay = AlphaLoading::Instance();
    overlay->maxTimeDestroy = 1;
    overlay->StartLoading(0.1f);
    RunFor(1.1);
    ASSERT_TRUE(overlay);
    // The time limit starts the normal ending and does not destroy at once: the overlay still
    // exists at 1.1 seconds and is gone by 1.7.
    EXPECT_TRUE(overlay->isEnding());
    RunFor(0.6);
    EXPECT_FALSE(overlay);
}

TEST_F(LoadingOverlayTest, FadeHookDrivesAlphaLoading) {
    // Clearing the hook first proves that creating the overlay is what installs it.
    UIUtils::fadeLoadingOverlay = nullptr;
    AlphaLoading::Instance();
    ASSERT_TRUE(UIUtils::fadeLoadingOverlay);
    UIUtils::fadeLoadingOverlay(true, 0.2f);
    // Current only looks up the overlay and gives null when there is none, unlike Instance, which
    // would create one and spoil the last check of this test.
    engine::Ref<AlphaLoading> overlay = AlphaLoading::Current();
    RunFor(0.3);
    EXPECT_FLOAT_EQ(overlay->bg->color.a, 1.0f);
    UIUtils::fadeLoadingOverlay(false, 0.2f);
    RunFor(0.3);
    EXPECT_FALSE(overlay);
    // Hiding with no overlay up builds none.
    UIUtils::fadeLoadingOverlay(false, 0.2f);
    Frames(1);
    EXPECT_EQ(AlphaLoading::Current(), nullptr);
}

}  // namespace
