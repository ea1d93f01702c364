/*
 * Reads and writes the player's settings in the preference store and passes some of them on to the
 * engine. Most settings are a pair of overloads: the one without an argument reads, the one with
 * an argument stores. Defaults are supplied on reading and are not written back, so a changed
 * default reaches players who never set that value. Storing alone does not alter the running
 * engine: ApplySetting pushes vibration, quality and frame rate, and SetFPS pushes the frame rate
 * by itself.
 */
#include "frame/ui/SettingController.h"

#include <algorithm>
#include <map>

#include "engine/platform/Application.h"
#include "engine/platform/Display.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/QualitySettings.h"
#include "frame/core/DNBSettings.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"

using engine::PlayerPrefs;

namespace {

// Switches stored as integers: on above 0. A switch nobody set yet is on.
constexpr int kSwitchOnByDefault = 1;

}  // namespace

// A missing key, 1 or any larger number reads as on; 0 and negative numbers read as off.
bool SettingController::GetSwitch(const char* key) { return PlayerPrefs::GetInt(key, kSwitchOnByDefault) > 0; }

// `save` asks for the store to be written out right away. With false the new value is set in the
// store and the explicit Save is left to another call.
void SettingController::SetSwitch(const char* key, bool on, bool save) {
    PlayerPrefs::SetInt(key, on ? 1 : 0);
    if (save) PlayerPrefs::Save();
}

bool SettingController::isBgMusicOn() { return GetSwitch(KEY_BG_MUSIC); }
void SettingController::isBgMusicOn(bool on) { SetSwitch(KEY_BG_MUSIC, on, false); }
bool SettingController::isSfxOn() { return GetSwitch(KEY_SFX); }
void SettingController::isSfxOn(bool on) { SetSwitch(KEY_SFX, on, false); }
bool SettingController::IsGunSFXOn() { return GetSwitch(KEY_GUN_SFX); }
void SettingController::IsGunSFXOn(bool on) { SetSwitch(KEY_GUN_SFX, on, false); }
bool SettingController::isVibration() { return GetSwitch(KEY_VIBRATION); }
void SettingController::isVibration(bool on) { SetSwitch(KEY_VIBRATION, on, false); }
bool SettingController::isFlashLightEnable() { return GetSwitch(KEY_FLASH_LIGHT); }
// This switch and IsCombineNote save at once; the other switches do not.
void SettingController::isFlashLightEnable(bool on) { SetSwitch(KEY_FLASH_LIGHT, on, true); }
bool SettingController::IsShowFPS() { return GetSwitch(KEY_SHOW_FPS); }
void SettingController::IsShowFPS(bool on) { SetSwitch(KEY_SHOW_FPS, on, false); }
bool SettingController::IsShowHUD() { return GetSwitch(KEY_SHOW_HUD); }
void SettingController::IsShowHUD(bool on) { SetSwitch(KEY_SHOW_HUD, on, false); }
bool SettingController::IsShowSongLength() { return GetSwitch(KEY_SHOW_SONG_LENGTH); }
void SettingController::IsShowSongLength(bool on) { SetSwitch(KEY_SHOW_SONG_LENGTH, on, false); }
bool SettingController::IsShowRating() { return GetSwitch(KEY_SHOW_RATING); }
void SettingController::IsShowRating(bool on) { SetSwitch(KEY_SHOW_RATING, on, false); }
bool SettingController::IsShowCombo() { return GetSwitch(KEY_SHOW_COMBO); }
void SettingController::IsShowCombo(bool on) { SetSwitch(KEY_SHOW_COMBO, on, false); }
bool SettingController::IsShowNoteSplash() { return GetSwitch(KEY_SHOW_NOTE_SPLASH); }
void SettingController::IsShowNoteSplash(bool on) { SetSwitch(KEY_SHOW_NOTE_SPLASH, on, false); }
bool SettingController::IsCombineNote() { return GetSwitch(KEY_COMBINE_NOTE); }
void SettingController::IsCombineNote(bool on) { SetSwitch(KEY_COMBINE_NOTE, on, true); }
bool SettingController::TapAreaTransparentEnabled() { return GetSwitch(KEY_TAP_AREA_TRANSPARENT); }
void SettingController::TapAreaTransparentEnabled(bool on) { SetSwitch(KEY_TAP_AREA_TRANSPARENT, on, false); }
bool SettingController::isDisplayOpNote() { return GetSwitch(KEY_DISPLAY_OP_NOTE); }
void SettingController::isDisplayOpNote(bool on) { SetSwitch(KEY_DISPLAY_OP_NOTE, on, false); }

// The four status getters combine an element's own switch with the HUD switch. Turning the HUD off
// hides the element without changing its stored switch, so the earlier choice returns with the
// HUD.
bool SettingController::IsShowFPSStatus() { return IsShowFPS() && IsShowHUD(); }
bool SettingController::IsShowComboStatus() { return IsShowCombo() && IsShowHUD(); }
bool SettingController::IsShowRatingStatus() { return IsShowRating() && IsShowHUD(); }
bool SettingController::IsShowSongLengthStatus() { return IsShowSongLength() && IsShowHUD(); }

int SettingController::CurrentNoteDirection() {
    // The stored number is returned as it is, with no range check here.
    return PlayerPrefs::GetInt(KEY_NOTE_DIRECTION, GameSettings::DEFAULT_NOTE_DIRECTION);
}
void SettingController::CurrentNoteDirection(int direction) {
    PlayerPrefs::SetInt(KEY_NOTE_DIRECTION, direction);
    PlayerPrefs::Save();
}

int SettingController::TapAreaPositionSetting() {
    return PlayerPrefs::GetInt(KEY_TAP_AREA_POSITION, GameSettings::DEFAULT_TAP_AREA_POSITION);
}
void SettingController::TapAreaPositionSetting(int position) {
    PlayerPrefs::SetInt(KEY_TAP_AREA_POSITION, position);
    PlayerPrefs::Save();
}

float SettingController::TapAreaPosition() {
    // The setting is a choice, not a coordinate: 1 gives the standard line, 2 the high one, and 0
    // or any unknown number the low one.
    switch (TapAreaPositionSetting()) {
    case 1: return GameSettings::TAP_LINE_POSITION_Y;
    case 2: return GameSettings::TAP_LINE_POSITION_Y_HIGH;
    default: return GameSettings::TAP_LINE_POSITION_Y_LOW;
    }
}

int SettingController::Quality() { return PlayerPrefs::GetInt(KEY_QUALITY, GameSettings::DEFAULT_QUALITY_LEVEL); }
void SettingController::Quality(int level) {
    PlayerPrefs::SetInt(KEY_QUALITY, level);
    PlayerPrefs::Save();
}

// Until a rate is stored, this follows the display's highest refresh rate.
int SettingController::FPS() { return PlayerPrefs::GetInt(KEY_FPS, maxFPS()); }
void SettingController::FPS(int framesPerSecond) {
    // Stores the rate only; SetFPS has to run for the engine to take it over.
    PlayerPrefs::SetInt(KEY_FPS, framesPerSecond);
    PlayerPrefs::Save();
}

float SettingController::PlayerSensitivity() {
    return PlayerPrefs::GetFloat(KEY_PLAYER_SENSITIVITY, DNBSettings::DEFAULT_PLAYER_SENSITIVITY);
}
void SettingController::PlayerSensitivity(float sensitivity) {
    PlayerPrefs::SetFloat(KEY_PLAYER_SENSITIVITY, sensitivity);
    PlayerPrefs::Save();
}

int SettingController::CurrentLanguage() { return PlayerPrefs::GetInt(KEY_CURRENT_LANGUAGE, DEFAULT_LANGUAGE_INDEX); }
// The number is a position in the language lists, not a code, so reordering those lists changes
// what an already stored value means.
void SettingController::CurrentLanguage(int index) { PlayerPrefs::SetInt(KEY_CURRENT_LANGUAGE, index); }

namespace {

// The entry at the index, else the entry at the default index; empty when neither exists.
std::string EntryOrDefault(const std::vector<std::string>& list, int index) {
    // The sign is tested before the conversion to an unsigned size. With five entries, index 4 is
    // returned directly, while 5 and -1 both go on to the default entry.
    if (index >= 0 && static_cast<std::size_t>(index) < list.size()) return list[index];
    if (static_cast<std::size_t>(SettingController::DEFAULT_LANGUAGE_INDEX) < list.size())
        return list[SettingController::DEFAULT_LANGUAGE_INDEX];
    return {};
}

}  // namespace

std::string SettingController::CurrentLanguageCode() {
    // Code and name are looked up with the same index in two separate lists, so the lists must
    // keep the same order and length to describe one language.
    return EntryOrDefault(GameSettings::LANGUAGE_CODES, CurrentLanguage());
}
std::string SettingController::CurrentLanguageName() {
    return EntryOrDefault(GameSettings::LANGUAGE_NAMES, CurrentLanguage());
}

float SettingController::GetTimeNoteDelay(const std::string& outputName) {
    // The unnamed output starts with no delay, a named one with the default latency.
    const float fallback = outputName.empty() ? 0.0f : GameSettings::DEFAULT_LATENCY;
    // The output's name is appended to the key, so each output keeps its own delay and an empty
    // name uses the bare key.
    return PlayerPrefs::GetFloat(KEY_TIME_NOTE_DELAY + outputName, fallback);
}
void SettingController::SetTimeNoteDelay(float milliseconds, const std::string& outputName) {
    PlayerPrefs::SetFloat(KEY_TIME_NOTE_DELAY + outputName, milliseconds);
}

int SettingController::maxFPS() {
    // -1 marks a maximum not yet determined. Once a mode has been seen the result is kept, and
    // later calls do not ask the display again.
    if (maxRefreshRate == -1) {
        // The search starts from -1, so modes of 60, 120 and 90 give 120. An empty list leaves -1
        // in place, and the next call searches again.
        for (const engine::Resolution& mode : engine::Display::resolutions())
            maxRefreshRate = std::max(maxRefreshRate, mode.refreshRate);
    }
    return maxRefreshRate;
}

// FPS returns the stored rate or, without one, the display's maximum.
void SettingController::SetFPS() { engine::Application::targetFrameRate = FPS(); }

std::string SettingController::LanguageCodeForSystemLanguage(const std::string& systemLanguage) {
    static const std::map<std::string, std::string> codes = {
        {"Chinese", "zh-CN"}, {"French", "fr"},     {"German", "de"},  {"Italian", "it"},
        {"Japanese", "ja"},   {"Korean", "ko"},     {"Portuguese", "pt"}, {"Russian", "ru"},
        {"Spanish", "es"},    {"Vietnamese", "vi"},
    };
    // Every other language, the separate simplified and traditional Chinese names included.
    const auto it = codes.find(systemLanguage);
    // The lookup is by exact name: "French" gives "fr", while a name missing from the table gives
    // "en".
    return it == codes.end() ? "en" : it->second;
}

void SettingController::SettingDefaultLanguage() {
    // An existing entry is left alone, so a language the player chose is not replaced by the
    // system's.
    if (PlayerPrefs::HasKey(KEY_CURRENT_LANGUAGE)) return;
    const std::string code = LanguageCodeForSystemLanguage(engine::Application::systemLanguage());
    const std::vector<std::string>& offered = GameSettings::LANGUAGE_CODES;
    const auto it = std::find(offered.begin(), offered.end(), code);
    // The position of the code is what gets stored: with "fr" second in the offered list, a French
    // system stores 1. A code that is not offered stores the default index, and from then on the
    // key exists and this choice is not made again.
    CurrentLanguage(it == offered.end() ? DEFAULT_LANGUAGE_INDEX : static_cast<int>(it - offered.begin()));
}

// Brings the engine in line with the stored settings. It can be called repeatedly: the language
// step acts only while no language is stored, and the rest sets the current values again.
void SettingController::ApplySetting() {
    SettingDefaultLanguage();
    engine::Haptics::SetHapticsActive(isVibration());
    // A stored level beyond the list (a remote default) applies the nearest level.
    engine::QualitySettings::SetQualityLevel(Quality());
    SetFPS();
}
