// The end-of-song latency advice: yes opens the settings screen with the calibration over the
// game, moves the dialogue on and leaves only the continue button; without the screens the
// dialogue ends.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "frame/ui/SettingController.h"
#include "menus/SettingAdjustLatencyAudioController.h"
#include "progression/RecommendAdjustLatencyDialog.h"
#include "support/EngineFixture.h"
#include "support/SceneObjects.h"

using namespace engine;
using testsupport::Child;

namespace {

// Builds a small scene of canvas, holder and dialogue, with the three buttons beside the dialogue.
// The depth matters: the settings screen is expected under the dialogue's grandparent, which here
// is the canvas.
class RecommendAdjustLatencyDialogTest : public testsupport::EngineTest {
protected:
    RecommendAdjustLatencyDialog* MakeDialog() {
        GameObject* canvas = GameObject::Create("Canvas");
        GameObject* holder = Child(canvas, "Holder");
        auto* dialog = Child(holder, "Dialog")->AddComponent<RecommendAdjustLatencyDialog>();
        // Two lines, starting at the first, leave room to move on from index 0 to 1 without
        // reaching the end of the dialogue.
        dialog->lines = {":player:Your headphones add a delay.", ":player:Tap along to measure it."};
        dialog->lineIndex = 0;
        dialog->buttonYes = Child(holder, "Yes");
        dialog->buttonNo = Child(holder, "No");
        dialog->buttonContinue = Child(holder, "Continue");
        // Hidden at first, so that finding it active later shows that the yes click revealed it.
        dialog->buttonContinue->SetActive(false);
        return dialog;
    }
};

TEST_F(RecommendAdjustLatencyDialogTest, YesOpensTheCalibrationAndLeavesOnlyContinue) {
    RecommendAdjustLatencyDialog* dialog = MakeDialog();
    GameObject* settingsObject = GameObject::Create("Settings");
    // Both the screen and the calibration below it start inactive. Each has to be activated, since
    // an active child under an inactive parent would not be seen.
    settingsObject->SetActive(false);
    auto* settings = settingsObject->AddComponent<SettingController>();
    GameObject* latencyObject = Child(settingsObject, "Latency");
    latencyObject->SetActive(false);
    latencyObject->AddComponent<SettingAdjustLatencyAudioController>();
    Frames(1);

    dialog->OnClickYes();
    EXPECT_TRUE(settingsObject->activeSelf());
    EXPECT_TRUE(latencyObject->activeSelf());
    // Without a game the settings go under the dialogue's grandparent, over the game.
    EXPECT_EQ(settings->transform()->parent(), dialog->transform()->parent()->parent());
    EXPECT_EQ(dialog->lineIndex, 1);
    EXPECT_FALSE(dialog->buttonYes->activeSelf());
    EXPECT_FALSE(dialog->buttonNo->activeSelf());
    EXPECT_TRUE(dialog->buttonContinue->activeSelf());
}

TEST_F(RecommendAdjustLatencyDialogTest, WithoutTheCalibrationTheDialogueEnds) {
    RecommendAdjustLatencyDialog* dialog = MakeDialog();
    bool ended = false;
    // Captures the local flag by reference, which holds because the click runs inside this test.
    dialog->onEnd = [&ended] { ended = true; };
    GameObject* settingsObject = GameObject::Create("Settings");
    settingsObject->SetActive(false);
    // The settings screen exists here but has no calibration below it. The screen alone is not
    // enough: it stays closed, onEnd is called and the dialogue hides itself, with the yes button
    // left as it was.
    settingsObject->AddComponent<SettingController>();
    Frames(1);

    dialog->OnClickYes();
    EXPECT_TRUE(ended);
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
    EXPECT_FALSE(settingsObject->activeSelf());
    EXPECT_TRUE(dialog->buttonYes->activeSelf()) << "nothing else changed";
}

}  // namespace
