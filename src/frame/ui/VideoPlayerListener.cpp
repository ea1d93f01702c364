/*
 * Start hooks two callbacks onto the player and keeps their ids, which OnDestroy needs to unhook
 * them.
 */
#include "frame/ui/VideoPlayerListener.h"

void VideoPlayerListener::Start() {
    engine::VideoPlayer* player = videoPlayer.get();
    if (!player) return;
    // Remembered apart from videoPlayer, so that OnDestroy unsubscribes from the player that was
    // hooked even if the field has changed since.
    listened_ = player;
    // Held weakly: the player may outlive this listener.
    engine::Ref<VideoPlayerListener> self(this);
    startedListener_ = player->started.AddListener([self](engine::VideoPlayer*) {
        if (VideoPlayerListener* l = self.get()) l->OnVideoStart.Invoke();
    });
    endListener_ = player->loopPointReached.AddListener([self](engine::VideoPlayer*) {
        if (VideoPlayerListener* l = self.get()) l->OnVideoStop.Invoke();
    });
}

void VideoPlayerListener::OnDestroy() {
    if (engine::VideoPlayer* player = listened_.get()) {
        player->started.RemoveListener(startedListener_);
        player->loopPointReached.RemoveListener(endListener_);
    }
}
