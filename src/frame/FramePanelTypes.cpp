// The frame's panel and notice components as templates hold them: the settings panel with its
// check boxes, option carousel, button groups, picture animation and frame-rate text; the
// network watcher, the version label, the error, exit and rate prompts, the support and privacy
// buttons; the logic trigger, the touch effect and the engine's rhythm analyser, with the
// operations their buttons and sliders bind. Part of RegisterFrameTypes.
#include <nlohmann/json.hpp>

#include "engine/FeatureRegistry.h"
#include "engine/Messages.h"
#include "engine/Prefab.h"
#include "engine/PrefabFields.h"
#include "engine/RhythmAnalyzer.h"
#include "engine/Sprite.h"
#include "frame/CheckBoxAnimation.h"
#include "frame/CustomSelectOptionUI.h"
#include "frame/CustomerSupportButton.h"
#include "frame/ExitGamePopup.h"
#include "frame/FpsCounter.h"
#include "frame/FrameTypes.h"
#include "frame/GameVersionInfo.h"
#include "frame/ImageAnimate.h"
#include "frame/LogicTrigger.h"
#include "frame/NetworkConnectionStatus.h"
#include "frame/PrivacyPolicyUI.h"
#include "frame/RatePopup.h"
#include "frame/SettingController.h"
#include "frame/SomethingWentWrong.h"
#include "frame/TapAreaGroupButton.h"
#include "frame/TouchEffect.h"

namespace {

using engine::FeatureRegistry;
using engine::PrefabContext;
using nlohmann::json;
using namespace engine::fields;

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

void LoadNetwork(NetworkConnectionStatus& n, const json& j, PrefabContext&) {
    Read(j, "checkNetworkURL", n.checkNetworkURL);
    Read(j, "checkNetworkTime", n.checkNetworkTime);
    Read(j, "checkNetworkCount", n.checkNetworkCount);
    Read(j, "activeOnEnable", n.activeOnEnable);
}

void LoadRatePopup(RatePopup& p, const json& j, PrefabContext& ctx) {
    ReadRef(j, "hidePos", ctx, p.hidePos);
    ReadRef(j, "showPos", ctx, p.showPos);
    ReadRef(j, "popup", ctx, p.popup);
    ReadRef(j, "status", ctx, p.status);
    ReadRef(j, "btnYes", ctx, p.btnYes);
    ReadRef(j, "btnNo", ctx, p.btnNo);
}

void RegisterOperations() {
    using engine::Messages;
    using S = SettingController;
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
    Messages::Register<CheckBoxAnimation>("Toggle", &CheckBoxAnimation::Toggle);
    Messages::Register<CheckBoxAnimation, bool>("Init", &CheckBoxAnimation::Init);
    Messages::Register<TapAreaGroupButton, bool>("SetGroupLeftActive", &TapAreaGroupButton::SetGroupLeftActive);
    Messages::Register<TapAreaGroupButton, bool>("SetGroupRightActive", &TapAreaGroupButton::SetGroupRightActive);
    Messages::Register<FpsCounter, bool>("ShowFPS", &FpsCounter::ShowFPS);
    Messages::Register<CustomSelectOptionUI, int>("SetCurrentSelection", &CustomSelectOptionUI::SetCurrentSelection);
    Messages::Register<SomethingWentWrong>("Hide", &SomethingWentWrong::Hide);
    Messages::Register<ExitGamePopup>("Show", &ExitGamePopup::Show);
    Messages::Register<ExitGamePopup>("Hide", &ExitGamePopup::Hide);
    Messages::Register<RatePopup>("RandomShow", &RatePopup::RandomShow);
    Messages::Register<RatePopup>("ShowLikeQuestion", &RatePopup::ShowLikeQuestion);
    Messages::Register<RatePopup>("ShowLike", &RatePopup::ShowLike);
    Messages::Register<RatePopup>("showUnlike", &RatePopup::showUnlike);
    Messages::Register<RatePopup>("RateNow", &RatePopup::RateNow);
    Messages::Register<RatePopup>("RemindLater", &RatePopup::RemindLater);
    Messages::Register<RatePopup>("NotRate", &RatePopup::NotRate);
    Messages::Register<PrivacyPolicyUI>("OnClick", &PrivacyPolicyUI::OnClick);
}

}  // namespace

void RegisterFramePanelTypes() {
    static const bool registered = [] {
        FeatureRegistry::Component<SettingController>("SettingController", LoadSettingController);
        FeatureRegistry::Component<ImageAnimate>("ImageAnimate", [](ImageAnimate& a, const json& j, PrefabContext& ctx) {
            ReadResourceList(j, "spriteList", ctx, a.spriteList);
            Read(j, "timeChange", a.timeChange);
            Read(j, "isLoop", a.isLoop);
            Read(j, "autoPlay", a.autoPlay);
        });
        FeatureRegistry::Component<CheckBoxAnimation>(
            "CheckBoxAnimation", [](CheckBoxAnimation& c, const json& j, PrefabContext& ctx) {
                ReadRef(j, "enable", ctx, c.enable);
                ReadRef(j, "disable", ctx, c.disable);
                Read(j, "isEnable", c.isEnable);
            });
        FeatureRegistry::Component<CustomSelectOptionUI>(
            "CustomSelectOptionUI", [](CustomSelectOptionUI& c, const json& j, PrefabContext& ctx) {
                Read(j, "isCircleLoop", c.isCircleLoop);
                ReadRefList(j, "optionObjs", ctx, c.optionObjs);
                ReadRef(j, "btnNext", ctx, c.btnNext);
                ReadRef(j, "btnPrevious", ctx, c.btnPrevious);
                ReadRef(j, "btnSelection", ctx, c.btnSelection);
            });
        FeatureRegistry::Component<TapAreaGroupButton>(
            "TapAreaGroupButton", [](TapAreaGroupButton& g, const json& j, PrefabContext& ctx) {
                ReadRef(j, "groupButtonLeft", ctx, g.groupButtonLeft);
                ReadRef(j, "groupButtonRight", ctx, g.groupButtonRight);
            });
        FeatureRegistry::Component<FpsCounter>("FpsCounter", [](FpsCounter& f, const json& j, PrefabContext& ctx) {
            ReadRef(j, "_fpsText", ctx, f._fpsText);
            Read(j, "_hudRefreshRate", f._hudRefreshRate);
            Read(j, "isCounting", f.isCounting);
        });
        FeatureRegistry::Component<NetworkConnectionStatus>("NetworkConnectionStatus", LoadNetwork);
        FeatureRegistry::Component<GameVersionInfo>("GameVersionInfo",
                                                    [](GameVersionInfo& g, const json& j, PrefabContext& ctx) {
                                                        ReadRef(j, "gameVersionText", ctx, g.gameVersionText);
                                                    });
        FeatureRegistry::Component<SomethingWentWrong>("SomethingWentWrong",
                                                       [](SomethingWentWrong& s, const json& j, PrefabContext& ctx) {
                                                           ReadRef(j, "txtContent", ctx, s.txtContent);
                                                       });
        FeatureRegistry::Component<ExitGamePopup>("ExitGamePopup", [](ExitGamePopup& e, const json& j, PrefabContext& ctx) {
            ReadRef(j, "btnYes", ctx, e.btnYes);
            ReadRef(j, "btnNo", ctx, e.btnNo);
            ReadRef(j, "gShow", ctx, e.gShow);
        });
        FeatureRegistry::Component<RatePopup>("RatePopup", LoadRatePopup);
        FeatureRegistry::Component<CustomerSupportButton>("CustomerSupportButton",
                                                          [](CustomerSupportButton&, const json&, PrefabContext&) {});
        FeatureRegistry::Component<PrivacyPolicyUI>("PrivacyPolicyUI", [](PrivacyPolicyUI&, const json&, PrefabContext&) {});
        FeatureRegistry::Component<LogicTrigger>(
            "LogicTrigger", [](LogicTrigger& t, const json& j, PrefabContext& ctx) {
                ReadEvent(j, "OnTrigger", ctx, t.OnTrigger);
                ReadEvent(j, "OnStart", ctx, t.OnStart);
                ReadEvent(j, "OnEnableEvent", ctx, t.OnEnableEvent);
                ReadEvent(j, "OnDisableEvent", ctx, t.OnDisableEvent);
                ReadEvent(j, "OnDestroyEvent", ctx, t.OnDestroyEvent);
            });
        FeatureRegistry::Component<TouchEffect>(
            "TouchEffect", [](TouchEffect& e, const json& j, PrefabContext& ctx) {
                Read(j, "id", e.id);
                Read(j, "time", e.time);
                ReadRef(j, "particle", ctx, e.particle);
            });
        // An engine component the custom-song templates hold, with no fields of its own.
        FeatureRegistry::Component<engine::RhythmAnalyzer>("RhythmAnalyzer",
                                                           [](engine::RhythmAnalyzer&, const json&, PrefabContext&) {});
        RegisterOperations();
        return true;
    }();
    (void)registered;
}
