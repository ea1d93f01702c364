/*
 * Checks the stored player settings: their keys, defaults, derived values and which of them are
 * saved at once. The settings are static and sit on top of PlayerPrefs and GameSettings, so the
 * fixture resets that shared state around each test. Tests often write a raw value to PlayerPrefs
 * and read it through the controller, or the other way round, which pins the storage format as
 * well as the behaviour. A table of switches lets the same checks run over all on/off settings
 * listed in it, and child processes that are killed show what reaches storage without a later
 * save.
 */
#include "frame/ui/SettingController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "support/KilledProcess.h"
#include "engine/platform/Application.h"
#include "engine/platform/Display.h"
#include "engine/platform/PlayerPrefs.h"
#include "frame/core/GameSettings.h"
#include "support/EngineFixture.h"

using engine::PlayerPrefs;

namespace {

class SettingControllerTest : public testsupport::EngineTest {
protected:
    // Static values outlive a test, so changed settings, display modes and the cached refresh rate
    // have to be put back by hand. The value -1 makes the next maxFPS() call scan the display
    // again.
    void SetUp() override {
        EngineTest::SetUp();
        GameSettings::ResetToDefaults();
        engine::Display::Reset();
        SettingController::maxRefreshRate = -1;
        SettingController::CurrentAudioOutputDeviceSelected.clear();
    }
    // Replaces any system language a test has set, so it does not carry over to the next one. The
    // base class is torn down last.
    void TearDown() override {
        engine::Application::SetSystemLanguageForTests("");
        EngineTest::TearDown();
    }
};

// One on/off setting: the key it is stored under, with its reader and writer wrapped so a loop can
// treat all rows alike.
struct SwitchCase {
    const char* key;
    std::function<bool()> read;
    std::function<void(bool)> write;
};

std::vector<SwitchCase> AllSwitches() {
    using S = SettingController;
    // Reader and writer share a name and differ only in the argument, so each lambda picks one
    // overload. The keys do not follow the method names strictly, for example "IsFlashLightEnable"
    // for isFlashLightEnable, and must match letter for letter. A new switch added here is covered
    // by both loops below.
    return {
        {"isBgMusicOn", [] { return S::isBgMusicOn(); }, [](bool v) { S::isBgMusicOn(v); }},
        {"isSfxOn", [] { return S::isSfxOn(); }, [](bool v) { S::isSfxOn(v); }},
        {"isGunSFXOn", [] { return S::IsGunSFXOn(); }, [](bool v) { S::IsGunSFXOn(v); }},
        {"isVibration", [] { return S::isVibration(); }, [](bool v) { S::isVibration(v); }},
        {"IsFlashLightEnable", [] { return S::isFlashLightEnable(); }, [](bool v) { S::isFlashLightEnable(v); }},
        {"is_show_fps", [] { return S::IsShowFPS(); }, [](bool v) { S::IsShowFPS(v); }},
        {"is_show_hud", [] { return S::IsShowHUD(); }, [](bool v) { S::IsShowHUD(v); }},
        {"is_show_song_length", [] { return S::IsShowSongLength(); }, [](bool v) { S::IsShowSongLength(v); }},
        {"is_show_rating", [] { return S::IsShowRating(); }, [](bool v) { S::IsShowRating(v); }},
        {"is_show_combo", [] { return S::IsShowCombo(); }, [](bool v) { S::IsShowCombo(v); }},
        {"is_show_note_splash", [] { return S::IsShowNoteSplash(); }, [](bool v) { S::IsShowNoteSplash(v); }},
        {"is_combine_note", [] { return S::IsCombineNote(); }, [](bool v) { S::IsCombineNote(v); }},
        {"tap_area_transparent", [] { return S::TapAreaTransparentEnabled(); },
         [](bool v) { S::TapAreaTransparentEnabled(v); }},
        {"isDisplayOpNote", [] { return S::isDisplayOpNote(); }, [](bool v) { S::isDisplayOpNote(v); }},
    };
}

}  // namespace

// Nothing has been stored yet, so every value read here is a fallback. A change to one of them
// alters what players who never touched that setting get.
TEST_F(SettingControllerTest, FreshInstallReadsEverySwitchOnAndTheDefaults) {
    for (const SwitchCase& c : AllSwitches()) EXPECT_TRUE(c.read()) << c.key;
    EXPECT_EQ(SettingController::TapAreaPositionSetting(), 1);
    EXPECT_FLOAT_EQ(SettingController::TapAreaPosition(), -3.6f);
    EXPECT_EQ(SettingController::Quality(), 2);
    EXPECT_EQ(SettingController::CurrentNoteDirection(), 0);
    EXPECT_FLOAT_EQ(SettingController::PlayerSensitivity(), 2.7f);
    EXPECT_FLOAT_EQ(SettingController::GetTimeNoteDelay(""), 0.0f);
    EXPECT_FLOAT_EQ(SettingController::GetTimeNoteDelay("bluetooth"), 400.0f);
    // The language is stored as an index into the list of codes, and English is at 1 there, not at
    // 0.
    EXPECT_EQ(SettingController::CurrentLanguage(), 1);
    EXPECT_EQ(SettingController::CurrentLanguageCode(), "en");
    EXPECT_EQ(SettingController::CurrentLanguageName(), "English");
}

TEST_F(SettingControllerTest, SwitchesStoreOneOrZeroUnderTheirKeysAndReadAnyPositiveAsOn) {
    for (const SwitchCase& c : AllSwitches()) {
        c.write(false);
        // The fallback 7 is a value no writer stores, so a missing or misspelt key shows up as 7
        // instead of passing for 0 or 1.
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, 7), 0) << c.key;
        EXPECT_FALSE(c.read()) << c.key;
        c.write(true);
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, 7), 1) << c.key;
        // Values the writer never produces: 5 reads as on and -1 as off, so the reader tests for
        // greater than zero, not for equality with 1 or for non-zero.
        PlayerPrefs::SetInt(c.key, 5);
        EXPECT_TRUE(c.read()) << c.key;
        PlayerPrefs::SetInt(c.key, -1);
        EXPECT_FALSE(c.read()) << c.key;
    }
}

TEST_F(SettingControllerTest, TapAreaHeightFollowsTheStoredPosition) {
    // 0, 1 and 2 each have their own height. Anything outside that range, such as 7 or -1, falls
    // back to the height of 0, which is -4.5.
    const struct {
        int stored;
        float height;
    } cases[] = {{0, -4.5f}, {1, -3.6f}, {2, -2.0f}, {7, -4.5f}, {-1, -4.5f}};
    for (const auto& c : cases) {
        PlayerPrefs::SetInt("tap_area_position", c.stored);
        EXPECT_FLOAT_EQ(SettingController::TapAreaPosition(), c.height) << c.stored;
    }
    // The heights are the remote-tunable settings, not fixed numbers.
    GameSettings::TAP_LINE_POSITION_Y_HIGH = -1.25f;
    // The stored position is still 2, yet the height is now -1.25 instead of -2.0, so it is looked
    // up at each read and not cached.
    PlayerPrefs::SetInt("tap_area_position", 2);
    EXPECT_FLOAT_EQ(SettingController::TapAreaPosition(), -1.25f);
}

TEST_F(SettingControllerTest, TheHudSwitchTurnsEveryCombinedReadOff) {
    EXPECT_TRUE(SettingController::IsShowFPSStatus());
    EXPECT_TRUE(SettingController::IsShowComboStatus());
    EXPECT_TRUE(SettingController::IsShowRatingStatus());
    EXPECT_TRUE(SettingController::IsShowSongLengthStatus());
    // Switching the HUD off must hide the combined reads without touching the stored switches, so
    // the player's own choices return when it is switched on again.
    SettingController::IsShowHUD(false);
    EXPECT_FALSE(SettingController::IsShowFPSStatus());
    EXPECT_FALSE(SettingController::IsShowComboStatus());
    EXPECT_FALSE(SettingController::IsShowRatingStatus());
    EXPECT_FALSE(SettingController::IsShowSongLengthStatus());
    EXPECT_TRUE(SettingController::IsShowFPS());
    EXPECT_TRUE(SettingController::IsShowCombo());
    EXPECT_TRUE(SettingController::IsShowRating());
    EXPECT_TRUE(SettingController::IsShowSongLength());
    // With the HUD on, each combined read follows its own switch.
    SettingController::IsShowHUD(true);
    // Only one switch is turned off, to show that the combined reads do not affect one another.
    SettingController::IsShowCombo(false);
    EXPECT_FALSE(SettingController::IsShowComboStatus());
    EXPECT_TRUE(SettingController::IsShowRatingStatus());
}

TEST_F(SettingControllerTest, NoteDelayIsKeptPerOutputName) {
    // The output name is appended to the key, so "bluetooth" is stored under
    // "timeNoteDelaybluetooth" and each output keeps its own delay.
    SettingController::SetTimeNoteDelay(120.0f, "bluetooth");
    // Negative delays are valid and must come back unchanged, not clamped to zero.
    SettingController::SetTimeNoteDelay(-30.0f, "");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("timeNoteDelaybluetooth"), 120.0f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("timeNoteDelay"), -30.0f);
    EXPECT_FLOAT_EQ(SettingController::GetTimeNoteDelay("bluetooth"), 120.0f);
    EXPECT_FLOAT_EQ(SettingController::GetTimeNoteDelay(""), -30.0f);
    // Another output's default follows the settings' Bluetooth latency.
    GameSettings::DEFAULT_LATENCY = 250.0f;
    // Nothing was stored for "usb", so the read falls through to the setting just changed.
    EXPECT_FLOAT_EQ(SettingController::GetTimeNoteDelay("usb"), 250.0f);
}

TEST_F(SettingControllerTest, SystemLanguagesMapToTheirIndex) {
    // Names without a row of their own in the mapping end at English, Dutch for example. Only the
    // plain name "Chinese" leads to zh-CN; the two longer variants are treated like unknown names.
    const struct {
        const char* system;
        const char* code;
    } cases[] = {{"Chinese", "zh-CN"},  {"French", "fr"},   {"German", "de"},     {"Italian", "it"},
                 {"Japanese", "ja"},    {"Korean", "ko"},   {"Portuguese", "pt"}, {"Russian", "ru"},
                 {"Spanish", "es"},     {"Vietnamese", "vi"}, {"English", "en"},  {"Dutch", "en"},
                 {"ChineseSimplified", "en"}, {"ChineseTraditional", "en"}, {"Unknown", "en"}};
    for (const auto& c : cases) {
        // Removes the choice made in the previous pass, so each system language is judged as on a
        // first start.
        PlayerPrefs::DeleteKey("CurrentLanguage");
        engine::Application::SetSystemLanguageForTests(c.system);
        SettingController::SettingDefaultLanguage();
        EXPECT_EQ(SettingController::CurrentLanguageCode(), c.code) << c.system;
        const auto& codes = GameSettings::LANGUAGE_CODES;
        // The expected index is looked up in the list rather than written down, so reordering the
        // offered languages does not break this test.
        const int expected = static_cast<int>(std::find(codes.begin(), codes.end(), c.code) - codes.begin());
        EXPECT_EQ(PlayerPrefs::GetInt("CurrentLanguage", -1), expected) << c.system;
    }
}

TEST_F(SettingControllerTest, AStoredLanguageIsNeverOverwrittenAtStart) {
    SettingController::CurrentLanguage(9);
    engine::Application::SetSystemLanguageForTests("French");
    // ApplySetting also handles the default language, but 9 was stored beforehand, so the French
    // system language must be ignored.
    SettingController::ApplySetting();
    EXPECT_EQ(SettingController::CurrentLanguage(), 9);
    EXPECT_EQ(SettingController::CurrentLanguageCode(), "vi");
}

TEST_F(SettingControllerTest, ACodeMissingFromTheOfferedListStoresTheDefaultIndex) {
    // German maps to "de", which this shortened list lacks. The stored index must then be the
    // default 1, not a search result such as -1 or the list's size of 2.
    GameSettings::LANGUAGE_CODES = {"en", "vi"};
    engine::Application::SetSystemLanguageForTests("German");
    SettingController::SettingDefaultLanguage();
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLanguage", -1), 1);
}

TEST_F(SettingControllerTest, FrameRateDefaultsToTheHighestRefreshRateAndIsAppliedAtStart) {
    // The highest rate stands in the middle, so taking the first or the last entry would give 60
    // or 90 and fail.
    engine::Display::SetRefreshRates({60, 120, 90});
    EXPECT_EQ(SettingController::maxFPS(), 120);
    // With no frame rate stored, the setting falls back to the display's maximum.
    EXPECT_EQ(SettingController::FPS(), 120);
    // The scan is kept for the run.
    engine::Display::SetRefreshRates({144});
    EXPECT_EQ(SettingController::maxFPS(), 120);

    // A stored choice wins over the maximum of 120, and ApplySetting is what passes it on to the
    // engine.
    SettingController::FPS(30);
    SettingController::ApplySetting();
    EXPECT_EQ(engine::Application::targetFrameRate, 30);
}

TEST_F(SettingControllerTest, TheRefreshRateScanRepeatsWhileNoModeIsReported) {
    engine::Display::SetResolutions({});
    // With no display mode the result is -1, which equals the unscanned state. The next call
    // therefore scans again and finds 75, whereas a real result would have been kept.
    EXPECT_EQ(SettingController::maxFPS(), -1);
    engine::Display::SetRefreshRates({75});
    EXPECT_EQ(SettingController::maxFPS(), 75);
}

TEST_F(SettingControllerTest, SavedSettingsSurviveAKilledProcessOthersWaitForTheNextSave) {
    // Each setter gets a process of its own. In a shared one, a single setter that saves would
    // also write out the values of the others and hide that they do not save themselves.
    testsupport::RunInKilledProcess([] { SettingController::isFlashLightEnable(false); });
    testsupport::RunInKilledProcess([] { SettingController::IsCombineNote(false); });
    testsupport::RunInKilledProcess([] { SettingController::CurrentNoteDirection(1); });
    testsupport::RunInKilledProcess([] { SettingController::TapAreaPositionSetting(2); });
    testsupport::RunInKilledProcess([] { SettingController::Quality(0); });
    testsupport::RunInKilledProcess([] { SettingController::FPS(45); });
    testsupport::RunInKilledProcess([] { SettingController::PlayerSensitivity(1.5f); });
    // The values written differ from the defaults, such as quality 0 against 2 and sensitivity 1.5
    // against 2.7, so a lost write cannot pass unnoticed.
    EXPECT_FALSE(SettingController::isFlashLightEnable());
    EXPECT_FALSE(SettingController::IsCombineNote());
    EXPECT_EQ(SettingController::CurrentNoteDirection(), 1);
    EXPECT_EQ(SettingController::TapAreaPositionSetting(), 2);
    EXPECT_EQ(SettingController::Quality(), 0);
    EXPECT_EQ(SettingController::FPS(), 45);
    EXPECT_FLOAT_EQ(SettingController::PlayerSensitivity(), 1.5f);

    // These can share one process because none of them saves. If one began to, the keys set before
    // it would appear as well and the checks below would fail.
    testsupport::RunInKilledProcess([] {
        SettingController::isSfxOn(false);
        SettingController::IsShowHUD(false);
        SettingController::CurrentLanguage(4);
        SettingController::SetTimeNoteDelay(50.0f, "bluetooth");
    });
    // Asks for the key itself, since a plain read would return a default and not tell whether
    // anything was stored.
    EXPECT_FALSE(PlayerPrefs::HasKey("isSfxOn"));
    EXPECT_FALSE(PlayerPrefs::HasKey("is_show_hud"));
    EXPECT_FALSE(PlayerPrefs::HasKey("CurrentLanguage"));
    EXPECT_FALSE(PlayerPrefs::HasKey("timeNoteDelaybluetooth"));
}
