#pragma once
// SettingController: the player's settings. Its class-wide accessors are the one way the game
// reads and writes them (sound, display switches, tap-area height, quality, frame rate,
// language, ball-hopping sensitivity, per-output note delay); they work without the settings
// screen, which is the component part of this class.
//
// Every value lives in the key-value store. Switches are integers: above 0 reads as on, the
// setters write 1 or 0. Setters of the values that must not be lost (flash light, note
// combining, note direction, tap-area position, quality, frame rate, sensitivity) save the
// store to disk right after writing; the others leave the write for the next save.
//
// Reads and writes share one name: SettingController::isSfxOn() reads, isSfxOn(false) writes.
//
// The screen: check boxes, steppers and the two audio-output buttons of a settings panel, in a
// menu or over a paused play. Each switch button calls its check box's Toggle and the click
// operation below, so picture and stored value flip together. Operations that change what a
// running play shows (tap-area height and transparency, note delay) reach into the game
// controller of the song statics store when there is one.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"
#include "frame/ui/CheckBoxAnimation.h"
#include "frame/text/ILanguageTextReceiver.h"

class SettingController : public engine::Component, public ILanguageTextReceiver {
public:
    static constexpr const char* KEY_BG_MUSIC = "isBgMusicOn";
    static constexpr const char* KEY_SFX = "isSfxOn";
    static constexpr const char* KEY_GUN_SFX = "isGunSFXOn";
    static constexpr const char* KEY_VIBRATION = "isVibration";
    static constexpr const char* KEY_FLASH_LIGHT = "IsFlashLightEnable";
    static constexpr const char* KEY_SHOW_FPS = "is_show_fps";
    static constexpr const char* KEY_SHOW_HUD = "is_show_hud";
    static constexpr const char* KEY_SHOW_SONG_LENGTH = "is_show_song_length";
    static constexpr const char* KEY_SHOW_RATING = "is_show_rating";
    static constexpr const char* KEY_SHOW_COMBO = "is_show_combo";
    static constexpr const char* KEY_SHOW_NOTE_SPLASH = "is_show_note_splash";
    static constexpr const char* KEY_COMBINE_NOTE = "is_combine_note";
    static constexpr const char* KEY_TAP_AREA_TRANSPARENT = "tap_area_transparent";
    static constexpr const char* KEY_DISPLAY_OP_NOTE = "isDisplayOpNote";
    static constexpr const char* KEY_NOTE_DIRECTION = "currentNoteDirection";
    static constexpr const char* KEY_TAP_AREA_POSITION = "tap_area_position";
    static constexpr const char* KEY_QUALITY = "setting_quality";
    static constexpr const char* KEY_FPS = "setting_fps";
    static constexpr const char* KEY_PLAYER_SENSITIVITY = "player_sensitivity";
    static constexpr const char* KEY_CURRENT_LANGUAGE = "CurrentLanguage";
    // Followed by the output name: "timeNoteDelay" (speaker), "timeNoteDelaybluetooth".
    static constexpr const char* KEY_TIME_NOTE_DELAY = "timeNoteDelay";

    // The audio outputs that keep a note delay of their own.
    static constexpr const char* OUTPUT_SPEAKER = "";
    static constexpr const char* OUTPUT_BLUETOOTH = "bluetooth";

    // Language index used when nothing is stored or the system's code is not offered ("en").
    static constexpr int DEFAULT_LANGUAGE_INDEX = 1;

    // Labels of the tap-area positions 0, 1 and 2.
    static inline const std::vector<std::string> TAP_AREA_POSITION_LABELS = {"LOW", "MEDIUM", "HIGH"};

    // The output whose delay the settings screen shows and edits: empty or "bluetooth".
    static inline std::string CurrentAudioOutputDeviceSelected;
    // The display's highest refresh rate, once known; -1 until a scan found one.
    static inline int maxRefreshRate = -1;

    // --- switches (default on) ---
    static bool isBgMusicOn();
    static void isBgMusicOn(bool on);
    static bool isSfxOn();
    static void isSfxOn(bool on);
    static bool IsGunSFXOn();
    static void IsGunSFXOn(bool on);
    static bool isVibration();
    static void isVibration(bool on);
    static bool isFlashLightEnable();
    static void isFlashLightEnable(bool on);  // saved
    static bool IsShowFPS();
    static void IsShowFPS(bool on);
    static bool IsShowHUD();
    static void IsShowHUD(bool on);
    static bool IsShowSongLength();
    static void IsShowSongLength(bool on);
    static bool IsShowRating();
    static void IsShowRating(bool on);
    static bool IsShowCombo();
    static void IsShowCombo(bool on);
    static bool IsShowNoteSplash();
    static void IsShowNoteSplash(bool on);
    static bool IsCombineNote();
    static void IsCombineNote(bool on);  // saved
    static bool TapAreaTransparentEnabled();
    static void TapAreaTransparentEnabled(bool on);
    static bool isDisplayOpNote();
    static void isDisplayOpNote(bool on);

    // Each display read combined with the HUD switch: off whenever the HUD is off.
    static bool IsShowFPSStatus();
    static bool IsShowComboStatus();
    static bool IsShowRatingStatus();
    static bool IsShowSongLengthStatus();

    // --- numbers (all saved) ---
    // 0 falling notes, 1 rising notes.
    static int CurrentNoteDirection();
    static void CurrentNoteDirection(int direction);
    // 0 LOW, 1 MEDIUM, 2 HIGH.
    static int TapAreaPositionSetting();
    static void TapAreaPositionSetting(int position);
    // The tap-line height of the stored position: 1 medium, 2 high, any other value low.
    static float TapAreaPosition();
    // Engine quality level index.
    static int Quality();
    static void Quality(int level);
    // Frames per second; defaults to maxFPS.
    static int FPS();
    static void FPS(int framesPerSecond);
    static float PlayerSensitivity();
    static void PlayerSensitivity(float sensitivity);

    // --- language (not saved) ---
    // Index into GameSettings::LANGUAGE_CODES.
    static int CurrentLanguage();
    static void CurrentLanguage(int index);
    // The code and the name at CurrentLanguage; a stored index outside the lists reads as the
    // default language.
    static std::string CurrentLanguageCode();
    static std::string CurrentLanguageName();

    // --- note delay per audio output, in milliseconds (not saved) ---
    // Defaults: 0 for the speaker (empty name), GameSettings::DEFAULT_LATENCY for any other output.
    static float GetTimeNoteDelay(const std::string& outputName);
    static void SetTimeNoteDelay(float milliseconds, const std::string& outputName);

    // The highest refresh rate among the display's supported modes. Scanned once; the scan is
    // repeated on later reads while no mode has been reported.
    static int maxFPS();
    // The engine's target frame rate becomes FPS.
    static void SetFPS();
    // On first start (no "CurrentLanguage" stored): the language of the system, "en" when the
    // game does not offer it. A stored choice is never overwritten.
    static void SettingDefaultLanguage();
    // Start-up: default language, vibration switch, quality level, frame rate.
    static void ApplySetting();

    // The code SettingDefaultLanguage picks for an engine system-language name.
    static std::string LanguageCodeForSystemLanguage(const std::string& systemLanguage);

    // ---------------------------------------------------------------- the screen

    engine::Ref<engine::Image> buttonInternalSpeaker;
    engine::Ref<engine::Image> buttonHeadphones;
    engine::Ref<engine::Text> txtDelayTime;
    // The fourteen check boxes, in the order InitSettingControls sets them.
    engine::Ref<CheckBoxAnimation> settingSFX, settingMusic, settingVibration, settingOpponentNote, settingShowRating,
        settingShowCombo, settingShowNoteSplash, settingShowFlashLight, settingShowFPS, settingShowSongLength,
        settingShowHUD, settingGunSFX, settingCombineNote, settingTapAreaTransparent;
    engine::Ref<engine::Text> txtTarnwickPlayerSensitivity;
    // The quality and tap-area labels carry an InScriptTextTranslatorUI whose source the screen sets.
    engine::Ref<engine::Text> txtQualitySetting;
    engine::Ref<engine::Text> txtFPSSetting;
    engine::Ref<engine::Text> txtTapAreaPositionSetting;
    engine::Ref<engine::Text> txtLanguageSetting;
    // Debug section, hidden when the screen starts.
    engine::Ref<engine::GameObject> debugObject;
    engine::Ref<CheckBoxAnimation> settingEnableRemoteConfig;
    engine::Ref<CheckBoxAnimation> settingEnableRemoteConfig_ENABLE_TO_LOAD_SONG_DATA;
    engine::Ref<CheckBoxAnimation> settingEnableRemoteConfig_CHARACTER_CLOUD_URL;
    engine::Ref<engine::InputField> debugSongDataUrl;

    std::vector<std::string> tapAreaPositionNames = TAP_AREA_POSITION_LABELS;
    std::vector<int> fpsOptions = {30, 60};
    int fpsOptionIndex = -1;
    int languageOnEnable = 0;
    float lastTapAreaPositionY = 0.0f;

    // Frame-rate choices (a third above 60 Hz), the chosen one's index, the controls, the debug
    // section hidden.
    void Start() override;
    // Remembers the language and shows the output in use with its delay.
    void OnEnable() override;
    // Pushes a changed delay into a running play and re-translates the scene's labels after a
    // language change.
    void OnDisable() override;

    void InitSettingControls();

    void OnSfxClick();
    void OnBgMusicClick();
    void OnVibrationClick();
    void OnShowSongLengthClick();
    void OnShowRatingClick();
    void OnShowComboClick();
    void OnShowNoteSplashClick();
    void OnShowFlashLightClick();
    void OnCombineNoteClick();
    void OnDisPlayOpNoteClick();
    void OnTapAreaTransparentClick();
    void OnNoteDirectionClick();
    // The shown output's delay by GameSettings::LATENCY_STEP, within +-MAX_LATENCY_TIME.
    void OnAddDelayTime();
    void OnMinusDelayTime();
    void OnSelectInternalDeviceSpeakerSetting();
    void OnSelectBluetoothDeviceSpeakerSetting();
    // Quality level, with wrap-around over the engine's levels.
    void OnAddQuality();
    void OnMinusQuality();
    void RefreshQualityText();
    // Frame-rate choices, with wrap-around.
    void OnIncreaseFPS();
    void OnDecreaseFPS();
    void ApplyFpsOption();
    // Tap-area position 0..2, with wrap-around.
    void OnAddTapAreaPosition();
    void OnMinusTapAreaPosition();
    void RefreshTapAreaPosition();
    // Ball-hopping sensitivity by 0.1 within 0.5..10, kept to one decimal.
    void OnAddTarnwickePlayerSensitivity();
    void OnMinusTarnwickPlayerSensitivity();
    // Language index, with wrap-around over GameSettings::LANGUAGE_CODES.
    void OnNextLanguageIndex();
    void OnPreviousLanguageIndex();
    // The language's name, and every translated label under the screen (inactive ones too)
    // translated again.
    void OnUpdateLanguageText() override;
    // "<delay>ms" of the shown output.
    void UpdateDelayTimeText();
    // The shown output's button green, the other white.
    void UpdateAudioOutputDeviceSelected();
    // Removes the cached downloads (song assets, cosmetics, banner images), marks both cached
    // catalogues stale and says "Successfully".
    void OClearCachedDataButtonClicked();
    // Deletes every stored key.
    void OnClearData();
    void ToogleEnableRemoteConfig();
    void ToggleEnableRemoteConfig_ENABLE_TO_LOAD_SONG_DATA();
    void ToggleEnableRemoteConfig_CHARACTER_CLOUD_URL();
    // Stores the debug song-data address typed into debugSongDataUrl.
    void OnSongDataUrlChanged();

    // Green of the chosen output button.
    static constexpr engine::Color SELECTED_OUTPUT_COLOR{0, 1, 0, 1};
    // Text id and default of the clear-cache toast.
    static constexpr const char* CLEARED_TEXT_ID = "text_3007";
    static constexpr const char* CLEARED_TEXT = "Successfully";

    // One decimal place, halves to even: 9.95 -> 10 (as float arithmetic gives it), 2.65 -> 2.6.
    static float RoundToOneDecimal(float value);
    // The decimal form the screen shows numbers in: 400 -> "400", -12.5 -> "-12.5".
    static std::string FormatNumber(float value);

private:
    // The shown output: "bluetooth" when latency adjustment is on and a Bluetooth output is
    // connected, else the speaker.
    static void SelectOutputInUse();
    static void StepDelay(int direction);
    void SetSensitivity(float value);

    static bool GetSwitch(const char* key);
    static void SetSwitch(const char* key, bool on, bool save);
};
