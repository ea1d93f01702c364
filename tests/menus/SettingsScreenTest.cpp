// The settings screen: check boxes, steppers with their wrap and rounding rules, the output
// buttons, clearing the cache, the debug section, and what reaches a running play.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/audio/PlaybackClock.h"
#include "engine/platform/Application.h"
#include "engine/audio/AudioOutput.h"
#include "engine/platform/Display.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Haptics.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/QualitySettings.h"
#include "engine/core/Time.h"
#include "engine/ui/UI.h"
#include "engine/core/World.h"
#include "frame/ui/CheckBoxAnimation.h"
#include "frame/ui/CustomSelectOptionUI.h"
#include "frame/core/GameSettings.h"
#include "frame/text/InScriptTextTranslatorUI.h"
#include "frame/ui/LanguageSettingPopup.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/stores/ProfileStore.h"
#include "frame/ui/SettingController.h"
#include "frame/stores/StoreClock.h"
#include "frame/stores/StoreRegistry.h"
#include "frame/stores/StoredDate.h"
#include "frame/text/TextTranslator.h"
#include "frame/text/TextTranslatorUI.h"
#include "frame/ui/Toast.h"
#include "frame/ui/ToastManager.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/cosmetics/SelectedCharacterResource.h"
#include "gameplay/cosmetics/SelectedComboTextResource.h"
#include "gameplay/cosmetics/SelectedCountDownStartGameResource.h"
#include "gameplay/cosmetics/SelectedHealthBarResource.h"
#include "gameplay/cosmetics/SelectedNoteResource.h"
#include "gameplay/cosmetics/SelectedTouchEffectResource.h"
#include "frame/ui/BannerArea.h"
#include "services/AdsManager.h"
#include "services/SongUrl.h"
#include "songs/GameStatic.h"
#include "songs/LevelController.h"
#include "songs/SongData.h"
#include "songs/SongUrlCollection.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::PlayerPrefs;
namespace fs = std::filesystem;

namespace {

// A game controller whose note timing the test can read.
class ProbeGame : public GameController {
public:
    float Offset() const { return NoteTimeOffset(); }
};

// Builds the screen by hand where the game would use a layout. Screen wires up the controller,
// RunningGame adds a play for the tests that need one, and the set-up and teardown reset the
// static state that both of them touch.
class SettingsScreenTest : public testsupport::EngineTest {
protected:
    // Settings, devices and the controller's static fields outlive a single test, so they are put
    // back before each one. A leftover output name or refresh rate would otherwise decide what the
    // next screen shows.
    void SetUp() override {
        EngineTest::SetUp();
        GameSettings::ResetToDefaults();
        engine::Display::Reset();
        engine::AudioOutput::Reset();
        engine::Haptics::Reset();
        SettingController::maxRefreshRate = -1;
        SettingController::CurrentAudioOutputDeviceSelected.clear();
        LevelController::ins = nullptr;
    }
    // The base teardown runs first, and the static level pointer is cleared after it so that the
    // next test cannot pick up a controller from this one.
    void TearDown() override {
        EngineTest::TearDown();
        engine::AudioOutput::Reset();
        engine::Haptics::Reset();
        LevelController::ins = nullptr;
    }

    // With inScript the label also gets a translator pointing at the same text. The quality and
    // tap area labels are made this way because they show names such as High or LOW, while the
    // other labels take numbers or a language's own name.
    static engine::Text* Label(GameObject* parent, const std::string& name, bool inScript = false) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        auto* text = go->AddComponent<engine::Text>();
        if (inScript) go->AddComponent<InScriptTextTranslatorUI>()->textUI = text;
        return text;
    }
    // A check box with a three-frame animation for each state.
    static CheckBoxAnimation* Box(GameObject* parent, const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        auto* box = go->AddComponent<CheckBoxAnimation>();
        for (const char* state : {"On", "Off"}) {
            GameObject* a = GameObject::Create(state);
            a->transform()->SetParent(go->transform(), false);
            a->AddComponent<engine::Image>();
            auto* anim = a->AddComponent<ImageAnimate>();
            // Without looping the animation comes to rest on its last frame, which is what the
            // check box test looks for.
            anim->isLoop = false;
            // Three separate sprite objects, so a test can tell the first frame from the last by
            // comparing pointers.
            for (int i = 0; i < 3; ++i) anim->spriteList.push_back(std::make_shared<engine::Sprite>());
            (std::string(state) == "On" ? box->enable : box->disable) = anim;
        }
        return box;
    }

    // The screen with every label and check box; started when `start`.
    SettingController* Screen(bool start = true) {
        GameObject* root = GameObject::Create("Settings");
        // Inactive while the fields are filled in. The screen reads its settings into the labels
        // and boxes once it is activated, so the wiring has to be finished by then.
        root->SetActive(false);
        auto* s = root->AddComponent<SettingController>();
        s->txtDelayTime = Label(root, "Delay");
        s->txtTarnwickPlayerSensitivity = Label(root, "Sensitivity");
        s->txtQualitySetting = Label(root, "Quality", true);
        s->txtFPSSetting = Label(root, "Fps");
        s->txtTapAreaPositionSetting = Label(root, "TapArea", true);
        s->txtLanguageSetting = Label(root, "Language");
        for (const char* name : {"Speaker", "Headphones"}) {
            GameObject* b = GameObject::Create(name);
            b->transform()->SetParent(root->transform(), false);
            (std::string(name) == "Speaker" ? s->buttonInternalSpeaker : s->buttonHeadphones) =
                b->AddComponent<engine::Image>();
        }
        // Holds the addresses of the controller's fields, not copies of them, so the loop below
        // assigns the new boxes to the controller itself.
        engine::Ref<CheckBoxAnimation>* boxes[] = {
            &s->settingSFX,          &s->settingMusic,          &s->settingVibration,   &s->settingOpponentNote,
            &s->settingShowRating,   &s->settingShowCombo,      &s->settingShowNoteSplash, &s->settingShowFlashLight,
            &s->settingShowFPS,      &s->settingShowSongLength, &s->settingShowHUD,     &s->settingGunSFX,
            &s->settingCombineNote,  &s->settingTapAreaTransparent};
        for (auto* ref : boxes) *ref = Box(root, "Box");
        GameObject* debug = GameObject::Create("Debug");
        debug->transform()->SetParent(root->transform(), false);
        s->debugObject = debug;
        // Placed under the debug object, so it disappears together with that section when the
        // screen hides it.
        s->settingEnableRemoteConfig = Box(debug, "RemoteConfig");
        auto* field = GameObject::Create("Url");
        field->transform()->SetParent(debug->transform(), false);
        s->debugSongDataUrl = field->AddComponent<engine::InputField>();
        // Activation and one frame let the start-up code run, so a started screen comes back with
        // its labels already filled in. Values a test wants to see at the start have to be stored
        // before this call.
        if (start) {
            root->SetActive(true);
            Frames(1);
        }
        return s;
    }

    // A game scene's statics store pointing at a game controller without music.
    ProbeGame* RunningGame() {
        // The screen reaches the play through this store. Call this before Screen when the
        // screen's first refresh should already reach the game.
        auto* statics = GameObject::Create("GameStatic")->AddComponent<GameStatic>();
        auto* game = GameObject::Create("GameController")->AddComponent<ProbeGame>();
        statics->gameController = game;
        Frames(1);
        return game;
    }

    // An unset label gives a text that fails the comparison, where reading it directly would go
    // through a null reference.
    static std::string Text(const engine::Ref<engine::Text>& t) { return t ? t->text : "<none>"; }
};

// The index is the place of the stored rate among the choices. On a 120 Hz display the choices are
// 30, 60 and 120, so a stored 30 has index 0, while a stored 45 is not among them and gives -1.
// The label still shows 45, and the stored value is not corrected until a step is taken.
TEST_F(SettingsScreenTest, FrameRateChoicesFollowTheDisplayAndAStrangeStoredRateStartsOutsideThem) {
    struct Case {
        int refreshRate, stored;
        std::vector<int> options;
        int index;
    };
    for (const Case& c : {Case{60, 60, {30, 60}, 1}, Case{120, 30, {30, 60, 120}, 0}, Case{120, 45, {30, 60, 120}, -1},
                          Case{60, 45, {30, 60}, -1}}) {
        // The rate is kept in a static field, so it is reset before the display changes from one
        // case to the next; otherwise the choices could still follow the previous display.
        SettingController::maxRefreshRate = -1;
        engine::Display::SetRefreshRates({c.refreshRate});
        // With an argument FPS stores the rate, and without one it reads it. It is stored before
        // the screen is built because the index is worked out at the start.
        SettingController::FPS(c.stored);
        SettingController* s = Screen();
        EXPECT_EQ(s->fpsOptions, c.options) << c.refreshRate << " Hz, stored " << c.stored;
        EXPECT_EQ(s->fpsOptionIndex, c.index) << c.refreshRate << " Hz, stored " << c.stored;
        EXPECT_EQ(Text(s->txtFPSSetting), std::to_string(c.stored));
        // The screen is removed before the next case builds its own, so the cases do not share a
        // live one.
        engine::Object::Destroy(s->gameObject());
        Frames(1);
    }
    SettingController::maxRefreshRate = -1;
    engine::Display::SetRefreshRates({120});
    SettingController::FPS(45);
    SettingController* s = Screen();
    // From index -1 a step up lands on 0, the 30 choice. The step also stores the rate and applies
    // it to the application.
    s->OnIncreaseFPS();
    EXPECT_EQ(SettingController::FPS(), 30);
    EXPECT_EQ(Text(s->txtFPSSetting), "30");
    EXPECT_EQ(engine::Application::targetFrameRate, 30);
    // The index is put back by hand to try the other direction. A step down from -1 goes to the
    // last choice, 120, and the step up after it wraps from index 2 to 0, which is 30.
    s->fpsOptionIndex = -1;
    s->OnDecreaseFPS();
    EXPECT_EQ(SettingController::FPS(), 120);
    s->OnIncreaseFPS();
    EXPECT_EQ(SettingController::FPS(), 30);
}

TEST_F(SettingsScreenTest, TheDelayStepsByTenWithinTheLimitForTheShownOutput) {
    // The connected headset has to be known before the screen starts, as the screen picks its
    // output then.
    engine::AudioOutput::SetDevices({{engine::AudioOutput::TYPE_BLUETOOTH_A2DP, "Headset", true}});
    SettingController* s = Screen();
    ASSERT_EQ(SettingController::CurrentAudioOutputDeviceSelected, "bluetooth");
    // Nothing is stored yet, so 400 is the starting delay for a Bluetooth output. The speaker
    // starts at 0, as seen further down.
    EXPECT_EQ(Text(s->txtDelayTime), "400ms");
    SettingController::SetTimeNoteDelay(1000, "bluetooth");
    s->OnAddDelayTime();
    // The preference key is the common prefix followed by the output's name, which gives each
    // output its own delay. The speaker's name is empty, so its key is the bare prefix.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("timeNoteDelaybluetooth", 0), 1000);
    EXPECT_EQ(Text(s->txtDelayTime), "1000ms");
    s->OnMinusDelayTime();
    EXPECT_EQ(Text(s->txtDelayTime), "990ms");
    // The speaker keeps its own value.
    s->OnSelectInternalDeviceSpeakerSetting();
    EXPECT_EQ(Text(s->txtDelayTime), "0ms");
    // A step down from -995 would give -1005, so the value stops at the lower limit of -1000. The
    // Bluetooth value stays at 990 because the step applies to the output shown at that moment.
    SettingController::SetTimeNoteDelay(-995, "");
    s->OnMinusDelayTime();
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("timeNoteDelay", 0), -1000);
    EXPECT_FLOAT_EQ(SettingController::GetTimeNoteDelay("bluetooth"), 990);
}

TEST_F(SettingsScreenTest, TheOutputButtonsShowTheChosenOutputAndLatencyOffMeansTheSpeaker) {
    engine::AudioOutput::SetDevices({{engine::AudioOutput::TYPE_BLUETOOTH_SCO, "Headset", true}});
    // Has to be off before the screen starts. The headset is connected, yet the screen then
    // chooses the speaker.
    GameSettings::ADJUST_LATENCY_ENABLE = 0;
    SettingController* s = Screen();
    EXPECT_EQ(SettingController::CurrentAudioOutputDeviceSelected, "");
    EXPECT_EQ(s->buttonInternalSpeaker->color, SettingController::SELECTED_OUTPUT_COLOR);
    EXPECT_EQ(s->buttonHeadphones->color, engine::Color::white());
    // A choice made by hand works even with the latency switch off: the highlight moves to the
    // headphones and the label shows that output's delay.
    s->OnSelectBluetoothDeviceSpeakerSetting();
    EXPECT_EQ(s->buttonInternalSpeaker->color, engine::Color::white());
    EXPECT_EQ(s->buttonHeadphones->color, SettingController::SELECTED_OUTPUT_COLOR);
    EXPECT_EQ(Text(s->txtDelayTime), "400ms");
    // Enabling the screen again looks at the outputs again.
    GameSettings::ADJUST_LATENCY_ENABLE = 1;
    s->gameObject()->SetActive(false);
    s->gameObject()->SetActive(true);
    EXPECT_EQ(SettingController::CurrentAudioOutputDeviceSelected, "bluetooth");
}

TEST_F(SettingsScreenTest, SteppersWrapAtTheirEnds) {
    SettingController* s = Screen();
    // Taken from the engine's list of levels, so the wrap is checked against the real number of
    // them.
    const int last = engine::QualitySettings::count() - 1;
    // The value is changed behind the open screen. The stepper works from the stored setting, so
    // from 0 it goes to the last level, stores that, applies it to the engine and updates the
    // label.
    SettingController::Quality(0);
    s->OnMinusQuality();
    EXPECT_EQ(SettingController::Quality(), last);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), last);
    EXPECT_EQ(Text(s->txtQualitySetting), "High");
    s->OnAddQuality();
    EXPECT_EQ(SettingController::Quality(), 0);
    EXPECT_EQ(Text(s->txtQualitySetting), "Low");

    // The positions run from 0 (LOW) to 2 (HIGH), so a step down from 0 gives 2 and a step up from
    // 2 gives 0.
    SettingController::TapAreaPositionSetting(0);
    s->OnMinusTapAreaPosition();
    EXPECT_EQ(SettingController::TapAreaPositionSetting(), 2);
    EXPECT_EQ(Text(s->txtTapAreaPositionSetting), "HIGH");
    s->OnAddTapAreaPosition();
    EXPECT_EQ(SettingController::TapAreaPositionSetting(), 0);
    EXPECT_EQ(Text(s->txtTapAreaPositionSetting), "LOW");

    // The language indices run from 0 to 10. The label shows the language's name, while the code
    // for index 10 is zh-CN.
    SettingController::CurrentLanguage(0);
    s->OnPreviousLanguageIndex();
    EXPECT_EQ(SettingController::CurrentLanguage(), 10);
    EXPECT_EQ(SettingController::CurrentLanguageCode(), "zh-CN");
    EXPECT_EQ(Text(s->txtLanguageSetting), SettingController::CurrentLanguageName());
    s->OnNextLanguageIndex();
    EXPECT_EQ(SettingController::CurrentLanguage(), 0);

    // A start value, the direction of the step, and the value and label expected after it.
    struct Case {
        float start;
        bool add;
        float expected;
        const char* shown;
    };
    // The step is 0.1 and the result is kept to one decimal. 2.7 goes to 2.8 or 2.6, and 0.55 less
    // 0.1 is 0.45, which ends as 0.5. Unlike the other steppers this one stops at its upper end:
    // 9.95 plus 0.1 would pass 10 and is held there, and 10 stays 10. A whole number is shown
    // without a decimal.
    for (const Case& c : {Case{9.95f, true, 10.0f, "10"}, Case{0.55f, false, 0.5f, "0.5"}, Case{2.7f, true, 2.8f, "2.8"},
                          Case{2.7f, false, 2.6f, "2.6"}, Case{10.0f, true, 10.0f, "10"}}) {
        SettingController::PlayerSensitivity(c.start);
        if (c.add) s->OnAddTarnwickePlayerSensitivity();
        else s->OnMinusTarnwickPlayerSensitivity();
        EXPECT_FLOAT_EQ(SettingController::PlayerSensitivity(), c.expected) << c.start;
        EXPECT_EQ(Text(s->txtTarnwickPlayerSensitivity), c.shown) << c.start;
    }
}

TEST_F(SettingsScreenTest, StoredValuesOutsideTheStepsShowTheNearestNameAndApplyTheLastLevel) {
    // Neither value matches a step. The tap area label falls back to LOW, while the quality label
    // and the engine use the last level. The stored numbers themselves stay as they are, which the
    // steps at the end of the test depend on.
    SettingController::TapAreaPositionSetting(7);
    SettingController::Quality(9);
    SettingController* s = Screen();
    EXPECT_EQ(Text(s->txtTapAreaPositionSetting), "LOW");
    EXPECT_EQ(Text(s->txtQualitySetting), "High");
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), engine::QualitySettings::count() - 1);
    SettingController::isVibration(false);
    // This is a static call that works from the stored values. It limits the quality of 9 to the
    // last level, and it also passes the vibration switch on to the haptics.
    SettingController::ApplySetting();
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), engine::QualitySettings::count() - 1);
    EXPECT_FALSE(engine::Haptics::hapticsActive()) << "start-up applies the vibration switch";
    SettingController::Quality(0);
    SettingController::ApplySetting();
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
    // The steppers bring them back into range.
    s->OnAddTapAreaPosition();
    // The step starts from the stored 7, not from the LOW on the label: 7 + 1 = 8, and 8 modulo
    // three positions is 2.
    EXPECT_EQ(SettingController::TapAreaPositionSetting(), 2);
    SettingController::TapAreaPositionSetting(-4);
    // Going down from -4 gives -5, which wraps to 1 (-5 + 6), so a negative remainder does not get
    // stored.
    s->OnMinusTapAreaPosition();
    EXPECT_EQ(SettingController::TapAreaPositionSetting(), 1);
}

TEST_F(SettingsScreenTest, CheckBoxesShowTheirSettingsInFieldOrderAndTheDebugSectionIsHidden) {
    // Three settings are switched off and the rest keep their defaults. With both states present,
    // a box tied to the wrong setting is likely to show up.
    SettingController::isVibration(false);
    SettingController::IsShowHUD(false);
    SettingController::TapAreaTransparentEnabled(false);
    SettingController* s = Screen();
    EXPECT_FALSE(s->debugObject->activeSelf());
    const std::vector<std::pair<engine::Ref<CheckBoxAnimation>, bool>> expected = {
        {s->settingSFX, true},           {s->settingMusic, true},          {s->settingVibration, false},
        {s->settingShowHUD, false},      {s->settingGunSFX, true},         {s->settingTapAreaTransparent, false},
        {s->settingEnableRemoteConfig, true}};
    for (const auto& [box, on] : expected) {
        // Stops the test at an unset box, since the checks below would go through a null
        // reference.
        ASSERT_TRUE(box);
        EXPECT_EQ(box->isEnable, on);
        // Only the state's animation shows, on its last frame.
        EXPECT_EQ(box->enable->gameObject()->activeSelf(), on);
        EXPECT_EQ(box->disable->gameObject()->activeSelf(), !on);
        // The box rests at the end of the animation for its state without playing it, so opening
        // the screen shows finished boxes and no movement.
        ImageAnimate* shown = on ? box->enable.get() : box->disable.get();
        EXPECT_EQ(shown->GetComponent<engine::Image>()->sprite, shown->spriteList.back());
        EXPECT_FALSE(shown->isPlaying());
    }
    // A flip animates while the clock runs and jumps while the game is paused.
    CheckBoxAnimation* box = s->settingVibration.get();
    // Vibration was stored as off, so this turns the box on: its On animation starts from the
    // first frame and the Off object is hidden.
    box->Toggle();
    EXPECT_TRUE(box->isEnable);
    EXPECT_TRUE(box->enable->isPlaying());
    EXPECT_EQ(box->enable->GetComponent<engine::Image>()->sprite, box->enable->spriteList.front());
    EXPECT_FALSE(box->disable->gameObject()->activeSelf());
    // With the time scale at zero an animation would not advance, so the box goes straight to the
    // last frame of the new state. The animation it leaves is put back to its first frame, ready
    // for the next flip.
    engine::Time::setTimeScale(0);
    box->Toggle();
    EXPECT_FALSE(box->disable->isPlaying());
    EXPECT_EQ(box->disable->GetComponent<engine::Image>()->sprite, box->disable->spriteList.back());
    EXPECT_EQ(box->enable->GetComponent<engine::Image>()->sprite, box->enable->spriteList.front());
}

TEST_F(SettingsScreenTest, SwitchClicksFlipTheStoredValuesAndVibrationSilencesTheHaptics) {
    SettingController* s = Screen();
    s->OnVibrationClick();
    // The fallback of 1 differs from the expected 0, so a missing key would fail the check; the
    // click must have written the value.
    EXPECT_EQ(PlayerPrefs::GetInt("isVibration", 1), 0);
    EXPECT_FALSE(engine::Haptics::hapticsActive());
    engine::Haptics::Play(engine::HapticType::LightImpact);
    // A haptic played while vibration is off is dropped and not kept for later. That is why just
    // one is recorded after the switch is turned on again.
    EXPECT_TRUE(engine::Haptics::played().empty());
    s->OnVibrationClick();
    engine::Haptics::Play(engine::HapticType::LightImpact);
    EXPECT_EQ(engine::Haptics::played().size(), 1u);

    // Pairs a preference key with the click handler that should flip it, so one loop can cover the
    // plain switches.
    struct Case {
        const char* key;
        void (SettingController::*click)();
    };
    // These switches start out on, so the first click stores 0 and the second 1. The fallback of
    // -1 tells a key that was not written from either state.
    for (const Case& c : {Case{"isSfxOn", &SettingController::OnSfxClick}, Case{"isBgMusicOn", &SettingController::OnBgMusicClick},
                          Case{"is_show_song_length", &SettingController::OnShowSongLengthClick},
                          Case{"is_show_rating", &SettingController::OnShowRatingClick},
                          Case{"is_show_combo", &SettingController::OnShowComboClick},
                          Case{"is_show_note_splash", &SettingController::OnShowNoteSplashClick},
                          Case{"IsFlashLightEnable", &SettingController::OnShowFlashLightClick},
                          Case{"is_combine_note", &SettingController::OnCombineNoteClick},
                          Case{"isDisplayOpNote", &SettingController::OnDisPlayOpNoteClick},
                          Case{"tap_area_transparent", &SettingController::OnTapAreaTransparentClick}}) {
        (s->*c.click)();
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), 0) << c.key;
        (s->*c.click)();
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), 1) << c.key;
    }
    // The direction is a number and not a switch, but two clicks still go from 0 to 1 and back.
    s->OnNoteDirectionClick();
    EXPECT_EQ(SettingController::CurrentNoteDirection(), 1);
    s->OnNoteDirectionClick();
    EXPECT_EQ(SettingController::CurrentNoteDirection(), 0);
}

TEST_F(SettingsScreenTest, ClearingTheCacheRemovesDownloadsMarksTheCataloguesStaleAndSaysSo) {
    // A catalogue song with a downloaded bundle, and files of every downloaded kind.
    auto song = std::make_shared<Song>();
    song->id = "remote1";
    song->songUrlCollection->songUrls[1].assetUrl = "http://127.0.0.1/remote1";
    auto catalogue = std::make_shared<SongData>();
    catalogue->listSong.push_back(song);
    GameObject* levelObject = GameObject::Create("LevelController");
    // The object stays inactive until the catalogue is set, so the controller does not start
    // without it.
    levelObject->SetActive(false);
    auto* level = levelObject->AddComponent<LevelController>();
    level->songData = catalogue;
    levelObject->SetActive(true);
    // The path comes from the same helper the game uses, with the difficulty of the very entry
    // that got the URL, so the test does not repeat the folder layout.
    const std::string bundle = SongUrl::GetLocalBundlePath("remote1", song->songUrlCollection->songUrls[1].difficultMode);
    std::vector<std::string> files = {bundle, dataDir() + "/CloudBannerImage/banner.png"};
    // A character's download is the file downloader's copy of its cloud URL.
    CharacterResource downloaded("cloud-hero");
    downloaded.cloudAssetUrl = "http://127.0.0.1/chars/cloud-hero.bundle";
    // The list stores a copy, so the cloud URL has to be set before this line; a later change to
    // the local object would not reach it.
    SelectedCharacterResource::Instance()->heroes->characterResources.push_back(downloaded);
    // The local path follows the path part of the URL under the data directory:
    // /chars/cloud-hero.bundle on the server becomes the same path here.
    files.push_back(dataDir() + "/chars/cloud-hero.bundle");
    // Each skin kind: an item's download is the file downloader's copy of its cloud URL too;
    // the downloaded collections' own bundles stay.
    auto cloudItem = [this, &files](auto& collection, const std::string& name) {
        using Item = typename std::remove_cvref_t<decltype(collection.collection)>::value_type::element_type;
        // The item type is taken from the collection's own pointer type, which lets one lambda
        // serve the four skin kinds that keep shared pointers.
        auto item = std::make_shared<Item>(name);
        item->cloudAssetUrl = "http://127.0.0.1/skins/" + name + ".bundle";
        collection.collection.push_back(item);
        collection.SetCloudAssetUrl("http://127.0.0.1/skins/" + name + "-collection.bundle");
        // Just the item's file is listed for removal. The collection's bundle has a URL as well,
        // but it belongs to the files that must stay.
        files.push_back(dataDir() + "/skins/" + name + ".bundle");
    };
    cloudItem(*SelectedHealthBarResource::Instance()->healthBarCollection, "bar");
    cloudItem(*SelectedTouchEffectResource::Instance()->touchEffectCollection, "touch");
    cloudItem(*SelectedComboTextResource::Instance()->comboTextCollection, "combo");
    cloudItem(*SelectedCountDownStartGameResource::Instance()->countDownStartGameCollection, "countdown");
    // Note themes are kept by value in a list of another name, so the lambda above does not fit
    // and the same steps are written out. The URL is set first because the list takes a copy.
    NoteThemeDataResource theme("theme");
    theme.cloudAssetUrl = "http://127.0.0.1/skins/theme.bundle";
    SelectedNoteResource::Instance()->noteCollection->listNotesThemeData.push_back(theme);
    SelectedNoteResource::Instance()->noteCollection->SetCloudAssetUrl("http://127.0.0.1/skins/theme-collection.bundle");
    files.push_back(dataDir() + "/skins/theme.bundle");
    // Files that clearing must leave alone: a song's audio, two collection bundles, and a file in
    // the bundles folder that belongs to no catalogue song. The last one shows that bundles are
    // removed song by song and not by emptying the folder.
    const std::vector<std::string> keptFiles = {dataDir() + "/MusicData/remote1.mp3",
                                                dataDir() + "/skins/bar-collection.bundle",
                                                dataDir() + "/skins/theme-collection.bundle",
                                                dataDir() + "/bundles/not-in-the-catalogue"};
    // Marks the border in the list before the kept files are added. Entries below this index must
    // be gone afterwards.
    const std::size_t removedCount = files.size();
    files.insert(files.end(), keptFiles.begin(), keptFiles.end());
    for (const std::string& f : files) {
        // An output stream does not create missing folders; without this the files would silently
        // not exist, and the removal checks would pass for nothing.
        fs::create_directories(fs::path(f).parent_path());
        std::ofstream(f) << "x";
    }
    IProfileStore* profile = StoreRegistry::Instance->GetProfileStore();
    // Both catalogues are stamped as just loaded, and the song one is confirmed as not expired, so
    // the expiry seen later can be put down to the clearing.
    profile->SetSongDataCacheTime(StoreClock::LocalNow());
    profile->SetSongDataAdsCacheTime(StoreClock::LocalNow());
    ASSERT_FALSE(profile->IsSongDataCacheExpired());

    SettingController* s = Screen();
    s->OClearCachedDataButtonClicked();
    for (std::size_t i = 0; i < removedCount; ++i) EXPECT_FALSE(fs::exists(files[i])) << files[i];
    // The banner folder itself goes, not just the image in it.
    EXPECT_FALSE(fs::exists(dataDir() + "/CloudBannerImage"));
    for (const std::string& kept : keptFiles) EXPECT_TRUE(fs::exists(kept)) << kept << ": only caches are cleared";
    // The stamp is overwritten with the earliest date and the key is not deleted. Any normal cache
    // period counted from that date is long over, so the catalogue counts as expired.
    EXPECT_EQ(PlayerPrefs::GetString(ProfileStore::SONG_DATA_CACHE_KEY, ""), StoredDate::Format(StoredDate::Earliest()));
    EXPECT_EQ(PlayerPrefs::GetString(ProfileStore::SONG_DATA_ADS_CACHE_KEY, ""),
              StoredDate::Format(StoredDate::Earliest()));
    EXPECT_TRUE(profile->IsSongDataCacheExpired());
    EXPECT_TRUE(profile->IsSongDataAdsCacheExpired());
    // Checked with an assertion because calling back() on an empty list is undefined.
    ASSERT_FALSE(ToastManager::Instance()->pool().activeObjects().empty());
    EXPECT_EQ(ToastManager::Instance()->pool().activeObjects().back()->GetComponent<Toast>()->infoText, "Successfully");
    // Nothing left to clear: it still ends with the toast.
    s->OClearCachedDataButtonClicked();
    // No frame runs between the two clicks, so the first toast is still up and the second one
    // joins it.
    EXPECT_EQ(ToastManager::Instance()->pool().activeObjects().size(), 2u);
}

TEST_F(SettingsScreenTest, DebugTogglesStoreZeroAndATypedAddressIsStoredButNotReadBack) {
    SettingController* s = Screen();
    // The three toggles start out on, so a single call stores 0 under each key.
    s->ToogleEnableRemoteConfig();
    s->ToggleEnableRemoteConfig_ENABLE_TO_LOAD_SONG_DATA();
    s->ToggleEnableRemoteConfig_CHARACTER_CLOUD_URL();
    for (const char* key : {"is_enable_remote_config", "IsEnableRemoteConfig_ENABLE_TO_LOAD_SONG_DATA",
                            "IsEnableRemoteConfig_CHARACTER_CLOUD_URL"})
        EXPECT_EQ(PlayerPrefs::GetInt(key, -1), 0) << key;

    // The screen hides this section at the start, and the field inside it has to be active before
    // it can take typed text.
    s->debugObject->SetActive(true);
    engine::InputField* field = s->debugSongDataUrl.get();
    // The test connects the handler itself, as it built the field by hand. The handler reads the
    // text from the field and ignores the argument.
    field->onValueChanged.AddListener([s](const std::string&) { s->OnSongDataUrlChanged(); });
    field->ActivateInputField();
    // Injected text goes to the activated field, and the frames after it let the input pass
    // through the listener into the preferences.
    engine::Input::InjectText("http://127.0.0.1:8080/songs.json");
    Frames(2);
    EXPECT_EQ(PlayerPrefs::GetString("DEBUG_SONGDATAURL", ""), "http://127.0.0.1:8080/songs.json");
    EXPECT_EQ(PlayerProgressStore::GetDebugSongDataUrl(), "");

    // Clearing the data removes the key altogether, where the cache clearing leaves an early date
    // behind.
    s->OnClearData();
    EXPECT_FALSE(PlayerPrefs::HasKey("DEBUG_SONGDATAURL"));
}

TEST_F(SettingsScreenTest, OverARunningPlayTheScreenMovesTheTapAreaAndPushesDelayAndTransparency) {
    ProbeGame* game = RunningGame();
    // Read before the screen touches anything, for the comparison at the end of the test.
    const float before = game->Offset();
    // Position 1 is the middle one, whose line is TAP_LINE_POSITION_Y. It is stored before the
    // screen opens so that the first refresh has a known line.
    SettingController::TapAreaPositionSetting(1);
    SettingController* s = Screen();
    EXPECT_FLOAT_EQ(s->lastTapAreaPositionY, GameSettings::TAP_LINE_POSITION_Y);
    EXPECT_FLOAT_EQ(game->tapAreaPositionY, GameSettings::TAP_LINE_POSITION_Y);
    EXPECT_FLOAT_EQ(game->tapArea2PositionY, GameSettings::PLAYER_TAP_LINE_POSITION_Y);
    EXPECT_FLOAT_EQ(game->boxContainerY, 0) << "the first refresh has nothing to shift";
    EXPECT_FLOAT_EQ(game->tapAreaY, GameSettings::TAP_LINE_POSITION_Y);
    // Transparency is on by default, so the first refresh already lowers the alpha of the tap
    // area.
    EXPECT_FLOAT_EQ(game->tapAreaAlpha, GameController::TAP_AREA_TRANSPARENT_ALPHA);

    // HIGH: the line rises over half a second, on real time, and the notes go with it.
    engine::Time::setTimeScale(0);
    s->OnAddTapAreaPosition();
    // The position used by the play changes at once, and the note container moves by the
    // difference between the two lines. Just the drawn line takes time to follow.
    EXPECT_FLOAT_EQ(game->tapAreaPositionY, GameSettings::TAP_LINE_POSITION_Y_HIGH);
    EXPECT_FLOAT_EQ(game->boxContainerY, GameSettings::TAP_LINE_POSITION_Y_HIGH - GameSettings::TAP_LINE_POSITION_Y);
    // A quarter of a second is halfway, so the line must be strictly between its ends. Another 0.4
    // makes 0.65 seconds, past the half second the move takes. The time scale is zero throughout,
    // so a move on scaled time would not get off the start.
    RunFor(0.25);
    EXPECT_GT(game->tapAreaY, GameSettings::TAP_LINE_POSITION_Y);
    EXPECT_LT(game->tapAreaY, GameSettings::TAP_LINE_POSITION_Y_HIGH);
    RunFor(0.4);
    EXPECT_FLOAT_EQ(game->tapAreaY, GameSettings::TAP_LINE_POSITION_Y_HIGH);
    engine::Time::setTimeScale(1);

    // Transparency reaches the play with the click, unlike the delay below. Switched off, the tap
    // area is fully opaque at 1.
    s->OnTapAreaTransparentClick();
    EXPECT_FLOAT_EQ(game->tapAreaAlpha, 1.0f);
    s->OnTapAreaTransparentClick();
    EXPECT_FLOAT_EQ(game->tapAreaAlpha, GameController::TAP_AREA_TRANSPARENT_ALPHA);

    // A changed delay reaches the play when the screen closes.
    const double delayBefore = engine::PlaybackClock::Get().noteDelay();
    s->OnAddDelayTime();
    // While the screen is open the new delay is stored but the clock keeps the old one.
    EXPECT_DOUBLE_EQ(engine::PlaybackClock::Get().noteDelay(), delayBefore);
    s->gameObject()->SetActive(false);
    // One step is 10 ms and the clock counts in seconds, hence 0.010. The tolerance allows for the
    // conversion from a float.
    EXPECT_NEAR(engine::PlaybackClock::Get().noteDelay(), delayBefore + 0.010, 1e-9);
    EXPECT_FLOAT_EQ(game->Offset(), before) << "the delay is subtracted by the clock, not added to note times";
}

TEST_F(SettingsScreenTest, RisingNotePlaysKeepTheirLineAndLowFollowsAVisibleBanner) {
    GameObject* levelObject = GameObject::Create("LevelController");
    levelObject->SetActive(false);
    auto* level = levelObject->AddComponent<LevelController>();
    // An empty catalogue is enough here, as no song is looked up by the test. It is set before
    // activation, as in the cache test.
    level->songData = std::make_shared<SongData>();
    levelObject->SetActive(true);
    ProbeGame* game = RunningGame();
    // The mode alone does not make a play rising: its controller says so.
    level->gameMode = GameMode::FreePlayNoteUp;
    EXPECT_FALSE(game->IsHasNoteDownToUp());
    game->isNoteDownToUp = true;
    SettingController* s = Screen();
    EXPECT_TRUE(game->IsHasNoteDownToUp());
    // The setting goes from its default, the middle line, to HIGH. The screen notes the new line
    // for itself, but the play and its own calculation stay on the middle one.
    s->OnAddTapAreaPosition();
    EXPECT_FLOAT_EQ(game->tapAreaPositionY, GameSettings::TAP_LINE_POSITION_Y) << "a rising-note play is left alone";
    EXPECT_FLOAT_EQ(s->lastTapAreaPositionY, GameSettings::TAP_LINE_POSITION_Y_HIGH);
    EXPECT_FLOAT_EQ(game->CalculateTapAreaPositionY(), GameSettings::TAP_LINE_POSITION_Y);
    game->isNoteDownToUp = false;
    // The second rising mode behaves the same way: the mode gives false until the controller's own
    // flag is set as well.
    level->gameMode = GameMode::TwoBrakkan;
    EXPECT_FALSE(game->IsHasNoteDownToUp());
    game->isTwoBrakkanMode = true;
    EXPECT_TRUE(game->IsHasNoteDownToUp());
    // Flag and mode go back to an ordinary play, because a rising one would ignore the setting and
    // the banner checks below would test nothing.
    game->isTwoBrakkanMode = false;
    level->gameMode = GameMode::FreePlay;
    EXPECT_FALSE(game->IsHasNoteDownToUp());
    // LOW without a banner is the low line.
    SettingController::TapAreaPositionSetting(0);
    EXPECT_FLOAT_EQ(game->CalculateTapAreaPositionY(), GameSettings::TAP_LINE_POSITION_Y_LOW);
    // A banner 81 px high (540 x 0.15) on a 960 px safe area, camera size 5: 81 / 960 x 10 - 5 + 2.
    auto* ads = GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    BannerArea::heightDevideWidth = 0.15f;
    EXPECT_FLOAT_EQ(game->CalculateTapAreaPositionY(), GameSettings::TAP_LINE_POSITION_Y_LOW)
        << "without a banner view there is nothing to follow";
    ads->bannerView = std::make_shared<BannerView>();
    ads->bannerView->SetHeightInPixels(81);
    // 81 / 960 x 10 is 0.84375, less 5 is -4.15625, and the offset of 2 puts the line at -2.15625,
    // just above the banner.
    EXPECT_NEAR(game->CalculateTapAreaPositionY(), 81.0f / 960.0f * 10.0f - 5.0f + GameSettings::TAP_LINE_OFFSET_LOW, 1e-5);
    // Only LOW follows it.
    SettingController::TapAreaPositionSetting(1);
    EXPECT_FLOAT_EQ(game->CalculateTapAreaPositionY(), GameSettings::TAP_LINE_POSITION_Y);
    // This is a static field that the set-up above does not reset, so it is put back here for
    // later tests.
    BannerArea::heightDevideWidth = 0;
}

TEST_F(SettingsScreenTest, AChangedLanguageTranslatesEveryLabelOfTheSceneWhenTheScreenCloses) {
    SettingController* s = Screen();
    // A label elsewhere in the scene, inactive.
    GameObject* other = GameObject::Create("Other");
    auto* text = other->AddComponent<engine::Text>();
    text->text = "Settings";
    auto* translator = other->AddComponent<TextTranslatorUI>();
    translator->textUI = text;
    // The frame lets the translator start while its object is still active; after that the object
    // is switched off, and closing the screen has to find it anyway.
    Frames(1);
    other->SetActive(false);
    // Changed through the setting and not the screen's stepper. The screen compares languages when
    // it closes, so the way the change was made does not matter.
    SettingController::CurrentLanguage(3);  // "fr"
    s->gameObject()->SetActive(false);
    // The expected text is looked up by the original wording. The second check guards against a
    // lookup that hands back the same word and would let an untranslated label pass.
    EXPECT_EQ(text->text, TextTranslator::Instance()->GetText("Settings", "fr"));
    EXPECT_NE(text->text, "Settings");
    EXPECT_EQ(text->font, TextTranslator::BUILTIN_FONT);
    // Closing without a change leaves labels as they are.
    text->text = "untouched";
    s->gameObject()->SetActive(true);
    s->gameObject()->SetActive(false);
    EXPECT_EQ(text->text, "untouched");
}

TEST_F(SettingsScreenTest, ClosingTheLanguagePopupRefreshesTheScreensLanguage) {
    SettingController* s = Screen();
    // The popup is a separate object with no link to the screen set here, so the refresh has to
    // find the screen by itself.
    GameObject* popupObject = GameObject::Create("LanguageSettingPopup");
    auto* popup = popupObject->AddComponent<LanguageSettingPopup>();
    Frames(1);
    popup->OnSelectLanguage("ja");
    // Choosing a language changes the setting at once, but the screen's label stays on the old
    // name until the popup is switched off.
    EXPECT_NE(s->txtLanguageSetting->text, SettingController::CurrentLanguageName());
    popupObject->SetActive(false);
    EXPECT_EQ(s->txtLanguageSetting->text, SettingController::CurrentLanguageName());
}

}  // namespace

namespace {

// Builds a carousel and records what it reports: moves keeps the actions in order, and stale
// counts calls to a listener that should no longer be attached.
class CustomSelectOptionUITest : public testsupport::EngineTest {
protected:
    // A carousel of three options with next, previous and (optionally) selection buttons.
    CustomSelectOptionUI* Carousel(bool loop, bool selectionButton) {
        GameObject* root = GameObject::Create("Carousel");
        // Inactive until the options, buttons and actions are in place, since Start counts the
        // options and connects the buttons.
        root->SetActive(false);
        auto* c = root->AddComponent<CustomSelectOptionUI>();
        c->isCircleLoop = loop;
        for (int i = 0; i < 3; ++i) {
            GameObject* o = GameObject::Create("Option" + std::to_string(i));
            o->transform()->SetParent(root->transform(), false);
            c->optionObjs.emplace_back(o);
        }
        auto button = [&](const char* name) {
            GameObject* b = GameObject::Create(name);
            b->transform()->SetParent(root->transform(), false);
            return b->AddComponent<engine::Button>();
        };
        c->btnNext = button("Next");
        c->btnPrevious = button("Previous");
        // Left unset otherwise, so the non-looping test also covers a carousel without this
        // button.
        if (selectionButton) c->btnSelection = button("Selection");
        // A listener from the layout that Start must drop.
        c->btnNext->onClick.AddListener([this] { ++stale; });
        // The two directions are written differently so that one list can hold both. Next stores
        // the index itself and previous stores -1 - i, so a move back to 1 is -2 and a move back
        // to 2 is -3. Subtracting 1 keeps a move back to 0 apart from a move forward to 0.
        c->onNextAction = [this](int i) { moves.push_back(i); };
        c->onPreviousAction = [this](int i) { moves.push_back(-1 - i); };
        root->SetActive(true);
        Frames(1);
        return c;
    }
    static std::vector<bool> Shown(CustomSelectOptionUI* c) {
        std::vector<bool> shown;
        for (auto& o : c->optionObjs) shown.push_back(o->activeSelf());
        return shown;
    }
    int stale = 0;
    std::vector<int> moves;
};

TEST_F(CustomSelectOptionUITest, WithoutLoopTheEndsStopItAndHideTheirButton) {
    CustomSelectOptionUI* c = Carousel(false, false);
    EXPECT_EQ(c->optionCount, 3);
    EXPECT_EQ(c->GetCurrentSelection(), 0);
    EXPECT_EQ(Shown(c), (std::vector<bool>{true, false, false}));
    // The first option has nothing before it, so its previous button is hidden right from the
    // start.
    EXPECT_FALSE(c->btnPrevious->gameObject()->activeSelf());
    EXPECT_TRUE(c->btnNext->gameObject()->activeSelf());
    c->btnNext->Click();
    c->btnNext->Click();
    // The clicks moved the carousel but did not reach the listener added before the start, so it
    // has been dropped.
    EXPECT_EQ(stale, 0);
    EXPECT_EQ(Shown(c), (std::vector<bool>{false, false, true}));
    EXPECT_FALSE(c->btnNext->gameObject()->activeSelf());
    c->SelectNext();  // at the end: nothing
    c->btnPrevious->Click();
    // Two moves forward to 1 and 2, then one back to 1. The SelectNext at the end leaves no entry,
    // so a blocked step raises no action either.
    EXPECT_EQ(moves, (std::vector<int>{1, 2, -2}));
    EXPECT_TRUE(c->btnNext->gameObject()->activeSelf());
    EXPECT_TRUE(c->btnPrevious->gameObject()->activeSelf());
    // Out of range or the shown one: ignored.
    c->SetCurrentSelection(7);
    c->SetCurrentSelection(-1);
    // Option 1 is already the current one after the step back, so this call changes nothing.
    c->SetCurrentSelection(1);
    EXPECT_EQ(c->GetCurrentSelection(), 1);
    // A valid index does move the carousel and swaps the visible option, though without raising an
    // action.
    c->SetCurrentSelection(0);
    EXPECT_EQ(Shown(c), (std::vector<bool>{true, false, false}));
    // Already at the first option, so without a loop the step back is ignored.
    c->SelectPrevious();
    EXPECT_EQ(c->GetCurrentSelection(), 0);
    EXPECT_EQ(moves.size(), 3u) << "SetCurrentSelection raises no action";
}

TEST_F(CustomSelectOptionUITest, ALoopWrapsBothWaysAndThePickedOptionMovesOn) {
    CustomSelectOptionUI* c = Carousel(true, true);
    // From 0 a step back wraps to the last option, 2, and is recorded as -3.
    c->SelectPrevious();
    EXPECT_EQ(c->GetCurrentSelection(), 2);
    // The selection button acts like a step forward: from 2 it wraps to 0 and raises the next
    // action, which adds the 0 to the list.
    c->btnSelection->Click();
    EXPECT_EQ(c->GetCurrentSelection(), 0);
    EXPECT_EQ(moves, (std::vector<int>{-3, 0}));
    EXPECT_EQ(Shown(c), (std::vector<bool>{true, false, false}));
    // Looping carousels keep both buttons.
    EXPECT_TRUE(c->btnNext->gameObject()->activeSelf());
    EXPECT_TRUE(c->btnPrevious->gameObject()->activeSelf());
}

}  // namespace
