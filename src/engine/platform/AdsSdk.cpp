/*
 * Answers ad loads, shows and initialisation from scripts, turning each answer into closures that
 * run in a later frame. They go through PostAll, or through PostAfter when a load has to wait some
 * frames, into the shared queue; Pump, called from a World hook, takes out what is due and runs
 * it. Worker threads touch nothing but the queue, while scripts, waiting answers and flags sit in
 * one State for the main thread. Initialize, Load, Show and LoadAd call EnsureHook first, since
 * the hook is what drains the queue.
 */
#include "engine/platform/AdsSdk.h"

#include <array>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine::ads {

namespace {

using Event = std::function<void()>;

// Posted events go to one queue under a lock (from any thread), each tagged with the frame it
// was posted in; the pump of a frame handles those posted in an earlier frame, so an event is
// never handled in the frame that posted it. A worker thread posts with the tag of the frame
// that started it (read on the main thread), so it reads no engine state.
struct Tagged {
    int frame;
    Event event;
};
struct Queue {
    std::mutex lock;
    std::vector<Tagged> incoming;
};

// Kept apart from State because Reset replaces State as a whole, and a std::mutex can be neither
// copied nor moved.
Queue& SharedQueue() {
    static Queue q;
    return q;
}

// Main-thread state.
struct Delayed {
    // Above zero between pumps: PostAfter posts a wait of zero or less at once, and Pump takes the
    // entry out when it reaches zero.
    int framesLeft;
    std::vector<Event> events;
    bool fromThread;
};

struct State {
    // Indexed by the AdKind value, so a new kind needs a longer array here and a name in
    // AdKindName.
    std::array<AdScript, 4> scripts{};
    BannerScript banner;
    std::vector<AdsSdk::Request> requests;
    std::vector<Delayed> delayed;
    std::vector<std::thread> threads;
    std::shared_ptr<FullScreenAd> lastShown;
    bool initialized = false;
    bool initializing = false;
    float volume = 1;
    std::weak_ptr<void> hookToken;
};

State& S() {
    static State s;
    static const bool resetRegistered = ProcessReset::Register("AdsSdk", [] { AdsSdk::Reset(); });
    (void)resetRegistered;
    return s;
}

// The batch goes in under one lock, so the events of one ad stay in order and the same pump
// handles them all.
void Push(int frame, std::vector<Event>& events) {
    std::lock_guard<std::mutex> guard(SharedQueue().lock);
    for (auto& e : events) SharedQueue().incoming.push_back({frame, std::move(e)});
}

void PostAll(std::vector<Event> events, bool fromThread) {
    if (events.empty()) return;
    // Read before the worker starts: events asked for in frame 10 that arrive during frame 12
    // still carry 10, and the next pump takes them.
    const int frame = Time::frameCount();
    if (!fromThread) {
        Push(frame, events);
        return;
    }
    // The worker owns the events until it hands them to the queue under the lock.
    S().threads.emplace_back([frame, events = std::move(events)]() mutable { Push(frame, events); });
}

void PostAfter(int frames, std::vector<Event> events, bool fromThread) {
    if (frames <= 0) {
        PostAll(std::move(events), fromThread);
        return;
    }
    S().delayed.push_back({frames, std::move(events), fromThread});
}

// A throwing handler must not end Pump's loop, because the events after it have already left the
// queue and would be lost.
void Run(const Event& e) {
    try {
        if (e) e();
    } catch (...) {
        Debug::LogCurrentException("ads SDK event");
    }
}

}  // namespace

const char* AdKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial: return "Interstitial";
        case AdKind::Rewarded: return "Rewarded";
        case AdKind::RewardedInterstitial: return "RewardedInterstitial";
        case AdKind::AppOpen: return "AppOpen";
    }
    return "Unknown";
}

bool FullScreenAd::CanShowAd() const { return !destroyed_ && !shown_ && canShow_; }

// Works from a copy of the script and queues all events together, so a later script change does
// not alter this show. The closures look up the ad's handlers when they run, so a handler set
// after this call but before the next pump is still heard.
void FullScreenAd::Show(std::function<void(const AdReward&)> onReward) {
    AdsSdk::EnsureHook();
    auto& s = S();
    const AdScript script = s.scripts[static_cast<int>(kind_)];
    onReward_ = std::move(onReward);
    // The events hold the ad, so it lives until they are handled.
    std::shared_ptr<FullScreenAd> ad = weak_from_this().lock();
    if (!ad) {
        Debug::LogError("AdsSdk: an ad not held by a shared_ptr cannot show");
        return;
    }
    s.lastShown = ad;
    std::vector<Event> events;
    // The script's reason wins over the destroyed and already-shown ones. A scripted failure
    // leaves shown_ as it was, so an unshown ad can be tried again once the script allows it.
    if (destroyed_ || shown_ || !script.showError.empty()) {
        AdError error{!script.showError.empty() ? script.showError
                                                : (destroyed_ ? "The ad was destroyed" : "The ad was already shown")};
        events.push_back([ad, error] {
            if (ad->OnAdFullScreenContentFailed) ad->OnAdFullScreenContentFailed(error);
        });
        PostAll(std::move(events), script.fromThread);
        return;
    }
    shown_ = true;
    events.push_back([ad] {
        if (ad->OnAdFullScreenContentOpened) ad->OnAdFullScreenContentOpened();
    });
    events.push_back([ad] {
        if (ad->OnAdImpressionRecorded) ad->OnAdImpressionRecorded();
    });
    const AdValue value{script.currencyCode, script.paidMicros};
    events.push_back([ad, value] {
        if (ad->OnAdPaid) ad->OnAdPaid(value);
    });
    // For the other kinds both reward endings come down to a plain close.
    const bool rewarding = kind_ == AdKind::Rewarded || kind_ == AdKind::RewardedInterstitial;
    auto reward = [ad] {
        if (ad->onReward_) ad->onReward_(AdReward{"coins", 1});
    };
    auto close = [ad] {
        if (ad->OnAdFullScreenContentClosed) ad->OnAdFullScreenContentClosed();
    };
    switch (script.ending) {
        case AdEnding::Stay: break;
        case AdEnding::Close: events.push_back(close); break;
        case AdEnding::RewardThenClose:
            if (rewarding) events.push_back(reward);
            events.push_back(close);
            break;
        case AdEnding::CloseThenReward:
            events.push_back(close);
            if (rewarding) events.push_back(reward);
            break;
    }
    PostAll(std::move(events), script.fromThread);
}

void BannerView::LoadAd() {
    AdsSdk::EnsureHook();
    auto& s = S();
    s.requests.push_back({"Banner", unitId_});
    const BannerScript script = s.banner;
    // A banner freed before its answer arrives hears nothing.
    std::weak_ptr<BannerView> weak = weak_from_this();
    Event answer;
    if (script.loads) {
        answer = [weak, script] {
            auto banner = weak.lock();
            if (!banner || banner->destroyed_) return;
            // The size is set before the handler runs, so the handler can already read it.
            banner->widthPixels_ = script.widthPixels;
            banner->heightPixels_ = script.heightPixels;
            if (banner->OnBannerAdLoaded) banner->OnBannerAdLoaded();
        };
    } else {
        AdError error{script.failReason};
        answer = [weak, error] {
            auto banner = weak.lock();
            if (!banner || banner->destroyed_) return;
            if (banner->OnBannerAdLoadFailed) banner->OnBannerAdLoadFailed(error);
        };
    }
    PostAll({std::move(answer)}, script.fromThread);
}

// The initialized flag turns true inside the posted event, just before the callback, not in this
// call. The initializing flag stays set afterwards, so a late caller also gets its callback
// through the queue.
void AdsSdk::Initialize(std::function<void()> onInitialized) {
    EnsureHook();
    auto& s = S();
    if (s.initializing) {
        // A second call only adds its callback.
        PostAll({[cb = std::move(onInitialized)] {
                    if (cb) cb();
                }},
                false);
        return;
    }
    s.initializing = true;
    PostAll({[cb = std::move(onInitialized)] {
                S().initialized = true;
                if (cb) cb();
            }},
            false);
}

bool AdsSdk::initialized() { return S().initialized; }

// An empty unit id fails whatever the script says. The script's canShow is copied into the ad
// here, while showError and the ending are read later, when the ad is shown.
void AdsSdk::Load(AdKind kind, const std::string& unitId, LoadCallback onLoaded) {
    EnsureHook();
    auto& s = S();
    s.requests.push_back({AdKindName(kind), unitId});
    const AdScript script = s.scripts[static_cast<int>(kind)];
    Event answer;
    if (script.load == AdScript::Load::Succeed && !unitId.empty()) {
        auto ad = std::make_shared<FullScreenAd>(kind, unitId);
        ad->canShow_ = script.canShow;
        answer = [ad, cb = std::move(onLoaded)] {
            if (cb) cb(ad, std::nullopt);
        };
    } else {
        AdError error{unitId.empty() ? std::string("No ad unit id") : script.failReason};
        answer = [error, cb = std::move(onLoaded)] {
            if (cb) cb(nullptr, error);
        };
    }
    PostAfter(script.loadFrames, {std::move(answer)}, script.fromThread);
}

// Values outside 0 to 1 go to the nearer end: 1.5 is stored as 1 and -0.2 as 0.
void AdsSdk::SetApplicationVolume(float volume) { S().volume = volume < 0 ? 0 : (volume > 1 ? 1 : volume); }
float AdsSdk::applicationVolume() { return S().volume; }

// The reference points into the live State. Reset assigns over State in place, so a kept reference
// stays valid and then shows the default script.
AdScript& AdsSdk::Script(AdKind kind) { return S().scripts[static_cast<int>(kind)]; }
BannerScript& AdsSdk::bannerScript() { return S().banner; }
const std::vector<AdsSdk::Request>& AdsSdk::requests() { return S().requests; }

int AdsSdk::requestCount(AdKind kind) {
    int n = 0;
    for (const auto& r : S().requests) n += r.kind == AdKindName(kind) ? 1 : 0;
    return n;
}

std::shared_ptr<FullScreenAd> AdsSdk::lastShown() { return S().lastShown; }

void AdsSdk::CloseShown() {
    auto ad = S().lastShown;
    if (!ad) return;
    PostAll({[ad] {
                // The choice of thread comes from the kind's script as it is now, not as it was
                // when the ad was shown.
                if (ad->OnAdFullScreenContentClosed) ad->OnAdFullScreenContentClosed();
            }},
            S().scripts[static_cast<int>(ad->kind())].fromThread);
}

void AdsSdk::EarnReward() {
    auto ad = S().lastShown;
    if (!ad) return;
    PostAll({[ad] {
                if (ad->onReward_) ad->onReward_(AdReward{"coins", 1});
            }},
            S().scripts[static_cast<int>(ad->kind())].fromThread);
}

// Must not be called with the queue lock held: the workers need that lock to finish, so the join
// would wait forever.
void AdsSdk::JoinThreads() {
    auto threads = std::move(S().threads);
    S().threads.clear();
    for (auto& t : threads)
        if (t.joinable()) t.join();
}

// With loadFrames 2, a load asked for after the pump of frame 10 counts to 1 in frame 11 and to 0
// in frame 12. It is posted there with tag 12, so the pump of frame 13 runs it.
void AdsSdk::Pump() {
    auto& s = S();
    const int frame = Time::frameCount();
    // Delayed answers count down one frame per pump; a due one is posted in this frame.
    std::vector<Delayed> due;
    for (auto it = s.delayed.begin(); it != s.delayed.end();) {
        if (--it->framesLeft <= 0) {
            due.push_back(std::move(*it));
            it = s.delayed.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& d : due) PostAll(std::move(d.events), d.fromThread);
    std::vector<Event> ready;
    {
        std::lock_guard<std::mutex> guard(SharedQueue().lock);
        auto& in = SharedQueue().incoming;
        for (auto& t : in)
            if (t.frame < frame) ready.push_back(std::move(t.event));
        // The same test as in the loop, so exactly the entries just moved from are erased.
        std::erase_if(in, [frame](const Tagged& t) { return t.frame < frame; });
    }
    // Run outside the lock: a handler may post (a new request, the next ad).
    for (const auto& e : ready) Run(e);
}

// An event still held by a running worker is not counted until the worker posts it. Main thread
// only, because the delayed list has no lock.
int AdsSdk::pendingEvents() {
    std::lock_guard<std::mutex> guard(SharedQueue().lock);
    return static_cast<int>(SharedQueue().incoming.size() + S().delayed.size());
}

void AdsSdk::Reset() {
    // Joining comes first: destroying a joinable std::thread ends the process, and a worker still
    // running could post into the queue after it was cleared.
    JoinThreads();
    {
        std::lock_guard<std::mutex> guard(SharedQueue().lock);
        SharedQueue().incoming.clear();
    }
    // The hook may still be registered, so its token is carried over; otherwise EnsureHook would
    // add a second hook and each frame would pump twice.
    auto token = S().hookToken;
    S() = State{};
    S().hookToken = token;
}

// The hook's closure owns the token and State holds it weakly, so the token expires when the
// closure is destroyed, and the next call registers a new hook.
void AdsSdk::EnsureHook() {
    auto& s = S();
    if (!s.hookToken.expired()) return;
    auto token = std::make_shared<int>(0);
    s.hookToken = token;
    World::Get().AddHook(FramePhase::Update, [token] { AdsSdk::Pump(); });
}

}  // namespace engine::ads
