#pragma once
// BannerAds: one promotional banner slot of the remote-configuration banners, named by its id
// ("home-fullscreen", "result-" + a week's name, ...). The banner list is asked for once per
// run, by the first slot that may (remote configuration loaded, the web banners selected and
// promotional banners allowed): from the remote configuration service's app configuration
// (key "banner") when IS_WEB_BANNER_REQUEST and IS_CALL_API_REQUEST are on, else from the
// game server (GSHelper). Once the list is there, every slot makes one show attempt: it
// takes its entry (this game's own for its id, else one whose "result-" + week is its id, else
// one for any game, "Android"), downloads the images and shows the text; a tap opens the link
// (web addresses only) and counts the click on a web hit counter. A slot that is not active
// when the list arrives makes its attempt then and never shows. The list also yields the
// week banners: promoted weeks that the installed catalogue lacks.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/UI.h"
#include "frame/core/GameDateTime.h"
#include "services/BannerDataList.h"
#include "services/RemoteConfigService.h"

class BannerAds : public engine::Component {
public:
    static constexpr const char* FULLSCREEN_ID = "home-fullscreen";
    static constexpr const char* CONFIG_KEY = "banner";
    static constexpr const char* ANY_GAME_ID = "Android";
    static constexpr const char* TIME_PATH = "/api/Time/current/zone";
    static constexpr const char* TIME_QUERY = "timeZone=Europe/Amsterdam";
    static constexpr const char* HIT_PATH = "/hit/quorvane/";
    // The user attribute sent with the configuration fetch (always false) and the app
    // attribute that carries the game id.
    static constexpr const char* FETCH_USER_ATTRIBUTE = "isTester";
    static constexpr const char* FETCH_APP_ATTRIBUTE = "gameId";

    // The slot's visible part.
    engine::Ref<engine::GameObject> gShow;
    // The slot id (the song result panel sets "result-" + a singer's name).
    std::string id;
    // The link of the shown entry.
    std::string url;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Image> imageBg;
    engine::Ref<engine::Text> text;
    // Whether this slot may ask for the list.
    bool isLoadFromServer = true;
    // Whether this slot has made its show attempt.
    bool isShown = false;
    // The app's package identifier + ".Android".
    std::string gameId;

    // The fetched list; none until it arrives. It stays for the run.
    static inline std::optional<std::vector<BannerData>> listBanner;
    static inline bool isRequested = false;
    static inline bool isFullScreenShown = false;
    // Week banners; the level state counts them as weeks.
    static inline std::vector<BannerData> listWeekBanner;

    // The catalogue's week names (installed by the song side; none while it is not).
    static inline std::vector<std::string> (*catalogueWeekNames)() = nullptr;
    // The device's local date and time for the click counter when the time service does not
    // answer (tests set it; empty: the device clock).
    static inline std::function<GameDateTime()> localClock;

    // This game's id for the entries: package identifier + ".Android".
    static std::string GameId();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Shows the entry: its link, its images (downloaded under the slot id, and id + "bg" for
    // the background; each picture's object is shown once its picture is there) and its text.
    void SetData(const BannerData& data);
    // The close control: hides the slot; a full-screen slot that showed lets the ad banner
    // show again.
    void Close();
    // The tap area: opens the link (web addresses only), reports "BannerAds:Click-" + id and,
    // with the game's web calls on, counts the click on the hit counter.
    void OnClick();

    // The list request of this slot, when it may make it (at most once per run).
    void TryRequestList();
    // The show attempt, once the list is there.
    void TryShow();

    // The list has arrived: stored, then every slot not yet tried makes its attempt.
    static void OnListArrived(std::vector<BannerData> list);
    // The configuration service's fetch has completed.
    static void OnFetchCompleted(RemoteConfigService::ConfigOrigin origin);
    // The entries of a "banner" JSON text; none when it is not an object with a "list" array.
    // Entries that are not records of the banner's fields are left out.
    static std::optional<std::vector<BannerData>> ReadList(const std::string& json);
    // The week banners of a list: entries with a week that the catalogue lacks and a game id
    // for this platform, the first of each week, in order.
    static std::vector<BannerData> WeekBanners(const std::vector<BannerData>& list,
                                               const std::vector<std::string>& catalogueWeeks);
    // The entry for a slot, or null.
    static const BannerData* ChooseEntry(const std::vector<BannerData>& list, const std::string& gameId,
                                         const std::string& slotId);
    // The hit counter's name of a click: id-year-month-day, numbers without leading zeros.
    static std::string CounterName(const std::string& slotId, const TimeData& date);
    // The date of a time service answer, none when it does not hold one.
    static std::optional<TimeData> ReadTime(const std::string& json);
    // The local date of the clock.
    static TimeData LocalDate();
    // The click counter: the zone's date from the time service (the local date when it fails),
    // then the hit.
    static engine::Routine CountClick(std::string slotId);

    // Back to the start of a run: no list, nothing requested or shown, no week banners.
    static void ResetRun();

private:
    bool didShow_ = false;
    int backKeyTaker_ = 0;
};
