/*
 * Drives the promotional banner slots from one list shared through static members. Update polls
 * until some slot may request the list; the answer reaches OnListArrived, which stores it and lets
 * each untried slot choose an entry, fill in its text and pictures and appear. Shared flags hold
 * the request and the full-screen show to one per run until ResetRun clears them. Downloads finish
 * later, so their callbacks hold a Ref and test it before touching the slot. Clicks are counted in
 * a static routine that does not depend on the slot staying alive.
 */
#include "services/BannerAds.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Application.h"
#include "frame/analytics/AnalyticsEvents.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "frame/core/ImageDownloader.h"
#include "frame/core/RoutineRunner.h"
#include "frame/core/TimeStampHelper.h"
#include "frame/core/WebLink.h"
#include "frame/ui/ExitGamePopup.h"
#include "services/AdsManager.h"
#include "services/GSHelper.h"
#include "services/HttpRequestClient.h"
#include "services/RemoteConfig.h"
#include "services/ServiceSettings.h"

namespace {

std::string Lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for bytes outside ASCII.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

std::string BannerAds::GameId() { return engine::Application::identifier() + ".Android"; }

void BannerAds::Awake() {
    gameId = GameId();
    // While the slot shows, the back key closes it instead of asking to quit.
    engine::Ref<BannerAds> self(this);
    // The taker looks the slot up at each call, so it answers false when the slot or its visible
    // part is gone. The returned handle is kept for OnDestroy.
    backKeyTaker_ = ExitGamePopup::AddBackKeyTaker([self] {
        const BannerAds* slot = self.get();
        const engine::GameObject* shown = slot ? slot->gShow.get() : nullptr;
        return shown && shown->activeInHierarchy();
    });
}

void BannerAds::OnDestroy() {
    // Zero means nothing is registered, so a slot whose Awake never ran removes nothing.
    if (backKeyTaker_) ExitGamePopup::RemoveBackKeyTaker(backKeyTaker_);
    backKeyTaker_ = 0;
}

void BannerAds::Update() {
    TryRequestList();
    TryShow();
    if (engine::GameObject* shown = gShow.get();
        shown && shown->activeInHierarchy() && engine::Input::GetKeyDown(ExitGamePopup::BackKey)) {
        // Once Close hides the slot, the taker from Awake answers false, so the popup is told
        // first that this key press has been used.
        ExitGamePopup::BackKeyTaken();
        Close();
    }
}

void BannerAds::TryRequestList() {
    // A failed condition returns without setting isRequested, so Update asks again on the next
    // frame; this is how a slot waits for the remote configuration to load.
    if (GameSettings::USE_WEB_BANNER == 0 || isRequested || !isLoadFromServer ||
        GameSettings::IS_SHOW_CLOUD_BANNER <= 0)
        return;
    RemoteConfig* config = RemoteConfig::ins.get();
    if (!config || !config->isLoad) return;
    gameId = GameId();
    if (GameSettings::IS_WEB_BANNER_REQUEST > 0 && GameSettings::IS_CALL_API_REQUEST > 0) {
        RemoteConfigService::AddFetchCompleted(&BannerAds::OnFetchCompleted);
        RemoteConfigService::SetEnvironmentId(ServiceSettings::Current().configEnvironmentId);
        RemoteConfigService::FetchAttributes attributes;
        attributes.user[FETCH_USER_ATTRIBUTE] = false;
        attributes.app[FETCH_APP_ATTRIBUTE] = gameId;
        // Set first: the stand-in service answers inside the fetch.
        isRequested = true;
        RemoteConfigService::FetchConfigs(std::move(attributes));
    } else {
        isRequested = true;
        // The callback calls only a static method, so it needs no slot. An empty answer is dropped
        // while isRequested stays set, so the request is not repeated before ResetRun.
        GSHelper::Instance()->RQGetAdsData(gameId, id, [](std::optional<BannerDataList> answer) {
            if (answer) OnListArrived(std::move(answer->list));
        });
    }
}

void BannerAds::TryShow() {
    if (isShown || !listBanner) return;
    // Marked before the checks below: an inactive slot, an empty list and a missing entry each use
    // up the one attempt.
    isShown = true;
    const std::vector<BannerData>& list = *listBanner;
    // Computed from the whole list and before the early returns, so the week banners are there
    // even when this slot shows nothing. With no catalogue function installed, no week is filtered
    // out as already present.
    listWeekBanner = WeekBanners(list, catalogueWeekNames ? catalogueWeekNames() : std::vector<std::string>{});
    if (!gameObject()->activeInHierarchy() || list.empty()) return;
    if (gameId.empty()) gameId = GameId();
    const BannerData* entry = ChooseEntry(list, gameId, id);
    if (!entry) {
        if (engine::GameObject* shown = gShow.get()) shown->SetActive(false);
        return;
    }
    if (id == FULLSCREEN_ID) {
        // A second full-screen slot in the same run stops here with didShow_ still false, so
        // closing it does not bring back an ad banner it never hid.
        if (isFullScreenShown) return;
        if (AdsManager* ads = AdsManager::ins.get()) ads->hideBannerView(true);
        isFullScreenShown = true;
    }
    if (engine::GameObject* shown = gShow.get()) shown->SetActive(true);
    didShow_ = true;
    // A copy: SetData may be handed an entry of the list it outlives.
    SetData(BannerData(*entry));
}

void BannerAds::SetData(const BannerData& data) {
    url = data.url;
    engine::Ref<BannerAds> self(this);
    if (!data.imageUrl.empty()) {
        // Captured by value, so the sprite is loaded under the name it was downloaded with even if
        // id changes in the meantime.
        const std::string name = id;
        ImageDownloader::download(data.imageUrl, name, ImageDownloader::kTypeImage, [self, name](bool ok) {
            BannerAds* slot = self.get();
            if (!ok || !slot) return;
            engine::Image* picture = slot->image.get();
            if (!picture) return;
            if (auto sprite = ImageDownloader::loadSprite(name)) {
                picture->sprite = std::move(sprite);
                // A layout may keep the picture hidden until it is there.
                picture->gameObject()->SetActive(true);
            }
        }, false);
    }
    if (!data.bgUrl.empty()) {
        // The suffix keeps the two pictures of a slot apart: home-fullscreen for the banner,
        // home-fullscreenbg for its background.
        const std::string name = id + "bg";
        ImageDownloader::download(data.bgUrl, name, ImageDownloader::kTypeImage, [self, name](bool ok) {
            BannerAds* slot = self.get();
            if (!ok || !slot) return;
            engine::Image* background = slot->imageBg.get();
            if (!background) return;
            if (auto sprite = ImageDownloader::loadSprite(name)) {
                background->sprite = std::move(sprite);
                background->gameObject()->SetActive(true);
            }
        }, false);
    }
    if (engine::Text* label = text.get()) label->text = data.text;
    // Also set here so that a direct call to SetData counts as the attempt, and TryShow does not
    // replace the entry later.
    isShown = true;
}

void BannerAds::Close() {
    if (engine::GameObject* shown = gShow.get()) shown->SetActive(false);
    // didShow_ is cleared on the first close, so closing again does not ask for the ad banner a
    // second time.
    if (id == FULLSCREEN_ID && didShow_) {
        didShow_ = false;
        if (AdsManager* ads = AdsManager::ins.get()) ads->showBannerView(false);
    }
}

void BannerAds::OnClick() {
    WebLink::Open(url);
    AnalyticsEvents::Instance().BannerAdEvents->OnBannerClick(id);
    if (GameSettings::IS_CALL_API_REQUEST > 0) RoutineRunner::Start(CountClick(id));
}

void BannerAds::OnListArrived(std::vector<BannerData> list) {
    // Stored before the loop because TryShow returns at once while listBanner is empty.
    listBanner = std::move(list);
    // Every slot makes its attempt now, the inactive ones included: they never show.
    for (BannerAds* slot : engine::FindObjectsOfType<BannerAds>(true))
        if (slot && !slot->isShown) slot->TryShow();
}

void BannerAds::OnFetchCompleted(RemoteConfigService::ConfigOrigin origin) {
    // Only a fresh answer changes the list; a cached or default configuration leaves it.
    if (origin != RemoteConfigService::ConfigOrigin::Remote) return;
    auto list = ReadList(RemoteConfigService::GetJson(CONFIG_KEY, "{}"));
    // An answer without a readable list stores nothing, so the slots stay untried.
    if (list) OnListArrived(std::move(*list));
}

std::optional<std::vector<BannerData>> BannerAds::ReadList(const std::string& json) {
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (!root.is_object()) {
        GameLog::LogError("BannerAds: the banner configuration is not a JSON object");
        return std::nullopt;
    }
    const auto it = root.find("list");
    // An object without a list array, such as the bare {} handed to GetJson above, gives none
    // without a log line. An empty array is different: it gives an empty list, which counts as
    // arrived.
    if (it == root.end() || !it->is_array()) return std::nullopt;
    std::vector<BannerData> list;
    for (const auto& item : *it) {
        // The try sits inside the loop so that a bad entry costs only itself. Missing fields
        // become empty strings, but a field of the wrong type, such as a number for url, makes get
        // throw.
        try {
            if (!item.is_object()) throw std::invalid_argument("not an object");
            list.push_back(item.get<BannerData>());
        } catch (const std::exception& e) {
            GameLog::LogError("BannerAds: a banner entry is left out: ", e.what());
        }
    }
    return list;
}

std::vector<BannerData> BannerAds::WeekBanners(const std::vector<BannerData>& list,
                                               const std::vector<std::string>& catalogueWeeks) {
    std::vector<BannerData> weeks;
    for (const BannerData& entry : list) {
        if (entry.week.empty()) continue;
        // The platform test is a substring search that ignores case, so both Android and an id
        // ending in .Android pass.
        if (Lower(entry.gameId).find("android") == std::string::npos) continue;
        if (std::find(catalogueWeeks.begin(), catalogueWeeks.end(), entry.week) != catalogueWeeks.end()) continue;
        // Compares with the entries kept so far: if the catalogue has week A and the list holds A,
        // B, B, only the first B remains.
        const bool seen = std::any_of(weeks.begin(), weeks.end(),
                                      [&](const BannerData& kept) { return kept.week == entry.week; });
        if (!seen) weeks.push_back(entry);
    }
    return weeks;
}

// Three passes instead of one make the kind of match outrank list order: this game's own entry at
// the end of the list beats an Android entry at its start. The result points into the list, so it
// is valid only while the list stays unchanged; TryShow copies it for that reason.
const BannerData* BannerAds::ChooseEntry(const std::vector<BannerData>& list, const std::string& gameId,
                                         const std::string& slotId) {
    for (const BannerData& entry : list)
        if (entry.gameId == gameId && entry.adsId == slotId) return &entry;
    // Only this match ignores case, and it looks at neither gameId nor adsId: week Spring gives
    // result-spring, which serves the slot Result-SPRING.
    const std::string slot = Lower(slotId);
    for (const BannerData& entry : list)
        if (Lower("result-" + entry.week) == slot) return &entry;
    for (const BannerData& entry : list)
        if (entry.gameId == ANY_GAME_ID && entry.adsId == slotId) return &entry;
    return nullptr;
}

std::string BannerAds::CounterName(const std::string& slotId, const TimeData& date) {
    return slotId + "-" + std::to_string(date.year) + "-" + std::to_string(date.month) + "-" +
           std::to_string(date.day);
}

std::optional<TimeData> BannerAds::ReadTime(const std::string& json) {
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (!root.is_object()) return std::nullopt;
    auto read = [&](const char* key, int low, int high) -> std::optional<int> {
        const auto it = root.find(key);
        // Only JSON integers count: 7 passes, while 7.0 and a quoted 7 are refused.
        if (it == root.end() || !it->is_number_integer()) return std::nullopt;
        // Read as long long so that a number too large for int fails the range test instead of
        // being narrowed into range.
        const auto value = it->get<long long>();
        if (value < low || value > high) return std::nullopt;
        return static_cast<int>(value);
    };
    const auto year = read("year", 1, 9999), month = read("month", 1, 12), day = read("day", 1, 31);
    if (!year || !month || !day) return std::nullopt;
    return TimeData{*year, *month, *day};
}

TimeData BannerAds::LocalDate() {
    const GameDateTime now = localClock ? localClock() : TimeStampHelper::Now();
    // floor drops the time of day, so 23:59 still belongs to the day it is in, where rounding
    // would move it to the next.
    const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(now)};
    return TimeData{static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                    static_cast<int>(static_cast<unsigned>(date.day()))};
}

// The slot id is taken by value because the routine is suspended at each co_yield; a reference to
// the slot's id could dangle by the time the hit is sent.
engine::Routine BannerAds::CountClick(std::string slotId) {
    // One copy serves both requests, so the two addresses belong together even though the second
    // is used after a wait.
    const ServiceSettings settings = ServiceSettings::Current();
    auto timeRequest =
        engine::WebRequest::Get(settings.timeServiceUrl + TIME_PATH + "?" + TIME_QUERY);
    co_yield timeRequest->SendWebRequest();
    std::optional<TimeData> date;
    // A successful request whose text holds no valid date leaves date empty too, so it falls back
    // to the local date just like a failed one.
    if (timeRequest->result() == engine::WebRequest::Result::Success) date = ReadTime(timeRequest->text());
    if (!date) {
        GameLog::Log("BannerAds: no date from the time service (", timeRequest->error(), "); the local date serves");
        date = LocalDate();
    }
    // The first request has been read, including its error text above, so the routine lets go of
    // it before waiting on the second.
    timeRequest.reset();
    // The name is one path segment, whatever the slot id holds.
    auto hit = engine::WebRequest::Get(settings.hitCounterUrl + HIT_PATH +
                                       HttpRequestClient::EscapeDataString(CounterName(slotId, *date)));
    co_yield hit->SendWebRequest();
    // The counter's answer is not used.
}

// Clears static state only. Existing slots keep isShown and didShow_, and the installed
// catalogueWeekNames stays in place.
void BannerAds::ResetRun() {
    listBanner.reset();
    isRequested = false;
    isFullScreenShown = false;
    listWeekBanner.clear();
    localClock = nullptr;
}
