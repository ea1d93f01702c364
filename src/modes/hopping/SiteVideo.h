#pragma once
// The ball-hopping mode's video-site wrappers:
// - MySiteVideoPlayer: a video-site player that remembers which controller asked for the
//   video; LoadSiteVideo sets the address and plays it, Play(seconds) seeks first when given a
//   time past 0; a load error is passed on as OnSiteVideoLoadedError.
// - SiteVideoController: a music controller that holds such a player and a video id.
#include <string>

#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "services/VideoSitePlayer.h"
#include "songs/MusicController.h"

namespace Tarnwick {

class SiteVideoController;

class MySiteVideoPlayer : public VideoSitePlayer {
public:
    bool autoPlayAfterLoaded = false;
    engine::Event<> OnSiteVideoLoadedError;

    void Awake() override;
    void OnDestroy() override;
    // Remembers `controller`, starts the count again and plays the video at `url`.
    void LoadSiteVideo(SiteVideoController* controller, const std::string& url);
    using VideoSitePlayer::Play;
    // Seeks to `seconds` when it is past 0, then plays.
    void Play(float seconds);

    SiteVideoController* controller() const { return controller_.get(); }
    int count() const { return count_; }

private:
    engine::Ref<SiteVideoController> controller_;
    int count_ = 0;
    int errorListener_ = 0;
};

class SiteVideoController : public MusicController {
public:
    engine::Ref<MySiteVideoPlayer> player;
    std::string id;
};

}  // namespace Tarnwick
