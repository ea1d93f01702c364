// The frame's panel and notice components as templates hold them: the settings panel's
// check boxes, option carousel, button groups, picture animation and frame-rate text; the
// network watcher, the version label, the error, exit and rate prompts, the support and privacy
// buttons; the logic trigger, the touch effect and the engine's rhythm analyser, with the
// operations their buttons and sliders bind. Part of RegisterFrameTypes.
#include <nlohmann/json.hpp>

#include "engine/core/FeatureRegistry.h"
#include "engine/core/Messages.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/PrefabFields.h"
#include "engine/audio/RhythmAnalyzer.h"
#include "engine/render/Sprite.h"
#include "frame/ui/CheckBoxAnimation.h"
#include "frame/ui/CustomSelectOptionUI.h"
#include "frame/ui/CustomerSupportButton.h"
#include "frame/ui/ExitGamePopup.h"
#include "frame/ui/FpsCounter.h"
#include "frame/FrameTypes.h"
#include "frame/core/GameVersionInfo.h"
#include "frame/ui/ImageAnimate.h"
#include "frame/ui/TimeCountDown.h"
#include "frame/core/LogicTrigger.h"
#include "frame/core/NetworkConnectionStatus.h"
#include "frame/ui/PrivacyPolicyUI.h"
#include "frame/ui/RatePopup.h"
#include "frame/ui/SomethingWentWrong.h"
#include "frame/ui/TapAreaGroupButton.h"
#include "frame/ui/TouchEffect.h"

namespace {

using engine::FeatureRegistry;
using engine::PrefabContext;
using nlohmann::json;
using namespace engine::fields;

// Loads plain values only: the watcher holds no reference to resolve, so the context parameter
// stays unnamed. The signature is the one the lambdas below have, which lets
// RegisterFramePanelTypes pass this function by name.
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

// Ties operation names to member functions. The name is plain text that the compiler cannot check
// against the method: renaming a method in C++ leaves the key valid, while changing the text
// breaks the templates that bind it. The second template argument, where there is one, is the type
// of the value the operation receives, as with bool for ShowFPS and int for SetCurrentSelection.
void RegisterOperations() {
    using engine::Messages;
    Messages::Register<CheckBoxAnimation>("Toggle", &CheckBoxAnimation::Toggle);
    Messages::Register<CheckBoxAnimation, bool>("Init", &CheckBoxAnimation::Init);
    // The two sides are separate operations, in line with the separate groupButtonLeft and
    // groupButtonRight references loaded below.
    Messages::Register<TapAreaGroupButton, bool>("SetGroupLeftActive", &TapAreaGroupButton::SetGroupLeftActive);
    Messages::Register<TapAreaGroupButton, bool>("SetGroupRightActive", &TapAreaGroupButton::SetGroupRightActive);
    Messages::Register<FpsCounter, bool>("ShowFPS", &FpsCounter::ShowFPS);
    Messages::Register<CustomSelectOptionUI, int>("SetCurrentSelection", &CustomSelectOptionUI::SetCurrentSelection);
    Messages::Register<SomethingWentWrong>("Hide", &SomethingWentWrong::Hide);
    // Show and Hide can be bound by name. Quit is not registered, since ExitGamePopup ties it to
    // its yes button in code when it is created.
    Messages::Register<ExitGamePopup>("Show", &ExitGamePopup::Show);
    Messages::Register<ExitGamePopup>("Hide", &ExitGamePopup::Hide);
    Messages::Register<RatePopup>("RandomShow", &RatePopup::RandomShow);
    Messages::Register<RatePopup>("ShowLikeQuestion", &RatePopup::ShowLikeQuestion);
    Messages::Register<RatePopup>("ShowLike", &RatePopup::ShowLike);
    // The key has a lower-case s, as the method does, unlike ShowLike above it. Templates that
    // bind it hold this spelling.
    Messages::Register<RatePopup>("showUnlike", &RatePopup::showUnlike);
    Messages::Register<RatePopup>("RateNow", &RatePopup::RateNow);
    Messages::Register<RatePopup>("RemindLater", &RatePopup::RemindLater);
    Messages::Register<RatePopup>("NotRate", &RatePopup::NotRate);
    // Takes no argument because the method reads the address to open from GameSettings itself.
    Messages::Register<PrivacyPolicyUI>("OnClick", &PrivacyPolicyUI::OnClick);
}

}  // namespace

// The lambda initialises a function-local static, so its body runs on the first call and later
// calls skip it, also after a process reset, which does not touch the static. If the lambda
// throws, the static stays uninitialised and the next call starts again from the first
// registration.
void RegisterFramePanelTypes() {
    static const bool registered = [] {
        // A registration pairs the type name that templates use with a loader that fills the
        // component from its JSON. Loaders use Read for plain values; references, resources and
        // events go through calls that also need the context.
        FeatureRegistry::Component<ImageAnimate>("ImageAnimate", [](ImageAnimate& a, const json& j, PrefabContext& ctx) {
            ReadResourceList(j, "spriteList", ctx, a.spriteList);
            Read(j, "timeChange", a.timeChange);
            Read(j, "isLoop", a.isLoop);
            Read(j, "autoPlay", a.autoPlay);
        });
        FeatureRegistry::Component<TimeCountDown>("TimeCountDown", [](TimeCountDown& t, const json& j,
                                                                       PrefabContext& ctx) {
            ReadRef(j, "text", ctx, t.text);
            Read(j, "isTimeFormat", t.isTimeFormat);
            Read(j, "prefixTxt", t.prefixTxt);
            Read(j, "endTxt", t.endTxt);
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
                // A list of references, so the number of options is set by the template and not by
                // this code.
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
        // The template supplies just the three references. The component binds both buttons when
        // it is created and shows gShow on the back key, so no event has to be loaded here.
        FeatureRegistry::Component<ExitGamePopup>("ExitGamePopup", [](ExitGamePopup& e, const json& j, PrefabContext& ctx) {
            ReadRef(j, "btnYes", ctx, e.btnYes);
            ReadRef(j, "btnNo", ctx, e.btnNo);
            ReadRef(j, "gShow", ctx, e.gShow);
        });
        FeatureRegistry::Component<RatePopup>("RatePopup", LoadRatePopup);
        // There is nothing to read, because Start sets the button's visibility from GameSettings.
        // The registration is still needed to make the type known under this name.
        FeatureRegistry::Component<CustomerSupportButton>("CustomerSupportButton",
                                                          [](CustomerSupportButton&, const json&, PrefabContext&) {});
        // No fields here either: both the visibility and the address come from
        // GameSettings::PRIVACY_POLICY_URL.
        FeatureRegistry::Component<PrivacyPolicyUI>("PrivacyPolicyUI", [](PrivacyPolicyUI&, const json&, PrefabContext&) {});
        FeatureRegistry::Component<LogicTrigger>(
            "LogicTrigger", [](LogicTrigger& t, const json& j, PrefabContext& ctx) {
                // The five hooks are events and not values, so they are loaded with ReadEvent,
                // which needs the context.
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
        // Called inside the lambda so that the operation names are registered along with the types
        // and not again on later calls.
        RegisterOperations();
        // The value carries no meaning; it only gives the static something to be initialised with.
        return true;
    }();
    (void)registered;
}
