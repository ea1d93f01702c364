/*
 * Simulates video playback as a small state machine that Update advances once per frame step.
 * Prepare, Play and setTime mostly set flags and note the current frame; Update then counts the
 * delays, finishes preparing or seeking, and moves the position. Preparing blocks everything else,
 * and a pending seek blocks movement. Handlers may call back into the player, so the state is set
 * before each event is raised.
 */
#include "engine/render/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Prefab.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Runs while the program's static objects are set up. Each missing key keeps the component's
// current value, and the speed goes through its setter, so a prefab asking for 20 gets 10.
const bool registered = [] {
    ComponentRegistry::Register<VideoPlayer>("VideoPlayer", [](VideoPlayer& v, const nlohmann::json& j, PrefabContext&) {
        v.url = j.value("url", v.url);
        v.playOnAwake = j.value("playOnAwake", v.playOnAwake);
        v.isLooping = j.value("isLooping", v.isLooping);
        v.standIn.length = j.value("length", v.standIn.length);
        v.standIn.frameRate = j.value("frameRate", v.standIn.frameRate);
        v.setPlaybackSpeed(j.value("playbackSpeed", v.playbackSpeed()));
    });
    return true;
}();

}  // namespace

VideoPlayer::VideoPlayer() { (void)registered; }

// A copy has the same address, settings and stand-in behaviour; it is neither prepared nor
// playing, and its event lists start empty like any new component's run-time listeners.
VideoPlayer::VideoPlayer(const VideoPlayer& other)
    : Component(other),
      standIn(other.standIn),
      url(other.url),
      playOnAwake(other.playOnAwake),
      isLooping(other.isLooping),
      targetCamera(other.targetCamera),
      playbackSpeed_(other.playbackSpeed_) {}

// Repeated calls change nothing, so they do not restart the delay already running.
void VideoPlayer::Prepare() {
    if (prepared_ || preparing_) return;
    preparing_ = true;
    prepareElapsed_ = 0;
    requestFrame_ = Time::frameCount();
}

void VideoPlayer::Play() {
    if (playing_) return;
    if (!prepared_) {
        // Remembered until FinishPreparing. This also works when a plain Prepare is already under
        // way, since the second Prepare returns at once.
        playRequested_ = true;
        Prepare();
        return;
    }
    StartPlaying();
}

void VideoPlayer::Pause() {
    // Pausing during preparation lets it finish but cancels the start that would have followed.
    playRequested_ = false;
    playing_ = false;
}

void VideoPlayer::Stop() {
    playRequested_ = false;
    playing_ = false;
    prepared_ = false;
    preparing_ = false;
    seekPending_ = false;
    time_ = 0;
}

// With a length of 10, 12 becomes 10 and -1 becomes 0. A second seek before the first is reported
// restarts the wait, and the two share one seekCompleted.
void VideoPlayer::setTime(double seconds) {
    double t = std::max(0.0, seconds);
    if (standIn.length > 0) t = std::min(t, standIn.length);
    time_ = t;
    seekPending_ = true;
    seekElapsed_ = 0;
    requestFrame_ = Time::frameCount();
}

// Rounds down to the frame being shown: 0.99 s at 30 frames per second is 29.7, so frame 29.
int64_t VideoPlayer::frame() const { return static_cast<int64_t>(std::floor(time_ * standIn.frameRate)); }

void VideoPlayer::setFrame(int64_t frame) {
    if (standIn.frameRate > 0) setTime(static_cast<double>(frame) / standIn.frameRate);
}

uint64_t VideoPlayer::frameCount() const {
    if (standIn.length <= 0 || standIn.frameRate <= 0) return 0;
    return static_cast<uint64_t>(std::llround(standIn.length * standIn.frameRate));
}

void VideoPlayer::setPlaybackSpeed(float speed) { playbackSpeed_ = std::clamp(speed, 0.0f, 10.0f); }

void VideoPlayer::OnEnable() {
    if (playOnAwake) Play();
}

void VideoPlayer::OnDisable() { Stop(); }

void VideoPlayer::FinishPreparing() {
    // Cleared first, so an error handler can call Prepare again.
    preparing_ = false;
    if (url.empty() || !standIn.error.empty()) {
        playRequested_ = false;
        errorReceived.Invoke(this, url.empty() ? std::string("VideoPlayer: no url to play") : standIn.error);
        return;
    }
    prepared_ = true;
    prepareCompleted.Invoke(this);
    // The flags are tested again because a prepareCompleted handler may have stopped or paused the
    // player, or already started it with Play.
    if (playRequested_ && prepared_ && !playing_) StartPlaying();
}

void VideoPlayer::StartPlaying() {
    playRequested_ = false;
    if (standIn.length > 0 && time_ >= standIn.length) time_ = 0;  // a finished video plays again
    playing_ = true;
    startFrame_ = Time::frameCount();
    started.Invoke(this);
}

void VideoPlayer::Update() {
    const double dt = Time::unscaledDeltaTime();
    // Preparing and seeking take at least one frame step after the request, so their events
    // never fire inside the call that asked for them.
    const int frame = Time::frameCount();
    if (preparing_) {
        // A negative delay never gets past this test; a delay of 0 is met at the first step in a
        // later frame.
        if (standIn.prepareDelay >= 0 && frame != requestFrame_) {
            prepareElapsed_ += dt;
            if (prepareElapsed_ >= standIn.prepareDelay) FinishPreparing();
        }
        return;
    }
    if (!prepared_) return;
    if (seekPending_) {
        if (frame != requestFrame_) {
            seekElapsed_ += dt;
            if (seekElapsed_ >= standIn.seekDelay) {
                seekPending_ = false;
                seekCompleted.Invoke(this);
            }
        }
        // Also taken in the step that completes the seek, so the position moves again from the
        // next one.
        return;
    }
    // Like an audio source, a video moves from the frame after the one it started in.
    if (!playing_ || frame == startFrame_) return;
    time_ += dt * playbackSpeed_;
    if (standIn.length > 0 && time_ >= standIn.length) {
        if (isLooping) {
            // Keeps the overshoot: with a length of 10, 10.3 goes on from 0.3. A step spanning
            // several rounds still raises one event.
            time_ = std::fmod(time_, standIn.length);
        } else {
            // Resting exactly on the length is what StartPlaying recognises as finished.
            time_ = standIn.length;
            playing_ = false;
        }
        loopPointReached.Invoke(this);
    }
}

}  // namespace engine
