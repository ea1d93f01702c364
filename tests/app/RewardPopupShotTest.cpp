// The reward popup on the mode select screen as the window draws it: a coin grant shows its
// icon and amount in a box over the dimmed screen; OK shows the next item, the back key closes
// the popup without asking to quit.
#include <gtest/gtest.h>

#include <memory>

#include "app/GameRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UI.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/ui/ExitGamePopup.h"
#include "menus/HomeController.h"
#include "progression/RewardReceivedPopup.h"
#include "progression/RewardSystem.h"
#include "support/WindowShot.h"

using engine::SceneManager;

namespace {

// Brings the program to the mode select screen, hands its reward system two coin rewards at once
// and follows the popup through both. Coins gives each reward a single-colour icon, so counting
// that colour in the icon's rectangle shows which reward was drawn. The picture is taken while the
// first reward is up; after that the OK button and the back key are checked through object state
// alone.
std::shared_ptr<RewardData> Coins(int num, engine::Color32 colour) {
    auto texture = std::make_shared<engine::Texture2D>(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) texture->SetPixel(x, y, colour);
    auto r = std::make_shared<RewardData>();
    r->rewardType = RewardType::GET_COIN;
    r->num = num;
    r->icon = engine::Sprite::Create(texture, {0, 0, 8, 8});
    return r;
}

class RewardPopupShotTest : public testsupport::WindowShotTest {
protected:
    void SetUp() override {
        WindowShotTest::SetUp();
        engine::Object::Destroy(camera->gameObject());
        app::RegisterAll();
    }
    // Settings go back to their defaults last, so nothing changed during the test or its teardown
    // reaches the next one.
    void TearDown() override {
        WindowShotTest::TearDown();
        GameSettings::ResetToDefaults();
    }
    // A later launch at the mode select screen; its reward system.
    RewardSystem* EnterModeSelect() {
        PlayerProgressStore::SetGamePlayCount(1);
        SceneManager::LoadScene(app::StartSceneName());
        HomeController* home = nullptr;
        // The controller is looked up again after each frame, since it may not exist yet, and the
        // wait ends after 600 frames at the latest.
        for (int i = 0; i < 600 && !(home && home->isBootFinished); ++i) {
            Frames(1);
            home = engine::FindObjectOfType<HomeController>();
        }
        // A boot that never finished gives null, which the test's first assertion reports instead
        // of a crash on the next line.
        if (!home || !home->isBootFinished) return nullptr;
        home->EnterGame();
        RunFor(1.0);
        if (SceneManager::GetActiveScene().name != "ModeSelect4") return nullptr;
        return RewardSystem::ins.get();
    }
};

TEST_F(RewardPopupShotTest, ACoinGrantIsDrawnOverTheScreenAndOkAndTheBackKeyLeaveIt) {
    RewardSystem* system = EnterModeSelect();
    ASSERT_TRUE(system);
    RewardReceivedPopup* popup = system->rewardReceivedPopup.get();
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->IsOpen());
    const engine::Color32 green{30, 200, 60, 255}, orange{240, 140, 20, 255};
    // Both rewards go in with one call; the differing amounts and colours tell which one is
    // showing.
    system->HandleReceivedRewards({Coins(25, green), Coins(5, orange)});
    ASSERT_TRUE(popup->IsOpen());

    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(testsupport::ShootWindow(dataDir() + "/reward-popup.png", 6, picture));
    const engine::Rect icon = RectOf(popup->rewardIcon.get());
    // Half the rectangle is enough, which leaves room for an icon that does not fill it.
    EXPECT_GT(Count(picture, icon, green, 20), Area(icon) / 2) << "the reward's icon";
    const engine::Rect amount = RectOf(popup->numText.get());
    EXPECT_GT(Count(picture, amount, Light), 40) << "the amount in light letters";
    const engine::Rect ok = RectOf(popup->transform()->Find("Box/OkButton")->gameObject());
    EXPECT_GT(Count(picture, ok, [](engine::Color32 p) { return p.b > 170 && p.r < 90; }), Area(ok) / 2);
    // Around the box the mode buttons are dimmed.
    EXPECT_GT(Count(picture, {10, 10, 60, 60}, [](engine::Color32 p) { return p.r < 60 && p.g < 60 && p.b < 70; }),
              3000);

    popup->transform()->Find("Box/OkButton")->gameObject()->GetComponent<engine::Button>()->Click();
    // The second reward is still waiting, so the first OK must not close the popup.
    ASSERT_TRUE(popup->IsOpen());
    EXPECT_EQ(popup->numText->text, "x5");
    auto* exit = engine::FindObjectOfType<ExitGamePopup>();
    ASSERT_TRUE(exit);
    engine::Input::InjectKeyDown("escape");
    // The injected key is handled during a frame, so one has to run before the checks.
    Frames(1);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_FALSE(exit->gShow->activeSelf()) << "the back key closed the popup only";
}

}  // namespace
