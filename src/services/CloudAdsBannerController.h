#pragma once
// CloudAdsBannerController: the scene's cloud banner slots (full-screen, home, support and
// forced-update). Once the remote configuration has loaded it runs once: nothing while the
// web banner system is chosen ("UNAB" >= 1), promotional banners are off ("ISSHADSPU" <= 0)
// or the game's web requests are off ("ISCLLAPI" <= 0); else the cached list when it has not
// expired, or a fresh one from the banner function (then cached). Each slot shows its kind,
// and the first banner of each shown kind is reported as viewed, in one report.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "frame/core/CloudAdsBannerCollection.h"
#include "services/CloudAdsBannerItemController.h"

class CloudAdsBannerController : public engine::Component {
public:
    engine::Ref<CloudAdsBannerItemController> fullScreenAdsBanner;
    engine::Ref<CloudAdsBannerItemController> homeAdsBanner;
    engine::Ref<CloudAdsBannerItemController> supportAdsBanner;
    engine::Ref<CloudAdsBannerItemController> forceUpdateBanner;

    void Update() override;
    void OnDestroy() override;
    // Shows the collection in the slots and reports the views.
    void Show(const CloudAdsBannerCollection& collection);
    bool started() const { return started_; }

private:
    void Run();
    bool started_ = false;
    std::shared_ptr<bool> destroyed_ = std::make_shared<bool>(false);
};
