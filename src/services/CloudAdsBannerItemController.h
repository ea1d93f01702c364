#pragma once
// CloudAdsBannerItemController: one carousel slot of cloud promotional banners: the icon and
// background pictures (cached under CacheImageFolder/<banner id>/icon and /bg), the text, next
// and previous buttons, and the tap area. Showing the next or previous banner reports its view;
// a tap marks the banner (it goes last next time), reports it, opens its link when that is a
// web address, and sends the banner click event. A banner id that is not a safe file name
// shows its text but loads no picture, so a served id cannot name a folder outside the cache.
// ForceUpdateCloudBannerItemController shows only a notice that applies to this game.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"
#include "services/CloudAdsBanner.h"

class ImageLoader;

class CloudAdsBannerItemController : public engine::Component {
public:
    // The folder, under the persistent data folder, where cloud banner images are cached.
    static constexpr const char* CacheImageFolder = "CloudBannerImage";

    engine::Ref<ImageLoader> iconLoader;
    engine::Ref<ImageLoader> backgroundLoader;
    engine::Ref<engine::Text> content;
    engine::Ref<engine::Button> btnNext;
    engine::Ref<engine::Button> btnPrev;

    std::vector<std::shared_ptr<CloudAdsBanner>> banners;
    int index = 0;
    std::shared_ptr<CloudAdsBanner> current;

    void Start() override;
    // Keeps the list and shows its first banner.
    virtual void Show(const std::vector<std::shared_ptr<CloudAdsBanner>>& list);
    // Shows one banner: its text, then its pictures.
    virtual void Show(std::shared_ptr<CloudAdsBanner> banner);
    void Next();
    void Previous();
    // The tap area.
    void OnClick();

    // An id that can name the banner's cache folder: a safe path with no separator.
    static bool IsSafeBannerId(const std::string& id);

protected:
    void ShowBanner(const CloudAdsBanner& banner);

private:
    void ShowCurrentAndReport();
    bool wired_ = false;
};

class FullscreenAdsBannerItemController : public CloudAdsBannerItemController {};
class HomeAdsBannerItemController : public CloudAdsBannerItemController {};
class SupportAdsBannerItemController : public CloudAdsBannerItemController {};

class ForceUpdateCloudBannerItemController : public CloudAdsBannerItemController {
public:
    using CloudAdsBannerItemController::Show;
    // Shown only when it is a forced-update notice that applies; otherwise nothing changes.
    void Show(std::shared_ptr<CloudAdsBanner> banner) override;
};
