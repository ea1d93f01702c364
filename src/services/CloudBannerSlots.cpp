/*
 * Builds the banner slots in code and wires them to a CloudAdsBannerController. Picture, Fill and
 * Strip make the parts of a slot, and the two Create functions place the slots and store them in
 * the controller's fields. Slots start hidden; the controller later calls Show on them, and
 * ShowBanner activates the object that carries the slot component. A controller gets only the
 * slots its screen has, and it skips the fields left unset.
 */
#include "services/CloudBannerSlots.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UI.h"
#include "frame/ui/ScreenParts.h"
#include "frame/ui/UIUtils.h"
#include "services/CloudAdsBannerController.h"
#include "services/ImageLoader.h"

using namespace screenparts;

namespace {

// Above the home screen's tap target, below the scene's dialog and the banner-ad slot.
constexpr int kCloudBannerSortingOrder = 200;
constexpr engine::Color kStripColor{0.1f, 0.12f, 0.18f, 0.94f};

// The picture starts hidden and is activated when the slot loads an image into it, so a banner
// without a background shows no blank rectangle.
ImageLoader* Picture(const std::string& name, engine::Transform* parent, engine::Vector2 size, engine::Vector2 at) {
    engine::GameObject* go = CreateRect(name, parent, size, at);
    auto* loader = go->AddComponent<ImageLoader>();
    loader->rawImage = go->AddComponent<engine::RawImage>();
    go->SetActive(false);
    return loader;
}

// The banner's parts on `area`, the slot's tap area.
void Fill(CloudAdsBannerItemController* slot, engine::GameObject* area, engine::Vector2 size) {
    // The strip colour sits on the tap area itself and remains visible when the background picture
    // is hidden.
    area->AddComponent<engine::Image>()->color = kStripColor;
    engine::Ref<CloudAdsBannerItemController> ref(slot);
    area->AddComponent<engine::Button>()->onClick.AddListener([ref] {
        if (CloudAdsBannerItemController* s = ref.get()) s->OnClick();
    });
    slot->backgroundLoader = Picture("Background", area->transform(), size, {0, 0});
    // The icon leaves 8 units above and below but is at most 96 wide: a 120-high strip gives
    // min(104, 96) = 96, a 110-high one gives 94. With a width of 500 and a 96 icon, its centre is
    // at -250 + 8 + 48 = -194, which leaves 8 units to the left edge.
    const float icon = std::min(size.y - 16, 96.0f);
    slot->iconLoader = Picture("Icon", area->transform(), {icon, icon}, {-size.x / 2 + 8 + icon / 2, 0});
    engine::Text* text = AddLabel(CreateRect("Content", area->transform(), {size.x - icon - 110, size.y - 10},
                                             {(icon + 8) / 2 - 20, 0}),
                                  "");
    text->fontSize = 18;
    // The text is served with the banner, so markup tags in it are shown as plain characters
    // instead of being applied.
    text->supportRichText = false;
    slot->content = text;
    // Both buttons are placed from the bottom right corner. In a 500 by 120 strip their centres
    // are at x 184 and 226, y -38, so two 36-wide buttons stand 6 units apart.
    slot->btnPrev = CreateButton("Previous", area->transform(), {36, 36}, {size.x / 2 - 66, -size.y / 2 + 22}, "<");
    slot->btnNext = CreateButton("Next", area->transform(), {36, 36}, {size.x / 2 - 24, -size.y / 2 + 22}, ">");
}

template <class Slot>
Slot* Strip(const std::string& name, engine::Transform* parent, engine::Vector2 size, engine::Vector2 at) {
    engine::GameObject* go = CreateRect(name, parent, size, at);
    // Hides the same object that the slot component is added to, because that is the object
    // ShowBanner activates.
    go->SetActive(false);
    auto* slot = go->AddComponent<Slot>();
    Fill(slot, go, size);
    return slot;
}

engine::GameObject* Layer(const std::string& name, engine::Transform* parent) {
    engine::GameObject* layer = UIUtils::CreateStretched(name, parent);
    layer->AddComponent<engine::Canvas>()->sortingOrder = kCloudBannerSortingOrder;
    return layer;
}

}  // namespace

CloudAdsBannerController* CreateHomeCloudBanners() {
    engine::GameObject* layer = Layer("CloudBanners", nullptr);
    // The controller sits on the layer, not on a slot, so hiding a slot leaves the controller's
    // own object active.
    auto* controller = layer->AddComponent<CloudAdsBannerController>();
    controller->homeAdsBanner = Strip<HomeAdsBannerItemController>("HomeCloudBanner", layer->transform(), {500, 120},
                                                                  {0, -320});
    controller->forceUpdateBanner = Strip<ForceUpdateCloudBannerItemController>("ForceUpdateCloudBanner",
                                                                                 layer->transform(), {500, 120}, {0, 300});
    // The full-screen banner: the slot is a dimmed screen with the banner and a close button.
    engine::GameObject* dim = UIUtils::CreateStretched("FullscreenCloudBanner", layer->transform());
    dim->SetActive(false);
    dim->AddComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0.75f};
    // The slot component is on the dimmed screen, so showing a banner brings up the dimming and
    // the close button with it. The tap area is the inner 480 by 640 panel, so a tap on the dimmed
    // surround does not open the banner's link.
    auto* fullscreen = dim->AddComponent<FullscreenAdsBannerItemController>();
    Fill(fullscreen, CreateRect("Banner", dim->transform(), {480, 640}, {0, 0}), {480, 640});
    engine::Ref<engine::GameObject> dimRef(dim);
    CreateButton("Close", dim->transform(), {56, 56}, {220, 360}, "X")->onClick.AddListener([dimRef] {
        if (engine::GameObject* d = dimRef.get()) d->SetActive(false);
    });
    controller->fullScreenAdsBanner = fullscreen;
    return controller;
}

CloudAdsBannerController* CreateSupportCloudBanner(engine::Transform* parent, engine::Vector2 position) {
    engine::GameObject* holder = CreateRect("SupportCloudBanners", parent, {500, 110}, position);
    auto* controller = holder->AddComponent<CloudAdsBannerController>();
    controller->supportAdsBanner =
        Strip<SupportAdsBannerItemController>("SupportCloudBanner", holder->transform(), {500, 110}, {0, 0});
    return controller;
}
