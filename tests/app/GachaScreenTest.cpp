// The gacha and the login bonus on the mode select screen, as a player meets them: the login
// calendar opens by itself on the first visit with day 1 due, the gacha once the player owns a
// round of tickets; their buttons reopen them by touch and mouse, each popup closes by its button
// and by Escape, and a draw pays and grants before the spin is shown.
#include <gtest/gtest.h>
#include <SDL.h>

#include <cstring>
#include <string>

#include "app/GameScenesFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UI.h"
#include "engine/ui/UILayout.h"
#include "frame/core/GameSettings.h"
#include "frame/scenes/SceneController.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/ui/ExitGamePopup.h"
#include "frame/ui/ScreenParts.h"
#include "menus/HomeController.h"
#include "progression/GachaController.h"
#include "progression/GachaPopup.h"
#include "progression/LoginBonus.h"
#include "progression/RewardReceivedPopup.h"
#include "progression/RewardSystem.h"
#include "support/WindowShot.h"

namespace {

using engine::SceneManager;

engine::Vector2 Middle(const engine::GameObject* go) {
    const engine::Rect r = engine::UILayout::ScreenRect(go->GetComponent<engine::RectTransform>());
    return {r.x + r.width / 2, r.y + r.height / 2};
}

template <class T>
T* Find() {
    return engine::FindObjectOfType<T>(true);
}

class GachaScreenTest : public scenetest::GameScenesTest {
protected:
    void TearDown() override {
        GameScenesTest::TearDown();
        GameSettings::ResetToDefaults();
    }
    bool Enter() {
        PlayerProgressStore::SetGamePlayCount(1);
        if (!StartAtHome()) return false;
        Click("TapToPlay");
        RunFor(1.0);
        return SceneManager::GetActiveScene().name == "ModeSelect4";
    }
    void Tap(const engine::GameObject* go) {
        const double now = engine::Time::realtimeSinceStartupAsDouble();
        engine::Input::InjectTap(0, Middle(go), now + 0.01, now + 0.05);
        Frames(4);
    }
    void Mouse(const engine::GameObject* go) {
        engine::SdlInput sdl;
        const engine::Vector2 at = Middle(go);
        SDL_Event e;
        std::memset(&e, 0, sizeof e);
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
        e.button.x = static_cast<int>(at.x);
        e.button.y = 960 - static_cast<int>(at.y);
        const double now = engine::Time::realtimeSinceStartupAsDouble();
        sdl.HandleAt(e, 540, 960, now + 0.01);
        e.type = SDL_MOUSEBUTTONUP;
        e.button.state = SDL_RELEASED;
        sdl.HandleAt(e, 540, 960, now + 0.05);
        Frames(4);
    }
    void Escape() {
        engine::Input::InjectKeyDown("escape");
        Frames(2);
    }
    static bool ExitAsked() {
        auto* exit = Find<ExitGamePopup>();
        return exit && exit->gShow && exit->gShow->activeSelf();
    }
};

TEST_F(GachaScreenTest, TheLoginCalendarOpensOnceByItselfAndItsButtonReopensIt) {
    ASSERT_TRUE(Enter());
    LoginBonusPopup* calendar = Find<LoginBonusPopup>();
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(calendar->IsOpen()) << "day 1 is due on the first visit";
    const auto days = calendar->Items();
    ASSERT_EQ(days.size(), 7u);
    EXPECT_FLOAT_EQ(days[0]->iconDay->color.g, 235 / 255.0f);
    EXPECT_FLOAT_EQ(days[1]->iconDay->color.g, 18 / 255.0f);

    // Claim by touch: day 1's coins arrive and the reward popup shows them above the calendar.
    PlayerProgressStore::SetCoins(0);
    Tap(engine::GameObject::Find("LoginBonusClaimButton"));
    EXPECT_EQ(PlayerProgressStore::GetCoins(), 20);
    EXPECT_TRUE(PlayerProgressStore::IsLoginBonusRewardClaimed("week", 1));
    RewardReceivedPopup* received = Find<RewardReceivedPopup>();
    ASSERT_NE(received, nullptr);
    EXPECT_TRUE(received->IsOpen());
    // Escape closes the reward popup first, then the calendar, and asks nothing.
    Escape();
    EXPECT_FALSE(received->IsOpen());
    EXPECT_TRUE(calendar->IsOpen());
    Escape();
    EXPECT_FALSE(calendar->IsOpen());
    EXPECT_FALSE(ExitAsked());

    // The button reopens it, by touch and by mouse; the close button closes it.
    engine::GameObject* button = engine::GameObject::Find("LoginBonusButton");
    ASSERT_NE(button, nullptr);
    Tap(button);
    EXPECT_TRUE(calendar->IsOpen());
    Tap(engine::GameObject::Find("LoginBonusCloseButton"));
    EXPECT_FALSE(calendar->IsOpen());
    Mouse(button);
    EXPECT_TRUE(calendar->IsOpen());
    Click("LoginBonusCloseButton");
    Frames(1);

    // The next visit of this run does not open it by itself.
    SceneManager::LoadScene("ModeSelect4");
    Frames(2);
    calendar = Find<LoginBonusPopup>();
    ASSERT_NE(calendar, nullptr);
    EXPECT_FALSE(calendar->IsOpen());
    // Escape on the bare screen still asks to quit.
    Escape();
    EXPECT_TRUE(ExitAsked());
}

TEST_F(GachaScreenTest, TheGachaOpensByItselfOnceARoundIsOwnedAndADrawPaysAtOnce) {
    GameSettings::GACHA_SYSTEM_ENABLE = 1;
    PlayerProgressStore::loginBonusShown = true;  // the calendar already came up this run
    ASSERT_TRUE(Enter());
    EXPECT_EQ(Find<GachaPopup>(), nullptr) << "no tickets: nothing opens";
    engine::GameObject* button = engine::GameObject::Find("GachaButton");
    ASSERT_NE(button, nullptr) << "one open gacha: its button shows";

    PlayerProgressStore::SetGachaItemCount("ticket", 7);
    SceneManager::LoadScene("ModeSelect4");
    Frames(2);
    GachaPopup* popup = Find<GachaPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_TRUE(PlayerProgressStore::IsGachaShown("demo"));
    EXPECT_EQ(popup->numPlayerItemText->text, "7");
    EXPECT_FLOAT_EQ(popup->buttonDrawImg->color.a, 1.0f);

    // A draw by touch: the tickets go and the prize is the player's before the spin stops.
    PlayerProgressStore::SetCoins(0);
    Tap(engine::GameObject::Find("GachaDrawButton"));
    ASSERT_TRUE(popup->spinning);
    EXPECT_EQ(PlayerProgressStore::GetGachaItemCount("ticket") + (PlayerProgressStore::GetCoins() > 0 ? 5 : 0), 7)
        << "five spent, and a coin prize paid or five tickets won back";
    const int coins = PlayerProgressStore::GetCoins();
    const int tickets = PlayerProgressStore::GetGachaItemCount("ticket");
    // Leaving the scene mid-spin loses nothing and pays nothing twice.
    SceneManager::LoadScene("ModeSelect4");
    RunFor(3.0);
    EXPECT_EQ(PlayerProgressStore::GetCoins(), coins);
    EXPECT_EQ(PlayerProgressStore::GetGachaItemCount("ticket"), tickets);

    // Shown once: this visit opens nothing by itself, the button opens it by mouse, Escape closes.
    popup = Find<GachaPopup>();
    EXPECT_EQ(popup, nullptr);
    button = engine::GameObject::Find("GachaButton");
    ASSERT_NE(button, nullptr);
    Mouse(button);
    popup = Find<GachaPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsOpen());
    Escape();
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_FALSE(ExitAsked());
    Tap(button);
    EXPECT_TRUE(popup->IsOpen());
    Tap(engine::GameObject::Find("GachaCloseButton"));
    EXPECT_FALSE(popup->IsOpen());
}

class GachaScreenShotTest : public testsupport::WindowShotTest {
protected:
    void SetUp() override {
        WindowShotTest::SetUp();
        engine::Object::Destroy(camera->gameObject());
        app::RegisterAll();
    }
    void TearDown() override {
        WindowShotTest::TearDown();
        GameSettings::ResetToDefaults();
    }
};

TEST_F(GachaScreenShotTest, TheOpenedGachaShowsItsRingAndTheCalendarItsDueDay) {
    GameSettings::GACHA_SYSTEM_ENABLE = 1;
    PlayerProgressStore::SetGamePlayCount(1);
    PlayerProgressStore::SetGachaItemCount("ticket", 10);  // two rounds
    SceneManager::LoadScene(app::StartSceneName());
    HomeController* home = nullptr;
    for (int i = 0; i < 600 && !(home && home->isBootFinished); ++i) {
        Frames(1);
        home = engine::FindObjectOfType<HomeController>();
    }
    ASSERT_TRUE(home && home->isBootFinished);
    home->EnterGame();
    RunFor(1.0);
    ASSERT_EQ(SceneManager::GetActiveScene().name, "ModeSelect4");
    GachaPopup* gacha = engine::FindObjectOfType<GachaPopup>();
    LoginBonusPopup* calendar = engine::FindObjectOfType<LoginBonusPopup>();
    ASSERT_TRUE(gacha && gacha->IsOpen());
    ASSERT_TRUE(calendar && calendar->IsOpen());

    // The calendar above: day 1 in the due colour, the later days in the future colour.
    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(testsupport::ShootWindow(dataDir() + "/login-bonus.png", 6, picture));
    const auto days = calendar->Items();
    ASSERT_EQ(days.size(), 7u);
    const engine::Color32 due{255, 235, 4, 255}, future{255, 18, 219, 255};
    for (std::size_t i = 0; i < days.size(); ++i) {
        const engine::Rect r = RectOf(days[i]->gameObject());
        const engine::Color32 want = i == 0 ? due : future;
        EXPECT_GT(Count(picture, r, want, 6), Area(r) / 3) << "day " << i + 1;
        EXPECT_LT(Count(picture, r, i == 0 ? future : due, 6), Area(r) / 20) << "day " << i + 1;
    }

    // Closed by its button: the gacha beneath, eight slots with their prizes' pictures and the
    // draw button at full strength (two rounds owned).
    engine::GameObject::Find("LoginBonusCloseButton")->GetComponent<engine::Button>()->Click();
    Frames(1);
    ASSERT_TRUE(testsupport::ShootWindow(dataDir() + "/gacha.png", 6, picture));
    ASSERT_EQ(gacha->listRewardUI.size(), 8u);
    // The fills of the prize pictures: coins, tickets, many coins, in ring order.
    const engine::Color32 fills[] = {{255, 214, 0, 255}, {90, 170, 255, 255}, {255, 120, 40, 255}};
    for (std::size_t i = 0; i < 8; ++i) {
        const engine::Rect r = RectOf(gacha->listRewardUI[i]->icon.get());
        EXPECT_GT(Count(picture, r, fills[i % 3], 10), Area(r) / 10) << "slot " << i;
        for (std::size_t other = 0; other < 3; ++other) {
            if (other == i % 3) continue;
            EXPECT_LT(Count(picture, r, fills[other], 10), Area(r) / 50) << "slot " << i;
        }
    }
    const engine::Rect draw = RectOf(gacha->buttonDrawImg.get());
    const engine::Color c = screenparts::kButtonColor;
    const engine::Color32 full{static_cast<std::uint8_t>(c.r * 255 + 0.5f), static_cast<std::uint8_t>(c.g * 255 + 0.5f),
                               static_cast<std::uint8_t>(c.b * 255 + 0.5f), 255};
    EXPECT_GT(Count(picture, draw, full, 6), Area(draw) / 3) << "the draw button is drawn opaque";
    EXPECT_EQ(gacha->numPlayerItemText->text, "10");
}

}  // namespace
