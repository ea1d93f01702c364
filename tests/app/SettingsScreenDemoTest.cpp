// The demo's settings screen: opened from mode select, built from its packaged template, opening
// both calibration screens, the language list and the tap-area layout chooser, the support
// screen with its e-mail forms and the rate prompt.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>

#include "app/GameRegistration.h"
#include "app/GameScenesFixture.h"
#include "app/SettingsScreen.h"
#include "engine/platform/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/UI.h"
#include "engine/ui/UILayout.h"
#include "engine/core/World.h"
#include "frame/ui/CheckBoxAnimation.h"
#include "frame/ui/FpsCounter.h"
#include "frame/core/GameSettings.h"
#include "menus/HomeController.h"
#include "frame/ui/LanguageSettingPopup.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/ui/RatePopup.h"
#include "frame/scenes/SceneController.h"
#include "frame/ui/ToastManager.h"
#include "menus/CustomerSupportController.h"
#include "menus/SelectTapAreaControlMode.h"
#include "menus/SettingAdjustLatencyAudioController.h"
#include "frame/ui/SettingController.h"
#include "menus/SettingMusicDelayController.h"
#include "menus/SubmitEmailUI.h"
#include "frame/ui/UITemplate.h"
#include "services/ServiceSettings.h"
#include "songs/LevelController.h"
#include "support/LocalHttpServer.h"

using engine::GameObject;
using engine::SceneManager;

namespace {

// Drives the settings screen inside a running game and checks what its controls show, change and
// open. The tests that need the screen reach mode select first, open it there and then look up its
// parts by path below the screen's root. Controls are worked in two ways: ClickAt calls the button
// directly, while TapOn sends a finger through the input system and so also needs the object to be
// visible and reachable. State carries on within a test, so later checks depend on earlier clicks.
// The support tests also need a local service set up before the game starts.
class SettingsScreenDemoTest : public scenetest::GameScenesTest {
protected:
    // Boots at home and taps into mode select (a second run, so not into the tutorial).
    bool ReachModeSelect() {
        // Set before the start, so the count is already in place when the tap on the home screen
        // decides where to go.
        PlayerProgressStore::SetGamePlayCount(1);
        if (!StartAtHome()) return false;
        Click("TapToPlay");
        RunFor(1.0);
        // A wrong scene is reported as false, not as a failure here, so callers wrap the call in
        // ASSERT_TRUE and stop before they look for a screen that is not there.
        if (SceneManager::GetActiveScene().name != SceneController::SCENE_MODE_SELECT()) return false;
        CloseLoginBonus();
        return true;
    }
    // The path is relative to the settings screen's root, so "Panel/Close" and
    // "AdjustLatency/Buttons/Done" both resolve from there. A missing screen, object or button
    // component gives null, which ClickAt turns into a failure naming the path.
    static engine::Button* ButtonAt(const std::string& path) {
        SettingController* screen = engine::FindObjectOfType<SettingController>(true);
        engine::Transform* t = screen ? screen->transform()->Find(path) : nullptr;
        return t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
    }
    // A finger pressed and lifted on the middle of the object at `path` under the root `root`.
    void TapOn(engine::Transform* root, const std::string& path) {
        // The ASSERT macros leave only this helper, which is why it returns void; the calling test
        // carries on with its next line after such a failure.
        engine::Transform* t = root->Find(path);
        ASSERT_NE(t, nullptr) << path;
        ASSERT_TRUE(t->gameObject()->activeInHierarchy()) << path;
        const engine::Rect r = engine::UILayout::ScreenRect(t->gameObject()->GetComponent<engine::RectTransform>());
        // The middle of the rectangle: with x 100 and width 40 the finger lands at 120.
        const engine::Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
        // The press is stamped 0.01 s ahead and the lift 0.03 s ahead. The six frames below last
        // about 0.1 s at 60 frames a second, so both events fall due before the helper returns.
        // Both use finger 0 at the same point, which makes them a tap and not a drag.
        double when = engine::Time::unscaledTime() + 0.01;
        engine::Input::InjectTouch({0, engine::TouchPhase::Began, at, when, {}});
        engine::Input::InjectTouch({0, engine::TouchPhase::Ended, at, when + 0.02, {}});
        Frames(6);
    }
    // An active object under an inactive parent counts as not shown. So does a path that does not
    // exist, so a false result alone does not prove that the object is present but hidden.
    static bool Shown(engine::Transform* root, const std::string& path) {
        engine::Transform* t = root->Find(path);
        return t && t->gameObject()->activeInHierarchy();
    }
    // No touch is sent and no frame runs, so callers can check an immediate effect on the next
    // line but must run frames themselves for anything that takes time.
    static void ClickAt(const std::string& path) {
        engine::Button* b = ButtonAt(path);
        ASSERT_NE(b, nullptr) << path;
        b->Click();
    }
};

TEST_F(SettingsScreenDemoTest, TheTemplateNamesOnlyKnownTypes) {
    // This test loads the template without starting the game, so it registers the component types
    // itself before the names are checked against them.
    app::RegisterAllTypes();
    auto prefab = engine::Resources::Load<engine::Prefab>("Prefabs/SettingsScreen");
    ASSERT_TRUE(prefab);
    EXPECT_TRUE(UITemplate::UnknownTypes(*prefab).empty());
}

TEST_F(SettingsScreenDemoTest, ModeSelectOpensTheScreenWhichOpensItsCalibrationScreensAndTheLanguageList) {
    ASSERT_TRUE(ReachModeSelect());
    Click("SettingsButton");
    Frames(2);
    SettingController* screen = engine::FindObjectOfType<SettingController>();
    ASSERT_NE(screen, nullptr);
    // Every reference of the template is set and the controls show the settings.
    for (const auto* box : {&screen->settingSFX, &screen->settingMusic, &screen->settingVibration,
                            &screen->settingOpponentNote, &screen->settingShowRating, &screen->settingShowCombo,
                            &screen->settingShowNoteSplash, &screen->settingShowFlashLight, &screen->settingShowFPS,
                            &screen->settingShowSongLength, &screen->settingShowHUD, &screen->settingGunSFX,
                            &screen->settingCombineNote, &screen->settingTapAreaTransparent}) {
        // The loop holds the addresses of the screen's reference fields, so the first star reaches
        // the field and the arrow then reaches the check box behind it.
        ASSERT_TRUE(*box);
        ASSERT_TRUE((*box)->enable && (*box)->disable);
        // The "enable" picture has to agree with the stored state, whichever value that setting
        // starts with.
        EXPECT_EQ((*box)->enable->gameObject()->activeSelf(), (*box)->isEnable);
    }
    ASSERT_TRUE(screen->txtDelayTime && screen->txtQualitySetting && screen->txtTapAreaPositionSetting &&
                screen->txtLanguageSetting && screen->debugSongDataUrl && screen->buttonInternalSpeaker);
    // These starting values are the base for the clicks below: one Plus takes the delay from 0ms
    // to 10ms, and one Minus takes the tap area from MEDIUM to LOW.
    EXPECT_EQ(screen->txtDelayTime->text, "0ms");
    EXPECT_EQ(screen->txtQualitySetting->text, "High");
    EXPECT_EQ(screen->txtTapAreaPositionSetting->text, "MEDIUM");
    EXPECT_EQ(screen->txtLanguageSetting->text, SettingController::CurrentLanguageName());
    EXPECT_FALSE(screen->debugObject->activeSelf());
    EXPECT_TRUE(FpsCounter::ins);

    // A switch row flips its picture and its setting together.
    ClickAt("Panel/Vibration");
    EXPECT_FALSE(SettingController::isVibration());
    EXPECT_FALSE(screen->settingVibration->isEnable);
    ClickAt("Panel/Note delay/Plus");
    EXPECT_EQ(screen->txtDelayTime->text, "10ms");
    ClickAt("Panel/Tap area/Minus");
    EXPECT_EQ(screen->txtTapAreaPositionSetting->text, "LOW");

    // The language steps through the table: French labels, and back.
    SettingController::CurrentLanguage(2);  // "es"; next is "fr"
    ClickAt("Panel/Language/Plus");
    EXPECT_EQ(SettingController::CurrentLanguageCode(), "fr");
    // The position is still the LOW chosen above; only its label has changed language. Back in
    // English, further down, it must read LOW again.
    EXPECT_EQ(screen->txtTapAreaPositionSetting->text, "BAS");
    engine::Transform* title = screen->transform()->Find("Panel/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->gameObject()->GetComponent<engine::Text>()->text, "Paramètres");

    ClickAt("Panel/Calibrate/OpenClickTest");
    auto* click = engine::FindObjectOfType<SettingAdjustLatencyAudioController>();
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->state, LatencyTestState::PLAYING);
    // A little over two seconds at 60 frames a second. The check asks for at least one click, not
    // an exact count, so it does not depend on the precise rhythm.
    Frames(130);
    EXPECT_GE(click->clicksPlayed, 1);
    ClickAt("AdjustLatency/Buttons/Done");
    EXPECT_FALSE(click->gameObject()->activeSelf());

    ClickAt("Panel/Calibrate/OpenSongCheck");
    auto* check = engine::FindObjectOfType<SettingMusicDelayController>();
    ASSERT_NE(check, nullptr);
    // Loading is spread over frames, so this waits up to 120 of them and stops early once the
    // music is there. The loop ends quietly at its limit, and the ASSERT after it tells the two
    // outcomes apart.
    for (int i = 0; i < 120 && !check->isMusicLoaded; ++i) Frames(1);
    ASSERT_TRUE(check->isMusicLoaded) << "the packaged tutorial loads";
    EXPECT_FALSE(check->noteViews.empty());
    EXPECT_TRUE(check->btnStart->gameObject()->activeSelf());
    ClickAt("MusicDelay/Close");
    EXPECT_FALSE(check->gameObject()->activeSelf());

    ClickAt("Panel/Language/OpenLanguage");
    Frames(2);
    auto* popup = engine::FindObjectOfType<LanguageSettingPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->tabHeaders.size(), GameSettings::LANGUAGE_NAMES.size());
    // The choice is made by calling the popup's own handler, without pressing a header. It brings
    // back English, which the label checks after "Done" rely on.
    popup->OnSelectLanguage("en");
    Click("Done");
    EXPECT_FALSE(popup->gameObject()->activeInHierarchy());
    EXPECT_EQ(screen->txtLanguageSetting->text, SettingController::CurrentLanguageName());
    EXPECT_EQ(screen->txtTapAreaPositionSetting->text, "LOW");

    ClickAt("Panel/Calibrate/TapLayout");
    ASSERT_TRUE(SelectTapAreaControlMode::ins);
    EXPECT_TRUE(SelectTapAreaControlMode::ins->container->activeSelf());
    ClickAt("TapAreaChooser/Container/Mode2");
    // Choosing the second layout clears the flag for the first, so the choice is read from the
    // level controller and not from the chooser's pictures.
    EXPECT_FALSE(LevelController::ins->isSelectTapArea1);
    ClickAt("TapAreaChooser/Container/Hide");

    ClickAt("Panel/Data/ToggleDebug");
    EXPECT_TRUE(screen->debugObject->activeSelf());
    ClickAt("Panel/Close");
    EXPECT_FALSE(screen->gameObject()->activeSelf());
    // Opening again shows the same screen.
    Click("SettingsButton");
    // Closing only deactivated the object, so the pointer taken at the first opening is still
    // valid and can be compared with the one found now.
    EXPECT_EQ(engine::FindObjectOfType<SettingController>(), screen);
}

// The supporter service the support screen asks: a known e-mail, and subscriptions counted.
class SupporterService {
public:
    SupporterService() {
        // Both routes are added before the server starts, so no request can arrive ahead of its
        // handler.
        http.server().Get("/supporter/user-information", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"email":"known@example.com","subscribed":false})", "application/json");
        });
        // The handler keeps a pointer to this object and counts each subscription request, so the
        // object has to stay in place while the server runs.
        http.server().Post("/supporter/follow-us", [this](const httplib::Request&, httplib::Response& res) {
            ++follows;
            res.set_content(R"({"subscribed":true})", "application/json");
        });
        http.Start();
        ServiceSettings s;
        // The address is asked for after Start and then put into the settings override, which
        // sends the game's supporter requests to this local server.
        s.supporterUrl = http.Url("/supporter");
        s.tokenB = "token-b";
        ServiceSettings::Override(s);
    }
    // Atomic because the server's thread raises it while the test's thread reads it.
    std::atomic<int> follows{0};

private:
    // Declared after the counter, so it is destroyed first and the counter outlives the server
    // whose handler uses it.
    testsupport::LocalHttpServer http;
};

TEST_F(SettingsScreenDemoTest, WithoutWebRequestsOrAPolicyLinkOnlyTheRateButtonShows) {
    ASSERT_TRUE(ReachModeSelect());
    Click("SettingsButton");
    Frames(2);
    SettingController* screen = engine::FindObjectOfType<SettingController>();
    ASSERT_NE(screen, nullptr);
    // Neither web requests nor a policy link are set in this test, so these two links stay hidden,
    // while the rate button needs neither. The next test sets both and taps the same links.
    EXPECT_FALSE(Shown(screen->transform(), "Panel/Links/Support"));
    EXPECT_FALSE(Shown(screen->transform(), "Panel/Links/Privacy"));
    EXPECT_TRUE(Shown(screen->transform(), "Panel/Links/RateUs"));
}

TEST_F(SettingsScreenDemoTest, TheSupportButtonOpensTheSupportScreenWhoseNewsletterFormTakesATypedAddress) {
    // Created before the game starts, so the override is in force by the time the support screen
    // sends its first request.
    SupporterService service;
    ASSERT_TRUE(ReachModeSelect());
    // What the remote configuration sets when the game's web requests and the policy are on.
    GameSettings::IS_CALL_API_REQUEST = 1;
    GameSettings::PRIVACY_POLICY_URL = "https://example.com/privacy";
    Click("SettingsButton");
    Frames(2);
    SettingController* screen = engine::FindObjectOfType<SettingController>();
    ASSERT_NE(screen, nullptr);
    TapOn(screen->transform(), "Panel/Links/Privacy");
    EXPECT_EQ(engine::Application::lastOpenedURL(), "https://example.com/privacy");

    TapOn(screen->transform(), "Panel/Links/Support");
    auto* support = engine::FindObjectOfType<CustomerSupportController>();
    ASSERT_NE(support, nullptr);
    // The local service answers on its own thread: frames run until it has, by the clock (a
    // fast build runs many frames before the first request is even sent).
    const auto framesUntil = [this](const std::function<bool()>& done) {
        // The steady clock gives a limit of 20 s that changes to the system time cannot move.
        // Running out of time is no failure here; the check after each wait reports it.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < until) Frames(1);
    };
    framesUntil([support] { return support->isUserInformationLoaded; });
    // The loaded flag only ends the wait; this separate check makes sure that information really
    // came back.
    ASSERT_TRUE(support->userInformation) << "the local service answers";
    engine::Transform* root = support->transform();
    TapOn(root, "Panel/Box/SocialPage");
    EXPECT_EQ(engine::Application::lastOpenedURL(), GameSettings::SUPPORT_SOCIAL_URL);

    // The newsletter form opens behind the fade, filled with the known address.
    TapOn(root, "Panel/Box/Newsletter");
    RunFor(1.5);
    SubmitEmailUI* form = support->submitEmailUI.get();
    ASSERT_TRUE(form && form->gameObject()->activeSelf());
    EXPECT_EQ(form->emailInput->text(), "known@example.com");
    // The known address is refused; a typed one is sent and the form closes.
    TapOn(root, "SubmitEmail/Box/Submit");
    // The service reported this address itself, so submitting it unchanged must send no
    // subscription.
    EXPECT_EQ(service.follows, 0);
    TapOn(root, "SubmitEmail/Box/Email");
    // The keys and text below name no target, so the field must hold the focus first.
    ASSERT_TRUE(form->emailInput->isFocused());
    for (int i = 0; i < 11; ++i) {  // "example.com"
        engine::Input::InjectKeyDown("backspace");
        // One frame for each key press, so that the eleven presses are handled one by one. They
        // leave "known@", and the typed "example.org" completes the new address.
        Frames(1);
    }
    engine::Input::InjectText("example.org");
    Frames(2);
    // Return ends the editing, and the check below makes sure the text is kept as typed.
    engine::Input::InjectKeyDown("return");
    Frames(2);
    EXPECT_EQ(form->emailInput->text(), "known@example.org");
    TapOn(root, "SubmitEmail/Box/Submit");
    // The form closes only after the service has answered, so the wait is on the form; the count
    // is then exactly 1, since the refused attempt added nothing.
    framesUntil([form] { return !form->gameObject()->activeSelf(); });
    EXPECT_EQ(service.follows, 1);
    EXPECT_FALSE(form->gameObject()->activeSelf());

    // The feedback form opens and closes; the screen closes, and opens again as the same one.
    TapOn(root, "Panel/Box/Feedback");
    // Gives the fade time to finish before the form is expected to be visible.
    RunFor(1.5);
    EXPECT_TRUE(Shown(root, "SubmitFeedback"));
    TapOn(root, "SubmitFeedback/Box/Close");
    EXPECT_FALSE(Shown(root, "SubmitFeedback"));
    TapOn(root, "Panel/Box/Close");
    EXPECT_FALSE(support->gameObject()->activeSelf());
    ClickAt("Panel/Links/Support");
    EXPECT_EQ(engine::FindObjectOfType<CustomerSupportController>(), support);
}

TEST_F(SettingsScreenDemoTest, TheRateButtonAsksTheQuestionChainUpToTheStorePage) {
    ASSERT_TRUE(ReachModeSelect());
    Click("SettingsButton");
    Frames(2);
    SettingController* screen = engine::FindObjectOfType<SettingController>();
    ASSERT_NE(screen, nullptr);
    auto* popup = engine::FindObjectOfType<RatePopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->isShow());

    // "No" on the first question closes it, unrated.
    TapOn(screen->transform(), "Panel/Links/RateUs");
    ASSERT_TRUE(popup->isShow());
    EXPECT_EQ(popup->status->text, RatePopup::enjoy);
    TapOn(popup->transform(), "Box/No");
    EXPECT_FALSE(popup->isShow());
    EXPECT_FALSE(RatePopup::IsRated());

    // Yes, then "rate now": the store page opens and the game counts as rated.
    TapOn(screen->transform(), "Panel/Links/RateUs");
    TapOn(popup->transform(), "Box/Yes");
    // The same Yes button serves both questions, so the popup gets half a second to move on to the
    // second before its text is read and Yes is tapped again.
    RunFor(0.5);
    ASSERT_TRUE(popup->isShow());
    EXPECT_EQ(popup->status->text, RatePopup::like);
    TapOn(popup->transform(), "Box/Yes");
    EXPECT_FALSE(popup->isShow());
    // Only this path marks the game as rated; the "No" above closed the popup and left the mark
    // unset.
    EXPECT_TRUE(RatePopup::IsRated());
    EXPECT_EQ(engine::Application::lastOpenedURL(), GameSettings::GetStoreUrl());
}

}  // namespace
