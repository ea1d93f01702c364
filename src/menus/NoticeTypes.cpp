// The menus' notice screens, the support screen and its forms, the character panel, the
// custom-song converter and the cheat list as templates hold them.
#include "menus/NoticeTypes.h"

#include <nlohmann/json.hpp>

#include "engine/core/FeatureRegistry.h"
#include "engine/core/Messages.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/PrefabFields.h"
#include "menus/CharacterSelect.h"
#include "menus/CustomerSupportController.h"
#include "menus/DebugList.h"
#include "menus/NoticeContactAdmin.h"
#include "menus/NoticeForceUpdateController.h"
#include "menus/NoticeNewVersionController.h"
#include "menus/RhythmDataConverter.h"
#include "menus/SubmitEmailUI.h"
#include "menus/SubmitFeedbackUI.h"

namespace {

using engine::FeatureRegistry;
using engine::PrefabContext;
using nlohmann::json;
using namespace engine::fields;

// Ties operation names to member functions. The names are plain strings, so renaming a method in
// C++ does not change the name it is called by, and the compiler does not notice a template that
// still uses an old one.
void RegisterOperations() {
    using engine::Messages;
    // Each entry is registered for a component type together with a name, which is what lets the
    // two forms below both have a "Hide".
    Messages::Register<NoticeForceUpdateController>("OnUpdateNow", &NoticeForceUpdateController::OnUpdateNow);
    Messages::Register<CustomerSupportController>("ShowFeedbackScreen", &CustomerSupportController::ShowFeedbackScreen);
    Messages::Register<CustomerSupportController>("ShowSubmitEmailScreen",
                                                  &CustomerSupportController::ShowSubmitEmailScreen);
    Messages::Register<CustomerSupportController>("OnClickSocialPage", &CustomerSupportController::OnClickSocialPage);
    Messages::Register<CustomerSupportController>("OnClickShortVideo", &CustomerSupportController::OnClickShortVideo);
    Messages::Register<CustomerSupportController>("OnClickChatServer", &CustomerSupportController::OnClickChatServer);
    Messages::Register<CustomerSupportController>("OnClickVideoChannel",
                                                  &CustomerSupportController::OnClickVideoChannel);
    // Registered like the button handlers around it, so this one can be called by name as well.
    Messages::Register<CustomerSupportController>("GetUserInformation", &CustomerSupportController::GetUserInformation);
    Messages::Register<SubmitEmailUI>("OnSubmitEmail", &SubmitEmailUI::OnSubmitEmail);
    Messages::Register<SubmitEmailUI>("Hide", &SubmitEmailUI::Hide);
    Messages::Register<SubmitFeedbackUI>("Hide", &SubmitFeedbackUI::Hide);
    Messages::Register<SubmitFeedbackUI>("OnSubmitFeedback", &SubmitFeedbackUI::OnSubmitFeedback);
    Messages::Register<RhythmDataConverter>("StartLoadData", &RhythmDataConverter::StartLoadData);
}

}  // namespace

// Has to run before a template that names one of these components or operations is used.
void RegisterNoticeTypes() {
    // The initialiser of a static local runs on the first call only, and C++ makes concurrent
    // first calls wait for it. Later calls skip the whole block, so nothing is registered twice.
    static const bool registered = [] {
        // The string is the type name templates use and the lambda fills a new component from its
        // JSON. The field names are strings too, so they have to stay in step with the templates,
        // not with the C++ members.
        FeatureRegistry::Component<NoticeForceUpdateController>(
            "NoticeForceUpdateController", [](NoticeForceUpdateController& n, const json& j, PrefabContext& ctx) {
                // The object that Start activates when the update is due; with the reference
                // empty, Start shows nothing.
                ReadRef(j, "container", ctx, n.container);
            });
        // There are no fields to load, but the type still needs its entry so that a template can
        // hold the component, whose Awake then sets ins.
        FeatureRegistry::Component<NoticeNewVersionController>(
            "NoticeNewVersionController", [](NoticeNewVersionController&, const json&, PrefabContext&) {});
        FeatureRegistry::Component<NoticeContactAdmin>("NoticeContactAdmin",
                                                        [](NoticeContactAdmin& n, const json& j, PrefabContext& ctx) {
                                                            // The object OnCountry activates for a listed
                                                            // country; left inactive in the template, it stays
                                                            // hidden until the lookup answers.
                                                            ReadRef(j, "bg", ctx, n.bg);
                                                        });
        FeatureRegistry::Component<CustomerSupportController>(
            "CustomerSupportController", [](CustomerSupportController& c, const json& j, PrefabContext& ctx) {
                // Both forms are references to other components, so they are resolved through the
                // context instead of being read as plain values.
                ReadRef(j, "submitEmailUI", ctx, c.submitEmailUI);
                ReadRef(j, "submitFeedbackUI", ctx, c.submitFeedbackUI);
            });
        FeatureRegistry::Component<SubmitEmailUI>("SubmitEmailUI", [](SubmitEmailUI& s, const json& j, PrefabContext& ctx) {
            ReadRef(j, "emailInput", ctx, s.emailInput);
        });
        // This form and the email form above each have their own emailInput, loaded separately
        // under the same field name.
        FeatureRegistry::Component<SubmitFeedbackUI>("SubmitFeedbackUI",
                                                      [](SubmitFeedbackUI& s, const json& j, PrefabContext& ctx) {
                                                          ReadRef(j, "emailInput", ctx, s.emailInput);
                                                          ReadRef(j, "feedbackInput", ctx, s.feedbackInput);
                                                          ReadRef(j, "feedbackType", ctx, s.feedbackType);
                                                      });
        FeatureRegistry::Component<RhythmDataConverter>(
            "RhythmDataConverter", [](RhythmDataConverter& r, const json& j, PrefabContext& ctx) {
                ReadRef(j, "analyzer", ctx, r.analyzer);
                ReadRef(j, "characterSelect", ctx, r.characterSelect);
            });
        // The one loader here that reads a list of references instead of single ones.
        FeatureRegistry::Component<DebugList>("DebugList", [](DebugList& d, const json& j, PrefabContext& ctx) {
            ReadRefList(j, "listTestObjects", ctx, d.listTestObjects);
        });
        // Called inside the initialiser so that the operations share its once-only guard.
        RegisterOperations();
        // The value has no meaning of its own; it just gives the static something to be
        // initialised with.
        return true;
    }();
    (void)registered;
}

