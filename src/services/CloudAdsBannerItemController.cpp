/*
 * Runs one banner slot: it keeps a list of banners, displays one at a time and steps through them
 * with the buttons. Both Show overloads lead to ShowBanner, which fills in the text and pictures;
 * the single-banner Show is virtual, so the forced-update slot can refuse a notice there while the
 * list handling stays shared. Next and Previous move index, and ShowCurrentAndReport turns it into
 * a banner and reports the view.
 */
#include "services/CloudAdsBannerItemController.h"

#include "engine/core/GameObject.h"
#include "frame/analytics/AnalyticsEvents.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "frame/core/GameUtils.h"
#include "frame/core/PathSafety.h"
#include "frame/core/WebLink.h"
#include "services/ApplicationClient.h"
#include "services/IAdsBannerClient.h"
#include "services/ImageLoader.h"

namespace {

void ReportView(const std::string& ids) {
    if (ids.empty()) return;
    ApplicationClient* app = ApplicationClient::Instance();
    if (!app || !app->AdsBannerClient()) return;
    OnAdsBannerViewedRequest request;
    request.rawBannerIds = ids;
    app->AdsBannerClient()->ReportView(request);
}

void Load(ImageLoader* loader, const std::string& url, const std::string& folder) {
    loader->gameObject()->SetActive(true);
    const std::string path = GameUtils::GetCachePathForUrl(url, folder);
    loader->LoadFromUrl(url, path, GameSettings::CLOUD_ADS_BANNER_IMAGE_HOURS);
}

}  // namespace

// Separators are refused on top of the path check: an id such as "a/b" would add a folder level
// below CacheImageFolder.
bool CloudAdsBannerItemController::IsSafeBannerId(const std::string& id) {
    return PathSafety::IsSafeRelativePath(id) && id.find('/') == std::string::npos &&
           id.find('\\') == std::string::npos;
}

void CloudAdsBannerItemController::Start() {
    // Keeps a second Start from adding the listeners twice, which would move two banners per
    // press. The buttons are read just this once, so they must be assigned before.
    if (wired_) return;
    wired_ = true;
    engine::Ref<CloudAdsBannerItemController> self(this);
    if (engine::Button* next = btnNext.get())
        next->onClick.AddListener([self] {
            if (CloudAdsBannerItemController* s = self.get()) s->Next();
        });
    if (engine::Button* prev = btnPrev.get())
        prev->onClick.AddListener([self] {
            if (CloudAdsBannerItemController* s = self.get()) s->Previous();
        });
}

// An empty list clears current, so taps and steps do nothing. The first banner is not reported
// here, because CloudAdsBannerController puts it in its own combined report.
void CloudAdsBannerItemController::Show(const std::vector<std::shared_ptr<CloudAdsBanner>>& list) {
    banners = list;
    index = 0;
    current = banners.empty() ? nullptr : banners.front();
    if (current) Show(current);
}

void CloudAdsBannerItemController::Show(std::shared_ptr<CloudAdsBanner> banner) {
    if (banner) ShowBanner(*banner);
}

void CloudAdsBannerItemController::ShowBanner(const CloudAdsBanner& banner) {
    if (engine::Text* label = content.get()) label->text = banner.Content;
    gameObject()->SetActive(true);
    if (!IsSafeBannerId(banner.Id)) {
        // The id would name the pictures' cache folder: nothing is loaded or written for it.
        GameLog::LogError("Cloud banner with an unusable id, no picture: ", banner.Id);
        // The slot is reused for every banner in the list, so pictures left from the previous one
        // are hidden rather than shown beside the new text.
        if (ImageLoader* icon = iconLoader.get()) icon->gameObject()->SetActive(false);
        if (ImageLoader* bg = backgroundLoader.get()) bg->gameObject()->SetActive(false);
        return;
    }
    const std::string folder = std::string(CacheImageFolder) + "/" + banner.Id;
    if (ImageLoader* icon = iconLoader.get()) Load(icon, banner.IconUrl, folder + "/icon");
    if (ImageLoader* bg = backgroundLoader.get()) {
        if (!banner.BackgroundUrl.empty())
            Load(bg, banner.BackgroundUrl, folder + "/bg");
        else
            bg->gameObject()->SetActive(false);
    }
}

void CloudAdsBannerItemController::ShowCurrentAndReport() {
    const int count = static_cast<int>(banners.size());
    // index may run past the list, and the remainder wraps it: with 3 banners, index 4 shows
    // banner 1. The callers have already ruled out an empty list, which would divide by zero here.
    current = banners[static_cast<std::size_t>(index % count)];
    Show(current);
    ReportView(current->Id);
}

void CloudAdsBannerItemController::Next() {
    if (banners.empty()) return;
    index += 1;
    ShowCurrentAndReport();
}

void CloudAdsBannerItemController::Previous() {
    if (banners.empty()) return;
    const int count = static_cast<int>(banners.size());
    // Stepping back from 0 jumps to a high index that still lands on the last banner: with 3
    // banners, 3 * 1000 - 1 = 2999, and 2999 % 3 = 2. This keeps index from going negative.
    index = index == 0 ? count * 1000 - 1 : index - 1;
    ShowCurrentAndReport();
}

void CloudAdsBannerItemController::OnClick() {
    if (!current) return;
    GameLog::Log("On banner clicked: ", current->AdsId, ", ", current->Id);
    current->OnClick();
    WebLink::Open(current->GameUrl);
    AnalyticsEvents::Instance().BannerAdEvents->OnBannerClick(current->AdsId);
}

void ForceUpdateCloudBannerItemController::Show(std::shared_ptr<CloudAdsBanner> banner) {
    // The cast gives null both for an empty pointer and for a banner of another kind, so either
    // leaves the slot as it was.
    auto* update = dynamic_cast<ForceUpdateBanner*>(banner.get());
    if (update && update->IsApplicable()) ShowBanner(*update);
}
