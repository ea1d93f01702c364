// The notice screens, the support screen and its forms, the rate prompt, the battle health bar,
// the character panel, the custom-song converter and the cheat list as templates hold them.
#include "app/NoticeTypes.h"

#include <nlohmann/json.hpp>

#include "engine/Messages.h"
#include "engine/Prefab.h"
#include "engine/PrefabFields.h"
#include "engine/RhythmAnalyzer.h"
#include "frame/CustomerSupportButton.h"
#include "frame/ExitGamePopup.h"
#include "frame/GameVersionInfo.h"
#include "frame/NetworkConnectionStatus.h"
#include "frame/PrivacyPolicyUI.h"
#include "frame/RatePopup.h"
#include "frame/SomethingWentWrong.h"
#include "menus/CharacterSelect.h"
#include "menus/CustomerSupportController.h"
#include "menus/DebugList.h"
#include "menus/NoticeContactAdmin.h"
#include "menus/NoticeForceUpdateController.h"
#include "menus/NoticeNewVersionController.h"
#include "menus/RhythmDataConverter.h"
#include "menus/SubmitEmailUI.h"
#include "menus/SubmitFeedbackUI.h"
#include "modes/TwoBrakkanHealthBar.h"

namespace app {

namespace {

using engine::ComponentRegistry;
using engine::PrefabContext;
using nlohmann::json;
using namespace engine::fields;

// The context stays unnamed because these four fields are plain values, not references. It must
// still be in the signature, which all the loaders registered below share.
void LoadNetwork(NetworkConnectionStatus& n, const json& j, PrefabContext&) {
    Read(j, "checkNetworkURL", n.checkNetworkURL);
    Read(j, "checkNetworkTime", n.checkNetworkTime);
    Read(j, "checkNetworkCount", n.checkNetworkCount);
    Read(j, "activeOnEnable", n.activeOnEnable);
}

// Each key is spelled like the member it fills, but only the string ties it to the prefab data.
// Renaming a member in C++ must therefore leave its key alone, unless the prefabs change with it.
void LoadRatePopup(RatePopup& p, const json& j, PrefabContext& ctx) {
    ReadRef(j, "hidePos", ctx, p.hidePos);
    ReadRef(j, "showPos", ctx, p.showPos);
    ReadRef(j, "popup", ctx, p.popup);
    ReadRef(j, "status", ctx, p.status);
    ReadRef(j, "btnYes", ctx, p.btnYes);
    ReadRef(j, "btnNo", ctx, p.btnNo);
}

// Takes the base type, so it serves a plain HealthBar directly and, through LoadBattleBar, the
// inherited part of a TwoBrakkanHealthBar. A field added here is read for both.
void LoadHealthBar(HealthBar& b, const json& j, PrefabContext& ctx) {
    ReadRef(j, "fillImage", ctx, b.fillImage);
    ReadRef(j, "iconSlider", ctx, b.iconSlider);
    ReadRef(j, "myIcon", ctx, b.myIcon);
    ReadRef(j, "opIcon", ctx, b.opIcon);
    ReadRef(j, "myIconAnimate", ctx, b.myIconAnimate);
    ReadRef(j, "opIconAnimate", ctx, b.opIconAnimate);
    ReadRef(j, "myHealthImage", ctx, b.myHealthImage);
    ReadRef(j, "opHealthImage", ctx, b.opHealthImage);
    ReadRef(j, "txtHealth", ctx, b.txtHealth);
    ReadRef(j, "timeBarTransformPosition", ctx, b.timeBarTransformPosition);
    // From here on the values are plain ones, read without the context that the references above
    // need.
    Read(j, "currentHealth", b.currentHealth);
    // Despite its constant-like name this is a writable member, which prefab data can set.
    Read(j, "MAX_HEALTH", b.MAX_HEALTH);
    Read(j, "healthIncreaseRatio", b.healthIncreaseRatio);
}

void LoadBattleBar(TwoBrakkanHealthBar& b, const json& j, PrefabContext& ctx) {
    // The inherited fields come first, from the shared loader. Without this call a battle bar
    // would get only the four texts below and keep its constructed icons, images and health
    // values.
    LoadHealthBar(b, j, ctx);
    ReadRef(j, "txtOpponentHealth", ctx, b.txtOpponentHealth);
    ReadRef(j, "txtPlayerHealth", ctx, b.txtPlayerHealth);
    ReadRef(j, "txtOpponentScoreRatio", ctx, b.txtOpponentScoreRatio);
    ReadRef(j, "txtPlayerScoreRatio", ctx, b.txtPlayerScoreRatio);
}

// Ties operation names to member functions. A name is registered together with a type, so one word
// can serve several classes: "Hide" is entered for SomethingWentWrong, ExitGamePopup,
// SubmitEmailUI and SubmitFeedbackUI, each with its own method. The compiler checks the method
// pointer but not the string, so a misspelt name still builds.
void RegisterOperations() {
    using engine::Messages;
    Messages::Register<NoticeForceUpdateController>("OnUpdateNow", &NoticeForceUpdateController::OnUpdateNow);
    Messages::Register<SomethingWentWrong>("Hide", &SomethingWentWrong::Hide);
    Messages::Register<ExitGamePopup>("Show", &ExitGamePopup::Show);
    Messages::Register<ExitGamePopup>("Hide", &ExitGamePopup::Hide);
    Messages::Register<RatePopup>("RandomShow", &RatePopup::RandomShow);
    Messages::Register<RatePopup>("ShowLikeQuestion", &RatePopup::ShowLikeQuestion);
    Messages::Register<RatePopup>("ShowLike", &RatePopup::ShowLike);
    // The small first letter belongs to the name; the string follows the method's spelling, unlike
    // its neighbours, and should not be tidied on its own.
    Messages::Register<RatePopup>("showUnlike", &RatePopup::showUnlike);
    Messages::Register<RatePopup>("RateNow", &RatePopup::RateNow);
    Messages::Register<RatePopup>("RemindLater", &RatePopup::RemindLater);
    Messages::Register<RatePopup>("NotRate", &RatePopup::NotRate);
    Messages::Register<PrivacyPolicyUI>("OnClick", &PrivacyPolicyUI::OnClick);
    // These operations sit on the controller, not on the forms. The forms are reached through its
    // submitEmailUI and submitFeedbackUI references, which its loader fills, and have operations
    // of their own further down.
    Messages::Register<CustomerSupportController>("ShowFeedbackScreen", &CustomerSupportController::ShowFeedbackScreen);
    Messages::Register<CustomerSupportController>("ShowSubmitEmailScreen",
                                                  &CustomerSupportController::ShowSubmitEmailScreen);
    Messages::Register<CustomerSupportController>("OnClickSocialPage", &CustomerSupportController::OnClickSocialPage);
    Messages::Register<CustomerSupportController>("OnClickShortVideo", &CustomerSupportController::OnClickShortVideo);
    Messages::Register<CustomerSupportController>("OnClickChatServer", &CustomerSupportController::OnClickChatServer);
    Messages::Register<CustomerSupportController>("OnClickVideoChannel",
                                                  &CustomerSupportController::OnClickVideoChannel);
    Messages::Register<CustomerSupportController>("GetUserInformation", &CustomerSupportController::GetUserInformation);
    Messages::Register<SubmitEmailUI>("OnSubmitEmail", &SubmitEmailUI::OnSubmitEmail);
    Messages::Register<SubmitEmailUI>("Hide", &SubmitEmailUI::Hide);
    Messages::Register<SubmitFeedbackUI>("Hide", &SubmitFeedbackUI::Hide);
    Messages::Register<CharacterSelect>("OnClickNext", &CharacterSelect::OnClickNext);
    Messages::Register<RhythmDataConverter>("StartLoadData", &RhythmDataConverter::StartLoadData);
}

}  // namespace

// All the work is in the initialiser of a function-local static, so the first call does it and
// later calls pass straight through. The language makes threads that arrive together wait for that
// one initialisation. If an exception left the lambda, the static would stay uninitialised and the
// next call would start again from the top.
void RegisterNoticeTypes() {
    static const bool registered = [] {
        // The string is the type name as prefabs give it, the template argument is the C++ class
        // it stands for, and the last argument fills an instance from JSON. The three must be kept
        // in step by hand, since the string is not checked against the class.
        ComponentRegistry::Register<NetworkConnectionStatus>("NetworkConnectionStatus", LoadNetwork);
        // Short loaders are written in place. They capture nothing and work only on their
        // parameters, so they do not depend on this call's locals.
        ComponentRegistry::Register<NoticeForceUpdateController>(
            "NoticeForceUpdateController", [](NoticeForceUpdateController& n, const json& j, PrefabContext& ctx) {
                ReadRef(j, "container", ctx, n.container);
            });
        // Nothing is read from the JSON, so this loader leaves the component as it was
        // constructed. The entry is still needed to register the type name.
        ComponentRegistry::Register<NoticeNewVersionController>(
            "NoticeNewVersionController", [](NoticeNewVersionController&, const json&, PrefabContext&) {});
        ComponentRegistry::Register<NoticeContactAdmin>("NoticeContactAdmin",
                                                        [](NoticeContactAdmin& n, const json& j, PrefabContext& ctx) {
                                                            ReadRef(j, "bg", ctx, n.bg);
                                                        });
        ComponentRegistry::Register<GameVersionInfo>("GameVersionInfo",
                                                     [](GameVersionInfo& g, const json& j, PrefabContext& ctx) {
                                                         ReadRef(j, "gameVersionText", ctx, g.gameVersionText);
                                                     });
        ComponentRegistry::Register<SomethingWentWrong>("SomethingWentWrong",
                                                        [](SomethingWentWrong& s, const json& j, PrefabContext& ctx) {
                                                            ReadRef(j, "txtContent", ctx, s.txtContent);
                                                        });
        // "btnYes" and "btnNo" are also keys of RatePopup. That is no clash, because each loader
        // looks only in the JSON it is passed.
        ComponentRegistry::Register<ExitGamePopup>("ExitGamePopup", [](ExitGamePopup& e, const json& j, PrefabContext& ctx) {
            ReadRef(j, "btnYes", ctx, e.btnYes);
            ReadRef(j, "btnNo", ctx, e.btnNo);
            ReadRef(j, "gShow", ctx, e.gShow);
        });
        // A named function instead of a lambda only for its length; it is registered in the same
        // way.
        ComponentRegistry::Register<RatePopup>("RatePopup", LoadRatePopup);
        ComponentRegistry::Register<CustomerSupportButton>("CustomerSupportButton",
                                                           [](CustomerSupportButton&, const json&, PrefabContext&) {});
        ComponentRegistry::Register<PrivacyPolicyUI>("PrivacyPolicyUI", [](PrivacyPolicyUI&, const json&, PrefabContext&) {});
        ComponentRegistry::Register<CustomerSupportController>(
            "CustomerSupportController", [](CustomerSupportController& c, const json& j, PrefabContext& ctx) {
                ReadRef(j, "submitEmailUI", ctx, c.submitEmailUI);
                ReadRef(j, "submitFeedbackUI", ctx, c.submitFeedbackUI);
            });
        ComponentRegistry::Register<SubmitEmailUI>("SubmitEmailUI", [](SubmitEmailUI& s, const json& j, PrefabContext& ctx) {
            ReadRef(j, "emailInput", ctx, s.emailInput);
        });
        // Shares the key "emailInput" with SubmitEmailUI, but fills a member of a different class.
        // Changing the key for one form does not change it for the other.
        ComponentRegistry::Register<SubmitFeedbackUI>("SubmitFeedbackUI",
                                                      [](SubmitFeedbackUI& s, const json& j, PrefabContext& ctx) {
                                                          ReadRef(j, "emailInput", ctx, s.emailInput);
                                                      });
        // Has to be a named function, as LoadBattleBar calls it too.
        ComponentRegistry::Register<HealthBar>("HealthBar", LoadHealthBar);
        // Base and derived class have separate entries, and the name chosen in the prefab decides
        // the loader. "HealthBar" reads 13 fields (ten references and three plain values);
        // "TwoBrakkanHealthBar" reads those and four more, 17 in all.
        ComponentRegistry::Register<TwoBrakkanHealthBar>("TwoBrakkanHealthBar", LoadBattleBar);
        ComponentRegistry::Register<CharacterSelect>("CharacterSelect", [](CharacterSelect& c, const json& j, PrefabContext& ctx) {
            ReadRef(j, "panel", ctx, c.panel);
            ReadRef(j, "btnNext", ctx, c.btnNext);
        });
        // The class is in the engine namespace, but the registered name carries no prefix.
        ComponentRegistry::Register<engine::RhythmAnalyzer>("RhythmAnalyzer",
                                                            [](engine::RhythmAnalyzer&, const json&, PrefabContext&) {});
        ComponentRegistry::Register<RhythmDataConverter>(
            "RhythmDataConverter", [](RhythmDataConverter& r, const json& j, PrefabContext& ctx) {
                ReadRef(j, "analyzer", ctx, r.analyzer);
                ReadRef(j, "characterSelect", ctx, r.characterSelect);
            });
        ComponentRegistry::Register<DebugList>("DebugList", [](DebugList& d, const json& j, PrefabContext& ctx) {
            // One key fills a whole list of references here, where ReadRef fills a single one.
            ReadRefList(j, "listTestObjects", ctx, d.listTestObjects);
        });
        // Inside the one-time initialiser on purpose: placed after it, the operations would be
        // registered again on every call.
        RegisterOperations();
        // The value carries no meaning; the lambda returns something only so that the static has
        // an initialiser to run.
        return true;
    }();
    (void)registered;
}

}  // namespace app
