// The menus' settings components as templates hold them: the two note-delay screens with their
// note views, the tap-area layout chooser and the landscape song row, with the operations their
// buttons and sliders bind, and the settings panel itself (its widgets are the frame's, FrameTypes).
#include "menus/SettingTypes.h"

#include <nlohmann/json.hpp>

#include "engine/core/FeatureRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Messages.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/PrefabFields.h"
#include "engine/render/Sprite.h"
#include "frame/ui/SettingController.h"
#include "menus/MusicNoteUI.h"
#include "menus/SelectTapAreaControlMode.h"
#include "menus/SettingAdjustLatencyAudioController.h"
#include "menus/GameLandscapeSongUI.h"
#include "menus/SettingMusicDelayController.h"
#include "songs/LevelData.h"
#include "songs/MusicPlayer.h"

namespace {

using nlohmann::json;
using engine::PrefabContext;
using namespace engine::fields;

// Fills the panel's references from its template object. The quoted keys are the names stored in
// template data, so a key can change only together with the templates, while the C++ member beside
// it can be renamed freely. No setting's value is read here, only the objects that show it.
void LoadSettingController(SettingController& s, const json& j, PrefabContext& ctx) {
    ReadRef(j, "buttonInternalSpeaker", ctx, s.buttonInternalSpeaker);
    ReadRef(j, "buttonHeadphones", ctx, s.buttonHeadphones);
    ReadRef(j, "txtDelayTime", ctx, s.txtDelayTime);
    ReadRef(j, "settingSFX", ctx, s.settingSFX);
    ReadRef(j, "settingMusic", ctx, s.settingMusic);
    ReadRef(j, "settingVibration", ctx, s.settingVibration);
    ReadRef(j, "settingOpponentNote", ctx, s.settingOpponentNote);
    ReadRef(j, "settingShowRating", ctx, s.settingShowRating);
    ReadRef(j, "settingShowCombo", ctx, s.settingShowCombo);
    ReadRef(j, "settingShowNoteSplash", ctx, s.settingShowNoteSplash);
    ReadRef(j, "settingShowFlashLight", ctx, s.settingShowFlashLight);
    ReadRef(j, "settingShowFPS", ctx, s.settingShowFPS);
    ReadRef(j, "settingShowSongLength", ctx, s.settingShowSongLength);
    ReadRef(j, "settingShowHUD", ctx, s.settingShowHUD);
    ReadRef(j, "settingGunSFX", ctx, s.settingGunSFX);
    ReadRef(j, "settingCombineNote", ctx, s.settingCombineNote);
    ReadRef(j, "settingTapAreaTransparent", ctx, s.settingTapAreaTransparent);
    ReadRef(j, "txtTarnwickPlayerSensitivity", ctx, s.txtTarnwickPlayerSensitivity);
    ReadRef(j, "txtQualitySetting", ctx, s.txtQualitySetting);
    ReadRef(j, "txtFPSSetting", ctx, s.txtFPSSetting);
    ReadRef(j, "txtTapAreaPositionSetting", ctx, s.txtTapAreaPositionSetting);
    ReadRef(j, "txtLanguageSetting", ctx, s.txtLanguageSetting);
    ReadRef(j, "debugObject", ctx, s.debugObject);
    ReadRef(j, "settingEnableRemoteConfig", ctx, s.settingEnableRemoteConfig);
    ReadRef(j, "settingEnableRemoteConfig_ENABLE_TO_LOAD_SONG_DATA", ctx,
            s.settingEnableRemoteConfig_ENABLE_TO_LOAD_SONG_DATA);
    ReadRef(j, "settingEnableRemoteConfig_CHARACTER_CLOUD_URL", ctx, s.settingEnableRemoteConfig_CHARACTER_CLOUD_URL);
    ReadRef(j, "debugSongDataUrl", ctx, s.debugSongDataUrl);
}

// The clip goes through ReadResource because it is an asset, and everything else goes through
// ReadRef because it is an object or component. A new field here needs the reader that fits its
// kind.
void LoadClickTest(SettingAdjustLatencyAudioController& c, const json& j, PrefabContext& ctx) {
    ReadResource(j, "clip", ctx, c.clip);
    ReadRef(j, "audioSource", ctx, c.audioSource);
    ReadRef(j, "lineTransform", ctx, c.lineTransform);
    ReadRef(j, "lineTouchTransform", ctx, c.lineTouchTransform);
    ReadRef(j, "noteTransform", ctx, c.noteTransform);
    ReadRef(j, "defaultNoteTransform", ctx, c.defaultNoteTransform);
    ReadRef(j, "offsetTimeTouchText", ctx, c.offsetTimeTouchText);
    ReadRef(j, "offsetTimeText", ctx, c.offsetTimeText);
    ReadRef(j, "startButton", ctx, c.startButton);
}

// Loads what a template may set on the song check. The running values (timeMoving, offsetTime,
// state, the touch offsets and the note views) have no key here, so a freshly loaded component
// begins with the header's initial values for them, with state at PREPARING.
void LoadSongCheck(SettingMusicDelayController& c, const json& j, PrefabContext& ctx) {
    ReadRef(j, "levelData", ctx, c.levelData);
    ReadRef(j, "musicPlayer", ctx, c.musicPlayer);
    ReadRef(j, "musicNoteUITemplate", ctx, c.musicNoteUITemplate);
    ReadRef(j, "dotObjectTemplate", ctx, c.dotObjectTemplate);
    ReadRef(j, "listNoteContainer", ctx, c.listNoteContainer);
    ReadRef(j, "defaultNotePosition", ctx, c.defaultNotePosition);
    ReadRef(j, "offsetText", ctx, c.offsetText);
    ReadRef(j, "btnStart", ctx, c.btnStart);
    ReadRef(j, "btnReplay", ctx, c.btnReplay);
    ReadRef(j, "btnSave", ctx, c.btnSave);
    ReadRef(j, "btnTouch", ctx, c.btnTouch);
    ReadRef(j, "timeLineRect", ctx, c.timeLineRect);
    ReadRef(j, "offsetTimeSlider", ctx, c.offsetTimeSlider);
    ReadRef(j, "currentOffsetTimeSliderText", ctx, c.currentOffsetTimeSliderText);
    ReadRef(j, "minOffsetTimeSliderText", ctx, c.minOffsetTimeSliderText);
    ReadRef(j, "maxOffsetTimeSliderText", ctx, c.maxOffsetTimeSliderText);
    ReadRef(j, "listNoteScrollRect", ctx, c.listNoteScrollRect);
    ReadRef(j, "listNoteViewPortRect", ctx, c.listNoteViewPortRect);
    // A plain number needs no ctx, as there is nothing to resolve. The speed fixes the spacing of
    // the notes: at 150 units a second, notes 2 seconds apart lie 300 units apart. maxOffsetTime
    // has no key, so templates cannot change its 1000 ms through this loader.
    Read(j, "timeLineSpeed", c.timeLineSpeed);
}

// The arrows come as two sets of four, with the suffix 1 or 2 telling which set one belongs to.
// The same suffix links a set to its imageButtonControl reference and to the OnSelectControlMode
// operation registered below, so the numbers must stay in step across all three.
void LoadChooser(SelectTapAreaControlMode& c, const json& j, PrefabContext& ctx) {
    ReadRef(j, "container", ctx, c.container);
    ReadRef(j, "left1", ctx, c.left1);
    ReadRef(j, "down1", ctx, c.down1);
    ReadRef(j, "up1", ctx, c.up1);
    ReadRef(j, "right1", ctx, c.right1);
    ReadRef(j, "left2", ctx, c.left2);
    ReadRef(j, "down2", ctx, c.down2);
    ReadRef(j, "up2", ctx, c.up2);
    ReadRef(j, "right2", ctx, c.right2);
    ReadRef(j, "imageButtonControl1", ctx, c.imageButtonControl1);
    ReadRef(j, "imageButtonControl2", ctx, c.imageButtonControl2);
    ReadRef(j, "songUI", ctx, c.songUI);
}

// Connects the method names that templates store as text to member functions, since C++ cannot
// look a method up by name at run time. Each name is registered together with its class, which
// lets two classes use the same name. Renaming a string here cuts off the buttons and sliders that
// still hold the old one, so unusual spellings have to stay as they are.
void RegisterOperations() {
    using engine::Messages;
    using S = SettingController;
    // The pair type admits only methods that take nothing and return nothing, so one with another
    // signature fails to compile in this table. It also picks the overload without parameters if a
    // name has several. The names are string literals and outlive the loop, so their pointers stay
    // valid afterwards.
    for (const auto& [name, fn] : std::initializer_list<std::pair<const char*, void (S::*)()>>{
             {"OnSfxClick", &S::OnSfxClick},
             {"OnBgMusicClick", &S::OnBgMusicClick},
             {"OnVibrationClick", &S::OnVibrationClick},
             {"OnShowSongLengthClick", &S::OnShowSongLengthClick},
             {"OnShowRatingClick", &S::OnShowRatingClick},
             {"OnShowComboClick", &S::OnShowComboClick},
             {"OnShowNoteSplashClick", &S::OnShowNoteSplashClick},
             {"OnShowFlashLightClick", &S::OnShowFlashLightClick},
             {"OnCombineNoteClick", &S::OnCombineNoteClick},
             {"OnDisPlayOpNoteClick", &S::OnDisPlayOpNoteClick},
             {"OnTapAreaTransparentClick", &S::OnTapAreaTransparentClick},
             {"OnNoteDirectionClick", &S::OnNoteDirectionClick},
             {"OnAddDelayTime", &S::OnAddDelayTime},
             {"OnMinusDelayTime", &S::OnMinusDelayTime},
             {"OnSelectInternalDeviceSpeakerSetting", &S::OnSelectInternalDeviceSpeakerSetting},
             {"OnSelectBluetoothDeviceSpeakerSetting", &S::OnSelectBluetoothDeviceSpeakerSetting},
             {"OnAddQuality", &S::OnAddQuality},
             {"OnMinusQuality", &S::OnMinusQuality},
             {"OnIncreaseFPS", &S::OnIncreaseFPS},
             {"OnDecreaseFPS", &S::OnDecreaseFPS},
             {"OnAddTapAreaPosition", &S::OnAddTapAreaPosition},
             {"OnMinusTapAreaPosition", &S::OnMinusTapAreaPosition},
             {"OnAddTarnwickePlayerSensitivity", &S::OnAddTarnwickePlayerSensitivity},
             {"OnMinusTarnwickPlayerSensitivity", &S::OnMinusTarnwickPlayerSensitivity},
             {"OnNextLanguageIndex", &S::OnNextLanguageIndex},
             {"OnPreviousLanguageIndex", &S::OnPreviousLanguageIndex},
             {"OnUpdateLanguageText", &S::OnUpdateLanguageText},
             {"UpdateDelayTimeText", &S::UpdateDelayTimeText},
             {"UpdateAudioOutputDeviceSelected", &S::UpdateAudioOutputDeviceSelected},
             {"OClearCachedDataButtonClicked", &S::OClearCachedDataButtonClicked},
             {"OnClearData", &S::OnClearData},
             {"ToogleEnableRemoteConfig", &S::ToogleEnableRemoteConfig},
             {"ToggleEnableRemoteConfig_ENABLE_TO_LOAD_SONG_DATA", &S::ToggleEnableRemoteConfig_ENABLE_TO_LOAD_SONG_DATA},
             {"ToggleEnableRemoteConfig_CHARACTER_CLOUD_URL", &S::ToggleEnableRemoteConfig_CHARACTER_CLOUD_URL},
             {"OnSongDataUrlChanged", &S::OnSongDataUrlChanged},
         })
        Messages::Register<S>(name, fn);

    using A = SettingAdjustLatencyAudioController;
    // These are registered one by one with the class given explicitly. The capital C in
    // InCreaseOffsetTime is part of the key that templates must match.
    Messages::Register<A>("OnClickButtonStart", &A::OnClickButtonStart);
    Messages::Register<A>("OnClickButtonTouchNote", &A::OnClickButtonTouchNote);
    Messages::Register<A>("InCreaseOffsetTime", &A::InCreaseOffsetTime);
    Messages::Register<A>("DecreaseOffsetTime", &A::DecreaseOffsetTime);
    Messages::Register<A>("OnClickButtonResetOffsetTime", &A::OnClickButtonResetOffsetTime);
    Messages::Register<A>("OnClickButtonDone", &A::OnClickButtonDone);

    using M = SettingMusicDelayController;
    // Only the entry points that widgets need are listed. Internal steps such as BuildTimeline,
    // RegisterTouch and FinishChecking have no name here, so a tap bound in a template comes in
    // through HandleTouchInput and cannot go straight to RegisterTouch by way of this table.
    Messages::Register<M>("StartChecking", &M::StartChecking);
    Messages::Register<M>("HandleTouchInput", &M::HandleTouchInput);
    Messages::Register<M>("OnReplay", &M::OnReplay);
    Messages::Register<M>("ApplyOffsetTimeToSlider", &M::ApplyOffsetTimeToSlider);
    Messages::Register<M>("SaveOffsetTime", &M::SaveOffsetTime);
    Messages::Register<M>("OnClose", &M::OnClose);
    // The method takes no parameter, so the slider's new value is not handed to it and has to be
    // taken from the component's own state or its offsetTimeSlider reference.
    Messages::Register<M>("OnOffsetTimeSliderChanged", &M::OnOffsetTimeSliderChanged);

    using C = SelectTapAreaControlMode;
    // Hide is a name that other classes register as well; the class argument keeps this one tied
    // to the chooser.
    Messages::Register<C>("Hide", &C::Hide);
    Messages::Register<C>("OnSelectControlMode1", &C::OnSelectControlMode1);
    Messages::Register<C>("OnSelectControlMode2", &C::OnSelectControlMode2);
    Messages::Register<C>("OnPlaySong", &C::OnPlaySong);
}

}  // namespace

// Can be called repeatedly. The work sits in the initializer of a function-level static, which the
// language runs once, on the first call, even when several threads arrive together. If the
// initializer throws, the static stays uninitialised and the next call runs everything again from
// the first registration.
void RegisterSettingTypes() {
    static const bool registered = [] {
        using engine::FeatureRegistry;
        // The string is the component's type name in templates, the template argument is the
        // class, and the loader must take a reference that this class can bind to. All three have
        // to agree for a new component.
        FeatureRegistry::Component<SettingController>("SettingController", LoadSettingController);
        FeatureRegistry::Component<SettingAdjustLatencyAudioController>("SettingAdjustLatencyAudioController",
                                                                         LoadClickTest);
        FeatureRegistry::Component<SettingMusicDelayController>("SettingMusicDelayController", LoadSongCheck);
        // One reference is all a note view reads, so its loader is written in place. It captures
        // nothing and therefore depends on no state that could expire after this function returns.
        FeatureRegistry::Component<MusicNoteUI>("MusicNoteUI", [](MusicNoteUI& n, const json& j, PrefabContext& ctx) {
            ReadRef(j, "offsetTimeText", ctx, n.offsetTimeText);
        });
        FeatureRegistry::Component<SelectTapAreaControlMode>("SelectTapAreaControlMode", LoadChooser);
        // Kept inside the same guard as the types, so a later call adds neither components nor
        // operations a second time. An operation added outside it would be registered again on
        // each call.
        RegisterOperations();
        // The value itself carries no information; the lambda returns something only so that the
        // static has an initializer to run.
        return true;
    }();
    (void)registered;
}

