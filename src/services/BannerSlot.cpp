/*
 * Builds a banner slot's object tree in code and connects it to a BannerAds component. The root
 * carries the canvas and the component, while everything visible hangs under one child that the
 * component switches on and off. The component gets its references at the end, and only then is
 * the root activated.
 */
#include "services/BannerSlot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "frame/ui/ScreenParts.h"
#include "frame/ui/UIUtils.h"
#include "services/BannerAds.h"

using namespace screenparts;

BannerAds* CreateBannerSlot(const std::string& id) {
    engine::GameObject* root = UIUtils::CreateStretched("BannerAds " + id);
    // Kept inactive while it is built, so the component does not run with its id and references
    // still unset.
    root->SetActive(false);
    root->AddComponent<engine::Canvas>()->sortingOrder = BANNER_SLOT_SORTING_ORDER;
    auto* slot = root->AddComponent<BannerAds>();
    slot->id = id;

    engine::GameObject* show = UIUtils::CreateStretched("Show", root->transform());
    // The dimmed screen takes the taps that would reach the screen below.
    show->AddComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0.85f};
    engine::GameObject* background = UIUtils::CreateStretched("Background", show->transform());
    auto* backgroundImage = background->AddComponent<engine::Image>();
    backgroundImage->preserveAspect = true;
    // The background is decoration and takes no taps; those belong to the dimmed screen, the tap
    // area and the close button.
    backgroundImage->raycastTarget = false;
    background->SetActive(false);

    // The tap area: a panel (the designed look) with the picture over it, shown once there.
    engine::GameObject* tapArea = CreateRect("TapArea", show->transform(), {440, 440}, {0, 60});
    tapArea->AddComponent<engine::Image>()->color = kPanelColor;
    // Both listeners look the slot up through this Ref on each tap, so a tap after the component
    // is gone does nothing.
    engine::Ref<BannerAds> self(slot);
    tapArea->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (BannerAds* s = self.get()) s->OnClick();
    });
    engine::GameObject* picture = UIUtils::CreateStretched("Image", tapArea->transform());
    auto* image = picture->AddComponent<engine::Image>();
    image->preserveAspect = true;
    // The picture covers the tap area's panel, so it leaves the taps to the button there.
    image->raycastTarget = false;
    picture->SetActive(false);
    engine::Text* text = AddLabel(CreateRect("Text", show->transform(), {460, 90}, {0, -230}), "");
    text->fontSize = 28;
    text->raycastTarget = false;
    engine::Button* close = DialogButton("Close", show->transform(), {64, 64}, {220, 400}, "X");
    close->onClick.AddListener([self] {
        if (BannerAds* s = self.get()) s->Close();
    });

    slot->gShow = show;
    slot->image = image;
    slot->imageBg = backgroundImage;
    slot->text = text;
    // Hidden before the root goes active, so nothing is seen until an entry is chosen. TryShow
    // tests the root and not this child, so a hidden slot can still make its attempt.
    show->SetActive(false);
    root->SetActive(true);
    return slot;
}
