/*
 * Fetches the cloud banners once per controller, hands each kind to its slot and reports the
 * views. Update polls until RemoteConfig has loaded, then calls Run, which shows the store's
 * cached collection or asks the banner client for a new one; both ways end in Show. The answer may
 * arrive after the component is destroyed, so the callback checks the shared destroyed_ flag
 * before it touches the controller.
 */
#include "services/CloudAdsBannerController.h"

#include <nlohmann/json.hpp>

#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/StoreRegistry.h"
#include "services/ApplicationClient.h"
#include "services/IAdsBannerClient.h"
#include "services/RemoteConfig.h"

void CloudAdsBannerController::Update() {
    if (started_) return;
    RemoteConfig* config = RemoteConfig::ins.get();
    if (!config || !config->isLoad) return;
    // Set before Run, so a run that stops early, for instance because a setting is off or there is
    // no client, is not tried again on the next frame.
    started_ = true;
    Run();
}

// The request callback holds its own shared_ptr to this flag, so it can still read it once the
// component itself is gone.
void CloudAdsBannerController::OnDestroy() { *destroyed_ = true; }

void CloudAdsBannerController::Run() {
    if (GameSettings::USE_WEB_BANNER >= 1 || GameSettings::IS_SHOW_CLOUD_BANNER <= 0 ||
        GameSettings::IS_CALL_API_REQUEST <= 0)
        return;
    IAdsBannerStore* store = StoreRegistry::Instance->GetAdsBannerStore();
    std::shared_ptr<CloudAdsBannerCollection> cached = store->LoadBanners();
    if (cached && !cached->Expired()) {
        GameLog::Log("LOAD BANNER FROM CACHE");
        Show(*cached);
        return;
    }
    ApplicationClient* app = ApplicationClient::Instance();
    if (!app || !app->AdsBannerClient()) return;
    engine::Ref<CloudAdsBannerController> self(this);
    std::shared_ptr<bool> destroyed = destroyed_;
    app->AdsBannerClient()->GetBanners(
        [self, destroyed](CloudAdsBannerCollection collection) {
            if (!*destroyed)
                if (CloudAdsBannerController* c = self.get()) c->Show(collection);
            // A late answer is still kept for the next screen.
            StoreRegistry::Instance->GetAdsBannerStore()->SaveBanners(collection);
        },
        [] { GameLog::LogError("Could not get banner"); });
}

void CloudAdsBannerController::Show(const CloudAdsBannerCollection& collection) {
    if (*destroyed_) return;
    GameLog::Log(nlohmann::json(collection).dump());
    const auto fullscreen = CloudAdsBanners::OfKind<FullscreenBanner>(collection);
    const auto home = CloudAdsBanners::OfKind<HomeBanner>(collection);
    const auto support = CloudAdsBanners::OfKind<SupportBanner>(collection);
    const auto updates = CloudAdsBanners::OfKind<ForceUpdateBanner>(collection);
    if (!fullscreen.empty() && GameSettings::CLOUD_ADS_BANNER_ENABLE > 0)
        if (CloudAdsBannerItemController* slot = fullScreenAdsBanner.get()) slot->Show(fullscreen);
    if (!home.empty())
        if (CloudAdsBannerItemController* slot = homeAdsBanner.get()) slot->Show(home);
    if (!support.empty())
        if (CloudAdsBannerItemController* slot = supportAdsBanner.get()) slot->Show(support);
    if (!updates.empty())
        if (CloudAdsBannerItemController* slot = forceUpdateBanner.get()) slot->Show(updates);

    std::string ids;
    // Joins ids with commas and skips empty ones: "a", "" and "b" give "a,b", with no doubled or
    // leading comma.
    auto add = [&ids](const std::string& id) {
        if (id.empty()) return;
        if (!ids.empty()) ids += ",";
        ids += id;
    };
    for (const auto* list : {&fullscreen, &home, &support})
        if (!list->empty()) add(list->front()->Id);
    // Only the first update notice is looked at, and it counts as viewed only if IsApplicable
    // holds, the same test its slot makes before showing it.
    if (!updates.empty())
        if (auto* update = dynamic_cast<ForceUpdateBanner*>(updates.front().get()); update && update->IsApplicable())
            add(update->Id);
    if (ids.empty()) return;
    ApplicationClient* app = ApplicationClient::Instance();
    if (!app || !app->AdsBannerClient()) return;
    OnAdsBannerViewedRequest request;
    request.rawBannerIds = ids;
    app->AdsBannerClient()->ReportView(request);
}
