/*
 * Steps through two parallel lists, colours and video times, with one shared index that Start sets
 * to 0.
 */
#include "frame/ui/ColorFromVideo.h"

#include "engine/platform/Application.h"
#include "engine/core/Log.h"

void ColorFromVideo::Start() {
    if (Colors.empty() && engine::Application::isEditor()) {
        engine::Debug::LogWarning("ColorFromVideo: recording needs decoded video frames, which this build has not");
        return;
    }
    if (!Colors.empty()) {
        replaying_ = true;
        index_ = 0;
    }
}

void ColorFromVideo::Update() {
    if (!replaying_ || !videoPlayer || ColorTimes.empty()) return;
    const double t = videoPlayer->time();
    if (t >= ColorTimes.back()) return;
    // Both sizes are tested, as nothing ties the lists to one length.
    if (index_ < Colors.size() && index_ < ColorTimes.size() && t > ColorTimes[index_]) {
        if (targetSpriteRenderer) targetSpriteRenderer->color = Colors[index_];
        // Advances even without a target, so the index keeps up with the video.
        ++index_;
    }
}
