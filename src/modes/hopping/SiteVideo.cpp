/*
 * Passes the site's load-error event on as the player's own event and starts a new url with the
 * count back at 0.
 */
#include "modes/hopping/SiteVideo.h"

#include "services/VideoSiteEvents.h"

namespace Tarnwick {

void MySiteVideoPlayer::Awake() {
    VideoSitePlayer::Awake();
    if (VideoSiteEvents* siteEvents = events()) {
        // The listener holds a Ref and checks it on each call, so it does nothing once the Ref is
        // empty.
        engine::Ref<MySiteVideoPlayer> self(this);
        errorListener_ = siteEvents->OnVideoLoadError.AddListener([self](const std::string&) {
            if (MySiteVideoPlayer* player = self.get()) player->OnSiteVideoLoadedError.Invoke();
        });
    }
}

void MySiteVideoPlayer::OnDestroy() {
    if (VideoSiteEvents* siteEvents = events()) siteEvents->OnVideoLoadError.RemoveListener(errorListener_);
}

void MySiteVideoPlayer::LoadSiteVideo(SiteVideoController* controller, const std::string& url) {
    controller_ = controller;
    count_ = 0;
    siteVideoUrl = url;
    Play();
}

void MySiteVideoPlayer::Play(float seconds) {
    // Zero or negative seconds skip the seek and just play.
    if (seconds > 0.0f) Seek(seconds);
    Play();
}

}  // namespace Tarnwick
