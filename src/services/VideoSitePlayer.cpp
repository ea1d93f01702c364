/*
 * Runs a load in two stages: Update counts down the address resolving, then OnResolved hands the
 * address to the engine player, whose listeners finish the load. loading_ spans both stages and
 * resolving_ only the first; ready_ is set once the engine player reports the video prepared. Play
 * before that point is remembered in playWhenReady_ and carried out by the prepare listener.
 */
#include "services/VideoSitePlayer.h"

#include "engine/scene/Prefab.h"
#include "engine/core/Time.h"
#include "frame/core/GameLog.h"

namespace {
const bool registered = [] {
    engine::ComponentRegistry::Register<VideoSitePlayer>(
        "VideoSitePlayer", [](VideoSitePlayer& p, const nlohmann::json& j, engine::PrefabContext& ctx) {
            // A key missing from the prefab data leaves the field as it was.
            p.siteVideoUrl = j.value("siteVideoUrl", p.siteVideoUrl);
            if (auto it = j.find("videoPlayer"); it != j.end()) p.videoPlayer = ctx.Resolve<engine::VideoPlayer>(*it);
            if (auto it = j.find("loadingIndicator"); it != j.end())
                p.loadingIndicator = ctx.Resolve<engine::GameObject>(*it);
        });
    return true;
}();
}  // namespace

VideoSitePlayer::VideoSitePlayer() { (void)registered; }

void VideoSitePlayer::Awake() {
    events_ = gameObject()->GetOrAddComponent<VideoSiteEvents>();
    if (!videoPlayer) videoPlayer = GetComponent<engine::VideoPlayer>();
}

bool VideoSitePlayer::isPlaying() const {
    const engine::VideoPlayer* v = videoPlayer.get();
    return v && v->isPlaying();
}

void VideoSitePlayer::ShowLoading(bool on) {
    if (engine::GameObject* g = loadingIndicator.get()) g->SetActive(on);
}

void VideoSitePlayer::PreloadVideo() {
    if (loading_) return;
    if (ready_) {
        // The announcement waits for Update in a later frame, so a caller that adds its listener
        // right after this call still hears it.
        announceReady_ = true;
        requestFrame_ = engine::Time::frameCount();
        return;
    }
    // Repeats the lookups of Awake for a preload that is asked for before Awake has run.
    if (!events_) events_ = gameObject()->GetOrAddComponent<VideoSiteEvents>();
    if (!videoPlayer) videoPlayer = GetComponent<engine::VideoPlayer>();
    GameLog::Log("VideoSitePlayer: preload ", siteVideoUrl);
    loading_ = true;
    resolving_ = true;
    resolveElapsed_ = 0;
    requestFrame_ = engine::Time::frameCount();
    ShowLoading(true);
}

void VideoSitePlayer::Update() {
    // Answers come on a later frame step than the one that asked.
    if (engine::Time::frameCount() == requestFrame_) return;
    if (announceReady_) {
        announceReady_ = false;
        if (VideoSiteEvents* e = events_.get(); e && ready_) e->OnVideoReadyToStart.Invoke();
    }
    if (!resolving_ || standIn.resolveDelay < 0) return;
    // With a delay of 0.5 and frames of 0.2 seconds the sum goes 0.2, 0.4, 0.6, so the address
    // resolves on the third counted frame.
    resolveElapsed_ += engine::Time::unscaledDeltaTime();
    if (resolveElapsed_ < standIn.resolveDelay) return;
    resolving_ = false;
    if (!standIn.loadError.empty()) {
        Fail(standIn.loadError);
        return;
    }
    OnResolved();
}

void VideoSitePlayer::OnResolved() {
    engine::VideoPlayer* v = videoPlayer.get();
    if (!v || siteVideoUrl.empty()) {
        Fail(v ? "VideoSitePlayer: no video address" : "VideoSitePlayer: no video player to show the video");
        return;
    }
    // The listeners are added once and serve later retries as well; adding them per load would
    // raise each event several times.
    if (!prepareListener_) {
        engine::Ref<VideoSitePlayer> self(this);
        prepareListener_ = v->prepareCompleted.AddListener([self](engine::VideoPlayer*) {
            VideoSitePlayer* p = self.get();
            // Ignores a prepare that finishes when no load is running, for example after Fail has
            // already ended it.
            if (!p || !p->loading_) return;
            p->loading_ = false;
            p->ready_ = true;
            p->ShowLoading(false);
            if (VideoSiteEvents* e = p->events_.get()) e->OnVideoReadyToStart.Invoke();
            // Comes after the event, so a listener that calls Pause still cancels the pending
            // start.
            if (p->playWhenReady_) p->Play();
        });
        errorListener_ = v->errorReceived.AddListener([self](engine::VideoPlayer*, const std::string& error) {
            if (VideoSitePlayer* p = self.get(); p && p->loading_) p->Fail(error);
        });
    }
    v->url = siteVideoUrl;
    v->playOnAwake = false;
    v->Prepare();
}

void VideoSitePlayer::Fail(const std::string& error) {
    GameLog::LogError("VideoSitePlayer: ", error);
    // The flags are cleared before the event is raised, so a listener may call PreloadVideo at
    // once to try again.
    loading_ = false;
    resolving_ = false;
    playWhenReady_ = false;
    ShowLoading(false);
    if (VideoSiteEvents* e = events_.get()) e->OnVideoLoadError.Invoke(error);
}

void VideoSitePlayer::Play() {
    if (!ready_) {
        playWhenReady_ = true;
        PreloadVideo();
        return;
    }
    playWhenReady_ = false;
    if (engine::VideoPlayer* v = videoPlayer.get()) v->Play();
}

void VideoSitePlayer::Pause() {
    playWhenReady_ = false;
    if (engine::VideoPlayer* v = videoPlayer.get()) v->Pause();
}

void VideoSitePlayer::Stop() {
    playWhenReady_ = false;
    // Pauses and rewinds instead of releasing the video: ready_ stays set and the next Play starts
    // without loading.
    if (engine::VideoPlayer* v = videoPlayer.get()) v->Pause();
    Seek(0);
}

void VideoSitePlayer::Seek(float seconds) {
    if (engine::VideoPlayer* v = videoPlayer.get()) v->setTime(seconds);
}
