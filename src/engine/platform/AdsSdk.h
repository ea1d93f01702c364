#pragma once
// AdsSdk: the mobile advertising SDK as the game sees it. No ad network can be reached from
// this build, so this is a stand-in with the shape of a real SDK: it initialises with a
// callback; it loads a bottom banner and interstitial, rewarded, rewarded-interstitial and
// app-open ads by unit id; a loaded full-screen ad says whether it can show, shows, and reports
// opened, closed, failed to show, reward, impression and paid events; it keeps the app volume.
//
// Threading: a real SDK reports from threads of its own. Here every event (a load's answer,
// an ad's events, the end of initialisation) is posted to one queue under a lock and handled by
// the frame hook on the main thread a frame later, never inside the call that caused it.
// Events a script sends "from another thread" are posted by a worker thread; only the queue is
// shared with it, so every callback, and everything a callback writes, stays on the main thread.
//
// What happens is scripted per kind (`Script`): by default every load fails with the reason
// "No ad network" a frame later, so nothing is ever shown. A script can make loads succeed
// (at once or after some frames), refuse "can show", fail the show, and say how a shown ad
// ends. The unit ids asked for are recorded.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::ads {

enum class AdKind { Interstitial, Rewarded, RewardedInterstitial, AppOpen };
const char* AdKindName(AdKind kind);

struct AdError {
    std::string message;
};
struct AdValue {
    std::string currencyCode;
    long long valueMicros = 0;
};
struct AdReward {
    std::string type;
    double amount = 0;
};

// How a shown full-screen ad ends by itself (all its events are handled in one frame).
enum class AdEnding {
    Stay,             // stays on screen until the test calls AdsSdk::CloseShown / EarnReward
    Close,            // closed before any reward
    RewardThenClose,  // the reward, then the close
    CloseThenReward,  // the close, then the reward, in the same frame
};

struct AdScript {
    enum class Load { Succeed, Fail };
    Load load = Load::Fail;
    std::string failReason = "No ad network";
    // Frames between the request and the frame its answer is posted (0: posted at once,
    // handled the next frame).
    int loadFrames = 0;
    bool canShow = true;
    // Not empty: showing fails with this reason.
    std::string showError;
    AdEnding ending = AdEnding::Stay;
    // The load answers and the ad's events come from a worker thread.
    bool fromThread = false;
    // What the paid event reports.
    std::string currencyCode = "USD";
    long long paidMicros = 1000;
};

struct BannerScript {
    bool loads = false;
    std::string failReason = "No ad network";
    float widthPixels = 1080;
    float heightPixels = 160;
    bool fromThread = false;
};

// One loaded full-screen ad. The handlers run on the main thread.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    FullScreenAd(AdKind kind, std::string unitId) : kind_(kind), unitId_(std::move(unitId)) {}

    AdKind kind() const { return kind_; }
    const std::string& unitId() const { return unitId_; }
    // False once destroyed or shown, or when the script says so.
    bool CanShowAd() const;
    // Shows the ad; for rewarded kinds onReward runs when the reward event arrives.
    void Show(std::function<void(const AdReward&)> onReward = nullptr);
    // Drops the ad: it cannot show any more. Events already under way are still delivered.
    void Destroy() { destroyed_ = true; }
    bool destroyed() const { return destroyed_; }
    bool shown() const { return shown_; }

    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(const AdError&)> OnAdFullScreenContentFailed;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void(const AdValue&)> OnAdPaid;

private:
    friend class AdsSdk;
    AdKind kind_;
    std::string unitId_;
    bool destroyed_ = false;
    bool shown_ = false;
    bool canShow_ = true;
    std::function<void(const AdReward&)> onReward_;
};

// The bottom banner: full screen width, at the bottom.
class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    BannerView() = default;
    explicit BannerView(std::string unitId) : unitId_(std::move(unitId)) {}
    const std::string& unitId() const { return unitId_; }

    // Asks for a banner (the view must be held by a shared_ptr); OnBannerAdLoaded or OnBannerAdLoadFailed follows a frame later.
    void LoadAd();
    void Show() { visible_ = !destroyed_; }
    void Hide() { visible_ = false; }
    void Destroy() {
        destroyed_ = true;
        visible_ = false;
    }
    bool visible() const { return visible_; }
    bool destroyed() const { return destroyed_; }
    // Size on the screen in pixels, 0 before it loads.
    virtual float GetHeightInPixels() const { return heightPixels_; }
    virtual float GetWidthInPixels() const { return widthPixels_; }
    // What a loaded banner reports (the stand-in sets it from the banner script on load).
    void SetHeightInPixels(float pixels) { heightPixels_ = pixels; }
    void SetWidthInPixels(float pixels) { widthPixels_ = pixels; }
    virtual ~BannerView() = default;

    std::function<void()> OnBannerAdLoaded;
    std::function<void(const AdError&)> OnBannerAdLoadFailed;

private:
    std::string unitId_;
    bool visible_ = false;
    bool destroyed_ = false;
    float widthPixels_ = 0, heightPixels_ = 0;
};

using LoadCallback = std::function<void(std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error)>;

class AdsSdk {
public:
    struct Request {
        std::string kind;  // AdKindName, or "Banner"
        std::string unitId;
    };

    // Starts initialisation; onInitialized runs on the main thread a frame later.
    static void Initialize(std::function<void()> onInitialized);
    static bool initialized();
    // Loads one full-screen ad; the callback gets the ad or the error a frame (or the
    // script's frames) later.
    static void Load(AdKind kind, const std::string& unitId, LoadCallback onLoaded);
    static void SetApplicationVolume(float volume);
    static float applicationVolume();

    // Test controls.
    static AdScript& Script(AdKind kind);
    static BannerScript& bannerScript();
    static const std::vector<Request>& requests();
    static int requestCount(AdKind kind);
    // The full-screen ad shown last (also after it closed), or none.
    static std::shared_ptr<FullScreenAd> lastShown();
    // Post events for the ad shown last, as the SDK would: its close, its reward, a failure.
    static void CloseShown();
    static void EarnReward();
    // Waits until worker threads have posted their events (they are handled on the next pump).
    static void JoinThreads();
    // Handles the events posted before the last pump. The frame hook calls it.
    static void Pump();
    // Events waiting (posted, not yet handled).
    static int pendingEvents();
    // Back to a fresh, uninitialised SDK with the default scripts.
    static void Reset();

private:
    friend class FullScreenAd;
    friend class BannerView;
    static void Post(std::function<void()> event, bool fromThread);
    static void EnsureHook();
};

}  // namespace engine::ads
