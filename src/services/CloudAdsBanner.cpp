/*
 * Turns served banner records into objects with one class per kind, and passes taps on them to the
 * banner store and the backend client. From picks the class by adsId, copies the fields and
 * resolves the text through Unescape; All does this for a whole collection. Tap marks live in the
 * store under the banner's Id and not in the objects, so a banner converted again still counts as
 * tapped.
 */
#include "services/CloudAdsBanner.h"

#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/StoreRegistry.h"
#include "services/ApplicationClient.h"
#include "services/IAdsBannerClient.h"

namespace {

void ReportClick(const std::string& id) {
    ApplicationClient* app = ApplicationClient::Instance();
    // Reporting is best effort: without an application client or a banner client the tap goes
    // unreported and the caller is not told.
    if (!app || !app->AdsBannerClient()) return;
    OnAdsBannerClickedRequest request;
    request.bannerId = id;
    app->AdsBannerClient()->ReportClick(request);
}

// Writes a code as one, two or three bytes by its size. For example 0xE9 takes the second branch:
// 0xE9 >> 6 is 3, giving 0xC3, and 0xE9 & 0x3F is 0x29, giving 0xA9.
void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

bool CloudAdsBanner::Unescape(const std::string& text, std::string& out) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            result += text[i];
            continue;
        }
        if (++i >= text.size()) return false;
        switch (text[i]) {
            case 'n': result += '\n'; break;
            case 't': result += '\t'; break;
            case 'r': result += '\r'; break;
            case 'f': result += '\f'; break;
            case 'b': result += '\b'; break;
            case '\\': case '"': case '\'': case '/': result += text[i]; break;
            case 'u': {
                if (i + 4 >= text.size()) return false;
                unsigned code = 0;
                for (int k = 1; k <= 4; ++k) {
                    const char c = text[i + k];
                    // Each digit shifts in four bits: 0041 runs through 0, 0, 4 and 0x41, the
                    // letter A.
                    code <<= 4;
                    if (c >= '0' && c <= '9') code |= static_cast<unsigned>(c - '0');
                    else if (c >= 'a' && c <= 'f') code |= static_cast<unsigned>(c - 'a' + 10);
                    else if (c >= 'A' && c <= 'F') code |= static_cast<unsigned>(c - 'A' + 10);
                    else return false;
                }
                AppendUtf8(result, code);
                // Moves to the last digit; the loop's own increment then steps past it.
                i += 4;
                break;
            }
            default: return false;
        }
    }
    out = std::move(result);
    return true;
}

std::shared_ptr<CloudAdsBanner> CloudAdsBanner::From(const RawCloudAdsBanner& raw) {
    std::shared_ptr<CloudAdsBanner> banner;
    if (raw.adsId == "home-banner") {
        banner = std::make_shared<HomeBanner>();
    } else if (raw.adsId == "home-fullscreen") {
        banner = std::make_shared<FullscreenBanner>();
    } else if (raw.adsId == "support") {
        banner = std::make_shared<SupportBanner>();
    } else if (raw.adsId == "force-update") {
        auto update = std::make_shared<ForceUpdateBanner>();
        update->TargetVersion = raw.gameVersion;
        // Only the first package id is used; with an empty list TargetPackageId stays empty.
        if (!raw.gamePackageIds.empty()) update->TargetPackageId = raw.gamePackageIds.front();
        banner = update;
    } else {
        // Returns before the copying below, so an empty banner carries no Id, links or text.
        return std::make_shared<EmptyBanner>();
    }
    banner->Id = raw.id;
    banner->AdsId = raw.adsId;
    banner->BackgroundUrl = raw.bgUrl;
    banner->IconUrl = raw.imageUrl;
    banner->GameUrl = raw.url;
    // Unescape leaves Content alone on failure, so the raw text is copied instead: a text with \d
    // in it is shown as served.
    if (!Unescape(raw.text, banner->Content)) banner->Content = raw.text;
    return banner;
}

bool CloudAdsBanner::IsNotClicked() const { return !StoreRegistry::Instance->GetAdsBannerStore()->IsBannerClicked(Id); }

void CloudAdsBanner::OnClick() {
    // The mark is set before the report, so the carousel order does not depend on whether the
    // report can be sent.
    StoreRegistry::Instance->GetAdsBannerStore()->MarkBannerClicked(Id);
    ReportClick(Id);
}

void ForceUpdateBanner::OnClick() { ReportClick(Id); }

bool ForceUpdateBanner::IsApplicable() const {
    GameLog::Log("Force update's package id: ", TargetPackageId);
    GameLog::Log("Gameversion: ", GameSettings::GAME_VERSION);
    // The versions are compared as text and only for being different, so a target of 1.2.0 also
    // applies to a game at 1.3.0.
    return TargetPackageId == GameSettings::APP_IDENTIFIER && TargetVersion != GameSettings::GAME_VERSION;
}

std::vector<std::shared_ptr<CloudAdsBanner>> CloudAdsBanners::All(const CloudAdsBannerCollection& collection) {
    std::vector<std::shared_ptr<CloudAdsBanner>> all;
    all.reserve(collection.banners.size());
    // Unknown kinds are kept as empty banners, so the result has one element per served record, at
    // the same index.
    for (const RawCloudAdsBanner& raw : collection.banners) all.push_back(CloudAdsBanner::From(raw));
    return all;
}
