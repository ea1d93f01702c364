/*
 * Decides when a gacha popup appears and creates it when needed. On start the active gachas are
 * fetched, the button is shown or hidden to match, and a static RewardSystem callback is pointed
 * at this controller so that open popups refresh their item counts. A click and the automatic
 * opening both end in OpenGacha, which reuses the popup already made for that gacha, then tries a
 * template, then falls back to one built in code. The draw and the spin belong to the popup; here
 * it is only created, wired and opened.
 */
#include "progression/GachaController.h"

#include <cmath>

#include "engine/core/FeatureRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/scene/PrefabFields.h"
#include "engine/ui/Canvas.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UI.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "frame/scenes/SceneController.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/ui/ScreenParts.h"
#include "frame/ui/UITemplate.h"
#include "frame/ui/UIUtils.h"
#include "progression/GachaPopup.h"
#include "progression/RewardSystem.h"

using namespace screenparts;

void GachaController::Start() {
    activeGachas.clear();
    if (GameSettings::GACHA_SYSTEM_ENABLE > 0) {
        // A collection assigned beforehand is kept, and Load runs only when there is none. If that
        // gives nothing either, activeGachas stays empty and the button is hidden.
        if (!listGachasCollection) listGachasCollection = GachaMasterCollection::Load();
        if (listGachasCollection) activeGachas = listGachasCollection->ActiveGachaMasters();
        if (engine::GameObject* button = gachaButton.get()) button->SetActive(!activeGachas.empty());
        // The callback sits in a static that can outlast this component, so it captures a Ref and
        // checks it on each call rather than a raw this.
        engine::Ref<GachaController> self(this);
        listener_ = this;
        RewardSystem::onGachaItemsChanged = [self] {
            if (GachaController* c = self.get())
                for (const auto& popup : c->popups)
                    if (GachaPopup* p = popup.get(); p && p->IsOpen()) p->UpdateInfo();
        };
        // AutoOpen walks activeGachas, so it has to come after the list is filled.
        AutoOpen();
    } else if (engine::GameObject* button = gachaButton.get()) {
        button->SetActive(false);
    }
}

void GachaController::OnDestroy() {
    // Only the controller that installed the refresh takes it away (a new scene's may have
    // replaced it already).
    if (listener_ == this) {
        RewardSystem::onGachaItemsChanged = nullptr;
        listener_ = nullptr;
    }
}

// Opens a popup only when exactly one gacha is active; any other count just logs the error, since
// there is no screen here to choose between several.
void GachaController::OnClickGachaButton() {
    if (GameSettings::GACHA_SYSTEM_ENABLE == 0) return;
    if (activeGachas.size() == 1) {
        OpenGacha(activeGachas.front());
        return;
    }
    GameLog::LogError(MULTI_GACHA_ERROR);
}

// Gachas already shown are skipped, and the first one left decides the outcome alone. Example: A
// was shown, B needs 10 items and the player owns 7, so nothing opens and C is not looked at, even
// if it could be paid for. B stays unmarked and is tried again at the next Start.
void GachaController::AutoOpen() {
    if (GameSettings::GACHA_SYSTEM_ENABLE == 0) return;
    if (engine::SceneManager::GetActiveScene().name != SceneController::SCENE_MODE_SELECT()) return;
    for (const GachaMaster& master : activeGachas) {
        if (PlayerProgressStore::IsGachaShown(master.id)) continue;
        if (PlayerProgressStore::GetGachaItemCount(master.itemRequire.id) >= master.numItemPerRound) {
            // The shown flag is stored only after a popup really opened, because it stops this
            // gacha from opening by itself again.
            if (OpenGacha(master)) PlayerProgressStore::SetGachaShown(master.id, 1);
        }
        return;  // only the first gacha not yet shown is considered
    }
}

// Popups are matched by the gacha id that GachaPopup::Open stored on its first call, so each gacha
// keeps its own popup, with its slots already filled, for as long as that popup lives.
GachaPopup* GachaController::OpenGacha(const GachaMaster& master) {
    for (const auto& ref : popups)
        if (GachaPopup* popup = ref.get(); popup && popup->gachaMaster.id == master.id) {
            popup->Open(master);
            return popup;
        }
    const std::string resource = master.customGachaPopup.empty() ? POPUP_RESOURCE : master.customGachaPopup;
    GachaPopup* popup = nullptr;
    if (engine::GameObject* made = UITemplate::Instantiate(resource, transform())) {
        popup = made->GetComponent<GachaPopup>();
        // A template that loads but carries no GachaPopup cannot be driven, so the instance is
        // destroyed rather than left on screen under the built-in popup.
        if (!popup) {
            engine::Debug::LogError(resource + " has no gacha popup; the built-in one is used");
            engine::Object::Destroy(made);
        }
    }
    // Reached with null both when the template could not be made and when it lacked the component.
    if (!popup) popup = BuildBuiltInPopup(transform());
    popup->transform()->setPosition({0, 0, 0});
    popups.emplace_back(popup);
    popup->Open(master);
    return popup;
}

// Fills the same fields a template would supply through RegisterGachaTypes, so GachaPopup works
// alike with either. Texts and icons start blank and are set by Open. With eight slots, a gacha of
// more than eight prizes is refused at the draw by GachaDrawer::WhyNotDrawable.
GachaPopup* GachaController::BuildBuiltInPopup(engine::Transform* parent) {
    engine::GameObject* root = UIUtils::CreateStretched("GachaPopup", parent);
    root->AddComponent<engine::Canvas>()->sortingOrder = kPopupSortingOrder;
    root->AddComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0.7f};
    auto* popup = root->AddComponent<GachaPopup>();
    engine::GameObject* box = CreateRect("Box", root->transform(), {500, 640}, {0, 0});
    box->AddComponent<engine::Image>()->color = kDialogBox;
    engine::Text* description = AddLabel(CreateRect("Description", box->transform(), {460, 80}, {0, 260}), "");
    description->fontSize = 18;
    popup->descriptionText = description;

    // Eight slots on a ring, clockwise from the top.
    constexpr int kSlots = 8;
    constexpr float kRadius = 170;
    for (int i = 0; i < kSlots; ++i) {
        // Steps of 45 degrees, with sine for x and cosine for y so that slot 0 is at the top. The
        // ring is centred on (0, 20), where the draw button sits: slot 0 lands at (0, 190), slot 2
        // at (170, 20) and slot 4 at (0, -150).
        const float angle = static_cast<float>(i) * 2.0f * 3.14159265f / kSlots;
        engine::GameObject* slotObject = CreateRect("RewardSlot" + std::to_string(i), box->transform(), {90, 90},
                                                    {kRadius * std::sin(angle), 20 + kRadius * std::cos(angle)});
        auto* slot = slotObject->AddComponent<GachaRewardItemUI>();
        auto* background = slotObject->AddComponent<engine::Image>();
        slot->backgroundImg = background;
        engine::GameObject* highlight = CreateRect("Selected", slotObject->transform(), {100, 100}, {0, 0});
        auto* selected = highlight->AddComponent<engine::Image>();
        // Starts fully transparent; the spin changes only the alpha, so the colour set here is the
        // one the highlight glows in.
        selected->color = engine::Color{1, 0.92f, 0.3f, 0};
        selected->raycastTarget = false;
        slot->selected = selected;
        engine::GameObject* iconObject = CreateRect("Icon", slotObject->transform(), {70, 70}, {0, 6});
        auto* icon = iconObject->AddComponent<engine::Image>();
        icon->raycastTarget = false;
        slot->icon = icon;
        engine::Text* num = AddLabel(CreateRect("Num", slotObject->transform(), {90, 24}, {0, -34}), "");
        num->fontSize = 16;
        num->color = engine::Color{0.1f, 0.1f, 0.15f, 1};
        slot->numText = num;
        // The order of this list is the order of the spin: StepSpin goes up by index, which makes
        // the light run clockwise.
        popup->listRewardUI.emplace_back(slot);
    }

    // Both button handlers share this Ref, so a click that arrives after the popup is destroyed
    // does nothing.
    engine::Ref<GachaPopup> ref(popup);
    engine::Text* drawLabel = nullptr;
    engine::Button* draw = CreateButton("GachaDrawButton", box->transform(), {150, 80}, {0, 20}, "Draw", &drawLabel);
    draw->onClick.AddListener([ref] {
        if (GachaPopup* p = ref.get()) p->DrawGacha();
    });
    popup->buttonDrawImg = draw->GetComponent<engine::Image>();
    engine::GameObject* effect = CreateRect("DrawEffect", draw->transform(), {160, 8}, {0, -44});
    effect->AddComponent<engine::Image>()->color = engine::Color{1, 0.92f, 0.3f, 1};
    popup->buttonDrawEffect = effect;
    engine::GameObject* inButton = CreateRect("ItemIcon", draw->transform(), {28, 28}, {-30, -22});
    popup->iconItemInButton = inButton->AddComponent<engine::Image>();
    popup->numItemPerRoundText = AddLabel(CreateRect("PerRound", draw->transform(), {60, 28}, {20, -22}), "");

    engine::GameObject* info = CreateRect("ItemInfo", box->transform(), {200, 40}, {0, -230});
    engine::GameObject* infoIcon = CreateRect("ItemIcon", info->transform(), {36, 36}, {-40, 0});
    popup->iconItemInfo = infoIcon->AddComponent<engine::Image>();
    popup->numPlayerItemText = AddLabel(CreateRect("Owned", info->transform(), {80, 36}, {20, 0}), "");

    DialogButton("GachaCloseButton", box->transform(), {140, 50}, {0, -285}, "Close")->onClick.AddListener([ref] {
        if (GachaPopup* p = ref.get()) p->Close();
    });
    // Hidden until Open fills it and activates it.
    root->SetActive(false);
    return popup;
}

// The static initialiser runs the registration once, however often this is called. The strings are
// the names that templates use for components, fields and messages, so renaming one here breaks
// the templates that mention it.
void RegisterGachaTypes() {
    static const bool registered = [] {
        using namespace engine::fields;
        using engine::PrefabContext;
        using nlohmann::json;
        engine::FeatureRegistry::Component<GachaRewardItemUI>(
            "GachaRewardItemUI", [](GachaRewardItemUI& slot, const json& j, PrefabContext& ctx) {
                ReadRef(j, "icon", ctx, slot.icon);
                ReadRef(j, "numText", ctx, slot.numText);
                ReadRef(j, "selected", ctx, slot.selected);
                ReadRef(j, "backgroundImg", ctx, slot.backgroundImg);
            });
        engine::FeatureRegistry::Component<GachaPopup>("GachaPopup", [](GachaPopup& p, const json& j, PrefabContext& ctx) {
            ReadRefList(j, "listRewardUI", ctx, p.listRewardUI);
            ReadRef(j, "descriptionText", ctx, p.descriptionText);
            ReadRef(j, "numItemPerRoundText", ctx, p.numItemPerRoundText);
            ReadRef(j, "numPlayerItemText", ctx, p.numPlayerItemText);
            ReadRef(j, "iconItemInButton", ctx, p.iconItemInButton);
            ReadRef(j, "iconItemInfo", ctx, p.iconItemInfo);
            ReadRef(j, "buttonDrawEffect", ctx, p.buttonDrawEffect);
            ReadRef(j, "buttonDrawImg", ctx, p.buttonDrawImg);
            Read(j, "drawSoundEff", p.drawSoundEff);
            Read(j, "stepInterval", p.stepInterval);
            Read(j, "minLoops", p.minLoops);
        });
        engine::Messages::Register<GachaPopup>("DrawGacha", &GachaPopup::DrawGacha);
        engine::Messages::Register<GachaPopup>("Close", &GachaPopup::Close);
        return true;
    }();
    (void)registered;
}
