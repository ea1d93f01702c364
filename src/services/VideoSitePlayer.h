#pragma once
// VideoSitePlayer: plays a video of the video site, named by its address `siteVideoUrl`,
// through the engine video player of its object. Preloading resolves the site's address to a
// stream, prepares the engine player with it and raises "ready to start" on the object's
// VideoSiteEvents once it is prepared, or "load error" when something fails; the loading
// indicator shows while it loads.
//
// Nothing here can reach a video site, so this is a stand-in with the real player's interface
// and events. By default an address never resolves: no "ready to start", no "load error", and
// the caller's own timeout decides. `standIn` makes it resolve after a delay (the engine
// player's own stand-in settings then decide how preparing goes and how long the video is) or
// fail with an error.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/VideoPlayer.h"
#include "services/VideoSiteEvents.h"

class VideoSitePlayer : public engine::Component {
public:
    struct StandIn {
        float resolveDelay = -1;  // unscaled seconds until the address resolves; negative: never
        std::string loadError;    // when set, resolving ends with this error instead
    };
    StandIn standIn;

    std::string siteVideoUrl;
    // The engine player that shows the stream; the object's own one when not set.
    engine::Ref<engine::VideoPlayer> videoPlayer;
    // Shown while the video loads; hidden once it is ready or has failed.
    engine::Ref<engine::GameObject> loadingIndicator;

    VideoSitePlayer();

    void Awake() override;
    void Update() override;

    // Starts loading `siteVideoUrl` (again after a failure; nothing while loading). A video
    // that is already ready announces "ready to start" again, for the new listener.
    void PreloadVideo();
    // Plays once ready (loading first when needed).
    void Play();
    void Pause();
    void Stop();
    // Seeks the video to a second; the engine player reports "seek completed".
    void Seek(float seconds);

    bool isLoading() const { return loading_; }
    bool isReady() const { return ready_; }
    bool isPlaying() const;
    VideoSiteEvents* events() const { return events_.get(); }

private:
    void OnResolved();
    void Fail(const std::string& error);
    void ShowLoading(bool on);

    engine::Ref<VideoSiteEvents> events_;
    bool loading_ = false;
    bool resolving_ = false;
    bool ready_ = false;
    bool playWhenReady_ = false;
    bool announceReady_ = false;
    float resolveElapsed_ = 0;
    int requestFrame_ = -1;
    int prepareListener_ = 0;
    int errorListener_ = 0;
};
