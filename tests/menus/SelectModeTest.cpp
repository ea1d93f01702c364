// The difficulty picker: its start from the level state, the wrapping steps with exactly one
// label shown, the change action, and the secondary interstitial each step asks for.
#include "menus/SelectMode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/AdsSdk.h"
#include "frame/core/GameSettings.h"
#include "services/AdsManager.h"
#include "songs/LevelController.h"
#include "support/AdsStandIn.h"
#include "support/DesignEvents.h"
#include "support/EngineFixture.h"

using engine::GameObject;

namespace {

class SelectModeTest : public testsupport::EngineTest {
protected:
    // The interstitial test lowers static limits in GameSettings, and without this reset they
    // would carry over into later tests.
    void TearDown() override {
        EngineTest::TearDown();
        GameSettings::ResetToDefaults();
    }
    // Builds the picker inactive, fills it and then activates it, so its start already finds the
    // labels and the callback. The label order has to follow the Difficulty values, since the
    // picker shows the label at the index of the mode: hell is the fourth label, index 3. The
    // counter belongs to the caller and has to be alive whenever the picker steps.
    SelectMode* MakePicker(int* changes) {
        GameObject* go = GameObject::Create("SelectMode");
        go->SetActive(false);
        auto* picker = go->AddComponent<SelectMode>();
        for (const char* name : {"easy", "normal", "hard", "hell"}) {
            GameObject* label = GameObject::Create(name);
            label->transform()->SetParent(go->transform(), false);
            picker->listDifficultMode.emplace_back(label);
        }
        picker->onValueChanged = [changes] { ++*changes; };
        go->SetActive(true);
        Frames(1);
        return picker;
    }
    static std::vector<bool> Shown(const SelectMode* picker) {
        std::vector<bool> shown;
        for (const auto& label : picker->listDifficultMode) shown.push_back(label->activeSelf());
        return shown;
    }
    // Counts exact matches in the design events written under the test's data directory, so the
    // number is a running total for the test and not the ads since the last call.
    int NotMainAds() const {
        int n = 0;
        for (const std::string& e : testsupport::DesignEvents(dataDir())) n += e == "Ads:ShowAds:NotMain" ? 1 : 0;
        return n;
    }
};

TEST_F(SelectModeTest, StartsAtTheLevelStatesDifficultyAndStepsWrapBothWays) {
    // Set before the picker exists, because the picker takes its first mode from the level state
    // when it starts.
    GameObject::Create("LevelController")->AddComponent<LevelController>()->gameDifficultMode = Difficulty::hell;
    int changes = 0;
    SelectMode* picker = MakePicker(&changes);
    EXPECT_EQ(picker->currentDifficultMode, Difficulty::hell);
    EXPECT_EQ(Shown(picker), (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(changes, 1) << "once at start";

    // From index 3 the next step wraps to 0, easy, and the step back wraps to 3 again.
    picker->NextMode();
    EXPECT_EQ(picker->currentDifficultMode, Difficulty::easy);
    EXPECT_EQ(Shown(picker), (std::vector<bool>{true, false, false, false}));
    picker->PreviousMode();
    EXPECT_EQ(picker->currentDifficultMode, Difficulty::hell);
    EXPECT_EQ(Shown(picker), (std::vector<bool>{false, false, false, true}));
    // A click on the current mode steps forward as NextMode does: hell to easy, then easy to
    // normal.
    picker->OnClickCurrentMode();
    picker->OnClickCurrentMode();
    EXPECT_EQ(picker->currentDifficultMode, Difficulty::normal);
    EXPECT_EQ(Shown(picker), (std::vector<bool>{false, true, false, false}));
    // One call at the start, one for NextMode, one for PreviousMode and two for the clicks make
    // five.
    EXPECT_EQ(changes, 5);
}

TEST_F(SelectModeTest, EveryStepAsksForASecondaryInterstitial) {
    // Both limits go to zero so that neither the play count nor the time since the last ad holds
    // back two steps a few frames apart.
    GameSettings::NUM_PLAY_TO_SHOW_ADS = 0;
    GameSettings::INTERSTITIAL_GAP_OTHER_SECONDS = 0;
    auto* ads = GameObject::Create("Ads")->AddComponent<AdsManager>();
    int changes = 0;
    SelectMode* picker = MakePicker(&changes);
    EXPECT_EQ(NotMainAds(), 0) << "the start shows no ad";

    // Written directly to give the step a known start; the wrap to easy then shows that the mode
    // changes even while an ad comes up.
    picker->currentDifficultMode = Difficulty::hell;
    testsupport::ReadyAds(ads, {engine::ads::AdKind::Interstitial});
    picker->NextMode();
    EXPECT_EQ(picker->currentDifficultMode, Difficulty::easy);
    EXPECT_TRUE(ads->isShowingFullVideoAds);
    EXPECT_EQ(NotMainAds(), 1);
    // The first ad has to be closed, and a few frames run, before a second one can be made ready
    // and shown.
    testsupport::CloseShownAd();
    Frames(3);

    testsupport::ReadyAds(ads, {engine::ads::AdKind::Interstitial});
    picker->PreviousMode();
    EXPECT_EQ(picker->currentDifficultMode, Difficulty::hell);
    EXPECT_EQ(NotMainAds(), 2);
}

}  // namespace
