// The frame's UI components as templates hold them: dialogs, toasts, popups, the colour
// picker, translated labels, the language list and tab bars, the hit text, with their fields and
// references, and the operations templates bind to buttons and sliders.
#include "frame/FrameTypes.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/FeatureRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/PrefabFields.h"
#include "engine/ui/UITypes.h"
#include "frame/ui/ColorPicker.h"
#include "frame/ui/CommonPopup.h"
#include "frame/text/InScriptTextTranslatorUI.h"
#include "frame/ui/LanguageSettingPopup.h"
#include "frame/ui/MovingLoop.h"
#include "frame/ui/RoundRingEffect.h"
#include "frame/core/Pool.h"
#include "frame/ui/Popup.h"
#include "frame/ui/TabController.h"
#include "frame/ui/TabHeader.h"
#include "frame/ui/ScreenShotStore2.h"
#include "frame/ui/ShowAnimationTypes.h"
#include "frame/ui/TextAnimation.h"
#include "frame/ui/TextScoreBonusEffect.h"
#include "frame/text/TextTranslatorUI.h"
#include "frame/ui/Toast.h"

namespace {

using nlohmann::json;
using engine::PrefabContext;
using namespace engine::fields;

// Each of the four buttons comes with a label reference of its own, so adding a button means
// adding a pair here and an OnClickButton operation in RegisterOperations. References point to
// objects, while iconNoWifi and iconGame are resources and therefore go through ReadResource.
void LoadCommonPopup(CommonPopup& p, const json& j, PrefabContext& ctx) {
    ReadRef(j, "container", ctx, p.container);
    ReadRef(j, "titleText", ctx, p.titleText);
    ReadRef(j, "messageText", ctx, p.messageText);
    ReadRef(j, "button1", ctx, p.button1);
    ReadRef(j, "button2", ctx, p.button2);
    ReadRef(j, "button3", ctx, p.button3);
    ReadRef(j, "button4", ctx, p.button4);
    ReadRef(j, "button1Text", ctx, p.button1Text);
    ReadRef(j, "button2Text", ctx, p.button2Text);
    ReadRef(j, "button3Text", ctx, p.button3Text);
    ReadRef(j, "button4Text", ctx, p.button4Text);
    ReadRef(j, "buttonClose", ctx, p.buttonClose);
    ReadRef(j, "icon", ctx, p.icon);
    Read(j, "closeWhenTouchOut", p.closeWhenTouchOut);
    ReadResource(j, "iconNoWifi", ctx, p.iconNoWifi);
    ReadResource(j, "iconGame", ctx, p.iconGame);
}

// Takes the base type so that two registrations can share it: TextTranslatorUI passes it directly,
// and InScriptTextTranslatorUI calls it from a lambda. A key added here is read for both kinds of
// label.
void LoadTranslatorLabel(TextTranslatorUI& t, const json& j, PrefabContext& ctx) {
    ReadRef(j, "textUI", ctx, t.textUI);
    Read(j, "id", t.id);
}

// The two states are not symmetrical: listObjActive is a list of references, while objInActive is
// a single one. The active flag is loaded as a plain value; the setActive operation registered
// below is the way for a template to change it later.
void LoadTabHeader(TabHeader& t, const json& j, PrefabContext& ctx) {
    Read(j, "active", t.active);
    ReadRefList(j, "listObjActive", ctx, t.listObjActive);
    ReadRef(j, "objInActive", ctx, t.objInActive);
    ReadRef(j, "text", ctx, t.text);
}

// The hit text: its grade pictures, containers, text line and digit places by path, the digit
// pictures by resource path in digit order. A digit picture that does not load keeps its
// place in the list (empty), so the pictures after it still stand for their own digits.
void LoadTextScoreBonusEffect(TextScoreBonusEffect& e, const json& j, PrefabContext& ctx) {
    ReadColor(j, "colorEffectBad", e.colorEffectBad);
    ReadColor(j, "colorEffectCool", e.colorEffectCool);
    ReadColor(j, "colorEffectGood", e.colorEffectGood);
    ReadColor(j, "colorEffectPerfect", e.colorEffectPerfect);
    ReadRef(j, "gTextBad", ctx, e.gTextBad);
    ReadRef(j, "gTextCool", ctx, e.gTextCool);
    ReadRef(j, "gTextGood", ctx, e.gTextGood);
    ReadRef(j, "gTextPerfect", ctx, e.gTextPerfect);
    ReadRef(j, "container", ctx, e.container);
    ReadRef(j, "ratingContainer", ctx, e.ratingContainer);
    ReadRef(j, "comboContainer", ctx, e.comboContainer);
    ReadRef(j, "mainText", ctx, e.mainText);
    ReadRefList(j, "numSprites", ctx, e.numSprites);
    // If the key is absent or is not an array, the block is skipped and numSpritesSource keeps
    // what it held. An array replaces the list as a whole, which is why it is cleared first:
    // position in the list stands for the digit, and leftover entries would shift the new ones.
    if (const auto digits = j.find("numSpritesSource"); digits != j.end() && digits->is_array()) {
        e.numSpritesSource.clear();
        for (const json& item : *digits) {
            // A null entry is not passed to LoadResource. It becomes an empty picture and gets the
            // same warning as one that fails to load.
            std::shared_ptr<engine::Sprite> picture = item.is_null() ? nullptr : ctx.LoadResource<engine::Sprite>(item);
            // The entry is added only after this check, so the list's size is still the index of
            // the current digit. With three entries already added, a failure on the fourth reports
            // digit 3.
            if (!picture)
                engine::Debug::LogWarning("Prefab " + ctx.prefabPath() + ": TextScoreBonusEffect has no picture for digit " +
                                          std::to_string(e.numSpritesSource.size()));
            // Added even when empty. Skipping a missing picture for digit 3 would put the picture
            // for 4 at index 3, and the later digits would be off by one as well.
            e.numSpritesSource.push_back(std::move(picture));
        }
    }
}

// FramePanelTypes.cpp has a function of the same name. Both sit in unnamed namespaces, so they do
// not clash as long as the two files are compiled as separate translation units.
void RegisterOperations() {
    using engine::Messages;
    Messages::Register<CommonPopup>("Hide", &CommonPopup::Hide);
    Messages::Register<CommonPopup>("OnClickButton1", &CommonPopup::OnClickButton1);
    Messages::Register<CommonPopup>("OnClickButton2", &CommonPopup::OnClickButton2);
    Messages::Register<CommonPopup>("OnClickButton3", &CommonPopup::OnClickButton3);
    Messages::Register<CommonPopup>("OnClickButton4", &CommonPopup::OnClickButton4);
    // Registered apart from Hide, so a touch outside the container reaches its own method and not
    // the plain closing one.
    Messages::Register<CommonPopup>("OnClickOutContainer", &CommonPopup::OnClickOutContainer);
    Messages::Register<Popup>("showPopup", &Popup::showPopup);
    Messages::Register<Popup>("hidePopup", &Popup::hidePopup);
    Messages::Register<Popup>("ReShow", &Popup::ReShow);
    // One operation per colour channel, matching the rSlider, gSlider and bSlider references in
    // the loader. The float argument lets a slider hand over its value.
    Messages::Register<ColorPicker, float>("OnColorRChanged", &ColorPicker::OnColorRChanged);
    Messages::Register<ColorPicker, float>("OnColorGChanged", &ColorPicker::OnColorGChanged);
    Messages::Register<ColorPicker, float>("OnColorBChanged", &ColorPicker::OnColorBChanged);
    // The key repeats the method's spelling letter by letter, and templates that bind it hold the
    // same text.
    Messages::Register<TextTranslatorUI>("OnUpdateTextLandguage", &TextTranslatorUI::OnUpdateTextLandguage);
    // The argument type is written as the method declares it, a const reference. The text passed
    // is a language code, and the method ignores one that is not in GameSettings::LANGUAGE_CODES.
    Messages::Register<LanguageSettingPopup, const std::string&>("OnSelectLanguage", &LanguageSettingPopup::OnSelectLanguage);
    Messages::Register<TabHeader, bool>("setActive", &TabHeader::setActive);
}

}  // namespace

// Two kinds of call meet here. RegisterShowAnimationTypes stands outside the static and so runs on
// every call, while everything in the lambda runs on the first call only. After a process reset
// RegisterFrame comes here again, and then only that first line does any work in this function.
void RegisterFrameTypes() {
    RegisterShowAnimationTypes();
    static const bool registered = [] {
        // The engine's own UI types share the once-only guard, and they are registered before the
        // frame's types.
        engine::RegisterUITypes();
        using engine::FeatureRegistry;
        FeatureRegistry::Component<CommonPopup>("CommonPopup", LoadCommonPopup);
        // Has a plain value and no references, so the context parameter stays unnamed, as in the
        // MovingLoop and RoundRingEffect loaders.
        FeatureRegistry::Component<Toast>("Toast", [](Toast& t, const json& j, PrefabContext&) {
            Read(j, "startPosition", t.startPosition);
        });
        FeatureRegistry::Component<Popup>("Popup", [](Popup& p, const json& j, PrefabContext& ctx) {
            ReadRef(j, "hidePos", ctx, p.hidePos);
            ReadRef(j, "showPos", ctx, p.showPos);
            ReadRef(j, "popup", ctx, p.popup);
        });
        FeatureRegistry::Component<ColorPicker>("ColorPicker", [](ColorPicker& c, const json& j, PrefabContext& ctx) {
            ReadRef(j, "rSlider", ctx, c.rSlider);
            ReadRef(j, "gSlider", ctx, c.gSlider);
            ReadRef(j, "bSlider", ctx, c.bSlider);
        });
        FeatureRegistry::Component<TextTranslatorUI>("TextTranslatorUI", LoadTranslatorLabel);
        // The swinging of the ball-hopping mode's moving platforms.
        FeatureRegistry::Component<MovingLoop>("MovingLoop", [](MovingLoop& m, const json& j, PrefabContext&) {
            engine::fields::Read(j, "range", m.range);
            engine::fields::Read(j, "speed", m.speed);
        });
        // The ball-hopping mode's pools of effects and the ring a landing sends out.
        FeatureRegistry::Component<Pool>("Pool", [](Pool& p, const json& j, PrefabContext& ctx) {
            // The prefab is read as a reference, in the same way as an object in the template, and
            // not as a resource.
            ReadRef(j, "prefab", ctx, p.prefab);
            Read(j, "startAmount", p.startAmount);
        });
        FeatureRegistry::Component<RoundRingEffect>("RoundRingEffect", [](RoundRingEffect& r, const json& j, PrefabContext&) {
            Read(j, "time", r.time);
        });
        FeatureRegistry::Component<TextAnimation>("TextAnimation", [](TextAnimation& t, const json& j, PrefabContext& ctx) {
            ReadRef(j, "textUI", ctx, t.textUI);
            Read(j, "isPlayAnimation", t.isPlayAnimation);
            Read(j, "autoHideWhenFinish", t.autoHideWhenFinish);
            Read(j, "timeDisplayBeforeHide", t.timeDisplayBeforeHide);
        });
        // The lambda hands the label over as its base type, so textUI and id load exactly as for
        // TextTranslatorUI. If textUI ends up empty, Awake looks for a Text on the component's own
        // object.
        FeatureRegistry::Component<InScriptTextTranslatorUI>(
            "InScriptTextTranslatorUI",
            [](InScriptTextTranslatorUI& t, const json& j, PrefabContext& ctx) { LoadTranslatorLabel(t, j, ctx); });
        FeatureRegistry::Component<LanguageSettingPopup>(
            "LanguageSettingPopup", [](LanguageSettingPopup& p, const json& j, PrefabContext& ctx) {
                ReadRef(j, "tabHeaderTemplate", ctx, p.tabHeaderTemplate);
                ReadRef(j, "container", ctx, p.container);
                ReadRef(j, "tabController", ctx, p.tabController);
            });
        FeatureRegistry::Component<TabHeader>("TabHeader", LoadTabHeader);
        FeatureRegistry::Component<TextScoreBonusEffect>("TextScoreBonusEffect", LoadTextScoreBonusEffect);
        // No fields: whatever a template writes under it is not read.
        FeatureRegistry::Component<ScreenShotStore2>("ScreenShotStore2");
        FeatureRegistry::Component<TabController>("TabController", [](TabController& c, const json& j, PrefabContext& ctx) {
            // The tab headers are a list of references, so their number is up to the template.
            ReadRefList(j, "tabs", ctx, c.tabs);
        });
        RegisterOperations();
        // The panel types have a static guard of their own, so an earlier direct call to this
        // function does not lead to a second registration here.
        RegisterFramePanelTypes();
        return true;
    }();
    (void)registered;
}

