#pragma once
// VideoPlayerListener: turns a video player's start and end into scene events, for objects
// that appear or go with a video.
#include "engine/core/Component.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/render/VideoPlayer.h"

class VideoPlayerListener : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<engine::VideoPlayer> videoPlayer;
    engine::Event<> OnVideoStart;
    engine::Event<> OnVideoStop;

    // Subscribes to the player's started and end-reached events.
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::VideoPlayer> listened_;
    int startedListener_ = 0;
    int endListener_ = 0;
};
