// The settings screen: the component part of SettingController (the class-wide accessors are in
// SettingController.cpp).
#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/platform/Application.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/QualitySettings.h"
#include "engine/core/World.h"
#include "frame/audio/AudioDeviceChecker.h"
#include "frame/ui/CheckBoxAnimation.h"
#include "frame/core/GameSettings.h"
#include "frame/text/InScriptTextTranslatorUI.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/ui/SettingController.h"
#include "frame/stores/StoreRegistry.h"
#include "frame/stores/StoredDate.h"
#include "frame/text/TextTranslator.h"
#include "frame/text/TextTranslatorUI.h"
#include "frame/ui/ToastManager.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/cosmetics/SelectedCharacterResource.h"
#include "gameplay/cosmetics/SelectedComboTextResource.h"
#include "gameplay/cosmetics/SelectedCountDownStartGameResource.h"
#include "gameplay/cosmetics/SelectedHealthBarResource.h"
#include "gameplay/cosmetics/SelectedNoteResource.h"
#include "gameplay/cosmetics/SelectedTouchEffectResource.h"
#include "services/CloudAdsBannerItemController.h"
#include "frame/audio/AudioManager2.h"
#include "songs/GameStatic.h"
#include "songs/LevelController.h"

namespace {

// The game controller of a running play: the one the song statics store points at.
GameController* RunningGame() { return GameStatic::ins ? dynamic_cast<GameController*>(GameStatic::ins->gameController.get()) : nullptr; }

// value mod count, never negative.
int Wrap(int value, int count) {
    // An empty list leaves nothing to divide by, so the answer is index 0.
    if (count <= 0) return 0;
    const int m = value % count;
    // In C++ the remainder takes the sign of the dividend: -1 % 3 is -1, which becomes 2 here.
    return m < 0 ? m + count : m;
}

void InitBox(const engine::Ref<CheckBoxAnimation>& box, bool on) {
    if (CheckBoxAnimation* b = box.get()) b->Init(on);
}

// Shows the translation of an English name on a label and makes the name the label's source,
// so a later language change translates it again.
void ShowTranslatedName(engine::Text* label, const std::string& name) {
    if (!label) return;
    label->text = TextTranslator::Instance()->GetCurrentLanguageTextByContentDefault(name);
    // A label without this component still gets the text above but has no source name to translate
    // again.
    if (auto* translator = label->GetComponent<InScriptTextTranslatorUI>()) translator->SetOriginText(name);
}

}  // namespace

// Scales by ten, rounds to a whole number and scales back: 1.26 becomes 12.6, then 13, then 1.3.
float SettingController::RoundToOneDecimal(float value) {
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<float>(std::nearbyint(static_cast<double>(value) * 10.0) / 10.0);
}

std::string SettingController::FormatNumber(float value) {
    if (value == 0) value = 0;  // no "-0"
    std::ostringstream out;
    out << value;
    return out.str();
}

// Replaces whatever output the player had picked by hand. Bluetooth is chosen only when
// ADJUST_LATENCY_ENABLE is at least 1 and such a device is connected; otherwise it is the speaker.
void SettingController::SelectOutputInUse() {
    CurrentAudioOutputDeviceSelected =
        GameSettings::ADJUST_LATENCY_ENABLE >= 1 && AudioDeviceChecker::IsBluetoothAudioConnected() ? OUTPUT_BLUETOOTH
                                                                                                   : OUTPUT_SPEAKER;
}

// ================================================================ lifecycle

void SettingController::Start() {
    const int highest = maxFPS();
    // A highest rate of 120 gives the steps 30, 60 and 120. At 60 or below, fpsOptions keeps the
    // values it already had.
    if (highest > 60) fpsOptions = {30, 60, highest};
    const auto it = std::find(fpsOptions.begin(), fpsOptions.end(), FPS());
    // -1 marks a stored rate that is not among the options. The steppers cope with it: increasing
    // then lands on the first option, decreasing on the last.
    fpsOptionIndex = it == fpsOptions.end() ? -1 : static_cast<int>(it - fpsOptions.begin());
    InitSettingControls();
    if (engine::GameObject* debug = debugObject.get()) debug->SetActive(false);
}

void SettingController::OnEnable() {
    // Remembered so that OnDisable can tell whether the language differs from the one the screen
    // opened with.
    languageOnEnable = CurrentLanguage();
    // The output may have changed while the screen was closed, so the choice is made afresh. It
    // has to come before the two updates, which colour the buttons and read the delay by it.
    SelectOutputInUse();
    UpdateAudioOutputDeviceSelected();
    UpdateDelayTimeText();
}

void SettingController::OnDisable() {
    // The delay may have been changed while the screen was open, so a running play loads it again
    // on closing.
    if (GameController* game = RunningGame()) game->LoadNoteTimeDelayConfig();
    // The language steppers update only the labels under this screen. The labels elsewhere are
    // brought up to date here, once, and not at all if the player stepped through the languages
    // and came back to the first one.
    if (CurrentLanguage() != languageOnEnable)
        for (TextTranslatorUI* label : engine::FindObjectsOfType<TextTranslatorUI>(true)) label->OnUpdateTextLandguage();
}

// Fills the controls from the stored values, but is more than a display pass: RefreshQualityText
// also applies the quality level, and RefreshTapAreaPosition can move the line of a running play.
void SettingController::InitSettingControls() {
    InitBox(settingSFX, isSfxOn());
    InitBox(settingMusic, isBgMusicOn());
    InitBox(settingVibration, isVibration());
    InitBox(settingOpponentNote, isDisplayOpNote());
    InitBox(settingShowRating, IsShowRating());
    InitBox(settingShowCombo, IsShowCombo());
    InitBox(settingShowNoteSplash, IsShowNoteSplash());
    InitBox(settingShowFlashLight, isFlashLightEnable());
    InitBox(settingShowFPS, IsShowFPS());
    InitBox(settingShowSongLength, IsShowSongLength());
    InitBox(settingShowHUD, IsShowHUD());
    InitBox(settingGunSFX, IsGunSFXOn());
    InitBox(settingCombineNote, IsCombineNote());
    InitBox(settingTapAreaTransparent, TapAreaTransparentEnabled());

    SelectOutputInUse();
    UpdateAudioOutputDeviceSelected();
    UpdateDelayTimeText();

    if (engine::Text* t = txtTarnwickPlayerSensitivity.get()) t->text = FormatNumber(PlayerSensitivity());
    RefreshQualityText();
    if (engine::Text* t = txtFPSSetting.get()) t->text = std::to_string(FPS());
    RefreshTapAreaPosition();
    OnUpdateLanguageText();

    InitBox(settingEnableRemoteConfig, PlayerProgressStore::IsRemoteConfigEnabled());
    InitBox(settingEnableRemoteConfig_ENABLE_TO_LOAD_SONG_DATA, PlayerProgressStore::IsLoadSongDataEnabled());
    InitBox(settingEnableRemoteConfig_CHARACTER_CLOUD_URL, PlayerProgressStore::IsCharacterCloudUrlEnabled());
    // The text is set without a notification, so filling the field does not count as an edit by
    // the player.
    if (engine::InputField* field = debugSongDataUrl.get())
        field->SetTextWithoutNotify(PlayerProgressStore::GetDebugSongDataUrl());
}

// ================================================================ switches

void SettingController::OnSfxClick() {
    // For these switches the call without an argument reads the stored value and the call with one
    // writes it. The new value also goes to the audio manager, so that it takes effect at once.
    const bool on = !isSfxOn();
    isSfxOn(on);
    AudioManager2::Instance()->EffectOn(on);
}

void SettingController::OnBgMusicClick() {
    const bool on = !isBgMusicOn();
    isBgMusicOn(on);
    AudioManager2::Instance()->MusicOn(on);
}

void SettingController::OnVibrationClick() {
    const bool on = !isVibration();
    isVibration(on);
    // Passed on directly, so the change does not wait for the stored value to be read again.
    engine::Haptics::SetHapticsActive(on);
}

// This switch and the six after it only write the flipped value; unlike OnTapAreaTransparentClick,
// they make no call to a running play from here.
void SettingController::OnShowSongLengthClick() { IsShowSongLength(!IsShowSongLength()); }
void SettingController::OnShowRatingClick() { IsShowRating(!IsShowRating()); }
void SettingController::OnShowComboClick() { IsShowCombo(!IsShowCombo()); }
void SettingController::OnShowNoteSplashClick() { IsShowNoteSplash(!IsShowNoteSplash()); }
void SettingController::OnShowFlashLightClick() { isFlashLightEnable(!isFlashLightEnable()); }
void SettingController::OnCombineNoteClick() { IsCombineNote(!IsCombineNote()); }
void SettingController::OnDisPlayOpNoteClick() { isDisplayOpNote(!isDisplayOpNote()); }

void SettingController::OnTapAreaTransparentClick() {
    TapAreaTransparentEnabled(!TapAreaTransparentEnabled());
    // Outside a play there is no controller to tell, and storing the value is enough.
    if (GameController* game = RunningGame()) game->SetTapAreaTransparent();
}

// Works as a two-way switch: 1 becomes 0, and any other stored value becomes 1.
void SettingController::OnNoteDirectionClick() { CurrentNoteDirection(CurrentNoteDirection() != 1 ? 1 : 0); }

// ================================================================ note delay and outputs

void SettingController::StepDelay(int direction) {
    const float limit = static_cast<float>(GameSettings::MAX_LATENCY_TIME);
    // Starts from the stored delay, not from the text shown, and the sum is cut to the limit
    // before it is stored, so a further press at the limit stores the limit again.
    const float value = GetTimeNoteDelay(CurrentAudioOutputDeviceSelected) +
                        static_cast<float>(direction * GameSettings::LATENCY_STEP);
    SetTimeNoteDelay(std::clamp(value, -limit, limit), CurrentAudioOutputDeviceSelected);
}

void SettingController::OnAddDelayTime() {
    StepDelay(1);
    UpdateDelayTimeText();
}

void SettingController::OnMinusDelayTime() {
    StepDelay(-1);
    UpdateDelayTimeText();
}

// Selects whose delay the screen shows and edits; it does not route the sound. The latency screens
// read the same selection when they load and store their offset.
void SettingController::OnSelectInternalDeviceSpeakerSetting() {
    CurrentAudioOutputDeviceSelected = OUTPUT_SPEAKER;
    UpdateAudioOutputDeviceSelected();
    UpdateDelayTimeText();
}

void SettingController::OnSelectBluetoothDeviceSpeakerSetting() {
    CurrentAudioOutputDeviceSelected = OUTPUT_BLUETOOTH;
    UpdateAudioOutputDeviceSelected();
    UpdateDelayTimeText();
}

void SettingController::UpdateDelayTimeText() {
    if (engine::Text* t = txtDelayTime.get())
        t->text = FormatNumber(GetTimeNoteDelay(CurrentAudioOutputDeviceSelected)) + "ms";
}

void SettingController::UpdateAudioOutputDeviceSelected() {
    // The two tests are separate, so a selection that matches neither name leaves both buttons
    // white.
    const bool speaker = CurrentAudioOutputDeviceSelected == OUTPUT_SPEAKER;
    const bool bluetooth = CurrentAudioOutputDeviceSelected == OUTPUT_BLUETOOTH;
    if (engine::Image* i = buttonInternalSpeaker.get()) i->color = speaker ? SELECTED_OUTPUT_COLOR : engine::Color::white();
    if (engine::Image* i = buttonHeadphones.get()) i->color = bluetooth ? SELECTED_OUTPUT_COLOR : engine::Color::white();
}

// ================================================================ steppers

void SettingController::OnAddQuality() {
    // Stepping up from the last level wraps to 0.
    Quality(Wrap(Quality() + 1, engine::QualitySettings::count()));
    RefreshQualityText();
}

void SettingController::OnMinusQuality() {
    const int count = engine::QualitySettings::count();
    // Level 0 is taken as count before stepping down: with 3 levels it becomes 3, and 3 - 1 = 2 is
    // the last one.
    const int level = Quality() == 0 ? count : Quality();
    Quality(Wrap(level - 1, count));
    RefreshQualityText();
}

void SettingController::RefreshQualityText() {
    // Only a remote default can store a level outside the list: it shows, and applies, the
    // nearest level.
    const int level = std::clamp(Quality(), 0, engine::QualitySettings::count() - 1);
    ShowTranslatedName(txtQualitySetting.get(), engine::QualitySettings::names()[static_cast<std::size_t>(level)]);
    // Applying the level here means that both steppers, and the first fill of the screen, put into
    // effect exactly the level they show.
    engine::QualitySettings::SetQualityLevel(level);
}

void SettingController::OnIncreaseFPS() {
    if (fpsOptions.empty()) return;
    fpsOptionIndex = fpsOptionIndex + 1 >= static_cast<int>(fpsOptions.size()) ? 0 : fpsOptionIndex + 1;
    ApplyFpsOption();
}

void SettingController::OnDecreaseFPS() {
    if (fpsOptions.empty()) return;
    fpsOptionIndex = fpsOptionIndex - 1 < 0 ? static_cast<int>(fpsOptions.size()) - 1 : fpsOptionIndex - 1;
    ApplyFpsOption();
}

void SettingController::ApplyFpsOption() {
    // Covers the index -1 that Start leaves for a rate outside the options.
    if (fpsOptionIndex < 0 || fpsOptionIndex >= static_cast<int>(fpsOptions.size())) return;
    const int fps = fpsOptions[static_cast<std::size_t>(fpsOptionIndex)];
    // Stored before SetFPS is called, since that call is given no value of its own.
    FPS(fps);
    if (engine::Text* t = txtFPSSetting.get()) t->text = std::to_string(fps);
    SetFPS();
}

void SettingController::OnAddTapAreaPosition() {
    // There are three positions, 0 to 2, so a step up from 2 returns to 0.
    TapAreaPositionSetting(Wrap(TapAreaPositionSetting() + 1, 3));
    RefreshTapAreaPosition();
}

void SettingController::OnMinusTapAreaPosition() {
    // Position 0 is taken as 3, so a step down from it gives 2.
    const int position = TapAreaPositionSetting() == 0 ? 3 : TapAreaPositionSetting();
    TapAreaPositionSetting(Wrap(position - 1, 3));
    RefreshTapAreaPosition();
}

void SettingController::RefreshTapAreaPosition() {
    // A stored position outside the names (only a remote default makes one) shows as LOW, the
    // height it reads as.
    const int position = TapAreaPositionSetting();
    // The sign is tested before the cast, because a negative int would turn into a huge unsigned
    // index.
    const std::size_t index =
        position >= 0 && static_cast<std::size_t>(position) < tapAreaPositionNames.size() ? position : 0;
    // Index 0 is out of range as well when the list of names is empty; the label then keeps its
    // text.
    if (index < tapAreaPositionNames.size()) ShowTranslatedName(txtTapAreaPositionSetting.get(), tapAreaPositionNames[index]);
    // This height stands unless a running play supplies its own below.
    float y = TapAreaPosition();
    GameController* game = RunningGame();
    if (game && !game->IsHasNoteDownToUp()) {
        // The order matters: the play first loads the new position and moves its line, and only
        // then is the height calculated, so that the difference used for the notes belongs to the
        // new position.
        game->LoadTapAreaPositionConfig();
        game->UpdateTapAreaPosition(0.5f);
        y = game->CalculateTapAreaPositionY();
        // The notes on screen keep their distance to the moved line.
        if (lastTapAreaPositionY != 0) game->UpdateBoxPosition(y - lastTapAreaPositionY);
    }
    // Kept as the starting point of the next change: going from -300 to -250 shifts the notes by
    // 50. A value of 0 counts as no earlier height, and then the notes are not shifted.
    lastTapAreaPositionY = y;
}

void SettingController::SetSensitivity(float value) {
    // Adding 0.1f repeatedly would build up float error. Rounding before storing makes each step
    // start from the nearest tenth, and the label shows the same number that is stored.
    const float rounded = RoundToOneDecimal(value);
    PlayerSensitivity(rounded);
    if (engine::Text* t = txtTarnwickPlayerSensitivity.get()) t->text = FormatNumber(rounded);
}

// The cap comes before the rounding, so stepping up ends at 10, and stepping down below ends at
// 0.5 in the same way.
void SettingController::OnAddTarnwickePlayerSensitivity() { SetSensitivity(std::min(PlayerSensitivity() + 0.1f, 10.0f)); }

void SettingController::OnMinusTarnwickPlayerSensitivity() { SetSensitivity(std::max(PlayerSensitivity() - 0.1f, 0.5f)); }

void SettingController::OnNextLanguageIndex() {
    // The setting is an index into LANGUAGE_CODES, so its size is the wrap count, and the step
    // after the last language is the first.
    CurrentLanguage(Wrap(CurrentLanguage() + 1, static_cast<int>(GameSettings::LANGUAGE_CODES.size())));
    OnUpdateLanguageText();
}

void SettingController::OnPreviousLanguageIndex() {
    const int count = static_cast<int>(GameSettings::LANGUAGE_CODES.size());
    // Index 0 is taken as the count, so a step back from the first language reaches the last.
    const int index = CurrentLanguage() == 0 ? count : CurrentLanguage();
    CurrentLanguage(Wrap(index - 1, count));
    OnUpdateLanguageText();
}

// Gives the player the new language at once on this screen; the rest of the scene waits for
// OnDisable.
void SettingController::OnUpdateLanguageText() {
    if (engine::Text* t = txtLanguageSetting.get()) t->text = CurrentLanguageName();
    for (TextTranslatorUI* label : GetComponentsInChildren<TextTranslatorUI>(true)) label->OnUpdateTextLandguage();
}

// ================================================================ data and debug

void SettingController::OClearCachedDataButtonClicked() {
    // The song assets can be cleared only while a LevelController exists; the cosmetics below are
    // reached through their singletons either way.
    if (LevelController::ins) LevelController::ins->ClearAllCachedSongAssets();
    SelectedCharacterResource::Instance()->DeleteAllDownloadedAssetFiles();
    SelectedHealthBarResource::Instance()->DeleteAllDownloadedAssetFiles();
    SelectedNoteResource::Instance()->DeleteAllDownloadedAssetFiles();
    SelectedComboTextResource::Instance()->DeleteAllDownloadedAssetFiles();
    SelectedTouchEffectResource::Instance()->DeleteAllDownloadedAssetFiles();
    SelectedCountDownStartGameResource::Instance()->DeleteAllDownloadedAssetFiles();
    IProfileStore* profile = StoreRegistry::Instance->GetProfileStore();
    // Both cache times go back to the earliest date, so that any age worked out from them is as
    // large as it can be and the song data does not pass for recent.
    profile->SetSongDataCacheTime(StoredDate::Earliest());
    profile->SetSongDataAdsCacheTime(StoredDate::Earliest());
    StoreRegistry::Instance->GetFileStore()->DeleteDirectory(engine::Application::persistentDataPath() + "/" +
                                                             CloudAdsBannerItemController::CacheImageFolder);
    ToastManager::Instance()->showToast(TextTranslator::Instance()->GetCurrentLanguageText(CLEARED_TEXT_ID, CLEARED_TEXT));
}

// Deletes every PlayerPrefs key, not only those written by this screen.
void SettingController::OnClearData() { engine::PlayerPrefs::DeleteAll(); }

void SettingController::ToogleEnableRemoteConfig() {
    // Flips the stored switch that InitSettingControls shows on its box; the two toggles below do
    // the same for theirs.
    PlayerProgressStore::SetRemoteConfigEnabled(!PlayerProgressStore::IsRemoteConfigEnabled());
}

void SettingController::ToggleEnableRemoteConfig_ENABLE_TO_LOAD_SONG_DATA() {
    PlayerProgressStore::SetLoadSongDataEnabled(!PlayerProgressStore::IsLoadSongDataEnabled());
}

void SettingController::ToggleEnableRemoteConfig_CHARACTER_CLOUD_URL() {
    PlayerProgressStore::SetCharacterCloudUrlEnabled(!PlayerProgressStore::IsCharacterCloudUrlEnabled());
}

void SettingController::OnSongDataUrlChanged() {
    // Stores the field's text as it stands, without checking its form.
    if (engine::InputField* field = debugSongDataUrl.get()) PlayerProgressStore::SetDebugSongDataUrl(field->text());
}
