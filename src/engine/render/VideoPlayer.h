#pragma once
// A video player component with the host's interface: an address, prepare / play / pause /
// stop, a play position and length in seconds and frames, a playback speed, and the host's
// events (prepared, started, end reached, seek completed, error). Every event comes from the
// player's frame step, never from inside the call that caused it, as the host's do.
//
// Nothing here decodes pictures: the player is a stand-in whose behaviour is set through
// `standIn` (how long preparing takes or that it never finishes, an error to report instead,
// the video's length and frame rate, how long a seek takes). Its position moves with the
// unscaled game clock times the playback speed, so headless it is exact to the frame.
//
// Preparing:  Prepare starts it; Play on an unprepared player prepares first and starts once
//             prepared. An empty address, or a stand-in error, ends preparing with errorReceived.
// Position:   setTime / setFrame seek: clamped to the video, applied at once, and reported by
//             seekCompleted after `standIn.seekDelay` (a seek before the video is prepared is
//             reported once it is). The position does not move while a seek is pending.
// The end:    reaching `length` raises loopPointReached; a looping video starts over,
//             otherwise it stops there (isPlaying false). A video of unknown length (0) runs on.
// Stop rewinds to 0 and unprepares; disabling the component or its object stops the video.
#include <cstdint>
#include <string>

#include "engine/render/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"

namespace engine {

class VideoPlayer : public Component {
public:
    // What the stand-in does in place of a decoder.
    struct StandIn {
        float prepareDelay = 0;  // seconds until prepared (unscaled); negative: never prepares
        std::string error;       // when set, preparing ends with this error instead
        double length = 0;       // seconds; 0 = unknown
        double frameRate = 30;
        float seekDelay = 0;  // seconds until seekCompleted; 0 = the next frame step
    };
    StandIn standIn;

    std::string url;
    bool playOnAwake = true;
    bool isLooping = false;
    // The camera the picture is drawn behind (none: drawn on the player's own renderer).
    Ref<Camera> targetCamera;

    Event<VideoPlayer*> prepareCompleted;
    Event<VideoPlayer*> started;
    Event<VideoPlayer*> loopPointReached;
    Event<VideoPlayer*> seekCompleted;
    Event<VideoPlayer*, const std::string&> errorReceived;

    VideoPlayer();
    VideoPlayer(const VideoPlayer& other);

    void Prepare();
    void Play();
    void Pause();
    void Stop();

    bool isPrepared() const { return prepared_; }
    bool isPreparing() const { return preparing_; }
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return prepared_ && !playing_; }

    double time() const { return time_; }
    void setTime(double seconds);
    int64_t frame() const;
    void setFrame(int64_t frame);
    // Frames of the video (length x frame rate, rounded); 0 while the length is unknown.
    uint64_t frameCount() const;
    double frameRate() const { return standIn.frameRate; }
    double length() const { return standIn.length; }

    float playbackSpeed() const { return playbackSpeed_; }
    void setPlaybackSpeed(float speed);  // 0..10
    bool canSetPlaybackSpeed() const { return true; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void FinishPreparing();
    void StartPlaying();

    bool prepared_ = false;
    bool preparing_ = false;
    double prepareElapsed_ = 0;
    bool playRequested_ = false;
    bool playing_ = false;
    double time_ = 0;
    float playbackSpeed_ = 1;
    bool seekPending_ = false;
    double seekElapsed_ = 0;
    int requestFrame_ = -1;  // frame of the last prepare or seek request
    int startFrame_ = -1;    // frame playing last started in
};

}  // namespace engine
