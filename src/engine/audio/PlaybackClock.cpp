#include "engine/audio/PlaybackClock.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// A callback this far from the fitted line is not jitter: the device stalled or restarted,
// and the fit starts again from it.
constexpr double kRefitSeconds = 0.020;
}  // namespace

void PlaybackClock::ConfigureDevice(int sampleRate, int bufferFrames, int reportedLatencyFrames) {
    std::lock_guard lock(mutex_);
    recordChanges_.fetch_add(1, std::memory_order_acq_rel);
    sampleRate_ = sampleRate > 0 ? sampleRate : 48000;
    bufferFrames_ = std::max(0, bufferFrames);
    reportedLatencyFrames_ = std::max(0, reportedLatencyFrames);
    zeroCount_ = zeroNext_ = 0;
    zeroSum_ = 0;
    lastHanded_ = -1;
    exact_ = false;
}

void PlaybackClock::RecordCallback(int64_t framesHanded, double gameClockSeconds) {
    std::lock_guard lock(mutex_);
    recordChanges_.fetch_add(1, std::memory_order_acq_rel);
    const double zero = gameClockSeconds - static_cast<double>(framesHanded) / sampleRate_;
    if (exact_ || (zeroCount_ > 0 && std::abs(zero - zeroSum_ / zeroCount_) > kRefitSeconds)) {
        zeroCount_ = zeroNext_ = 0;
        zeroSum_ = 0;
    }
    exact_ = false;
    if (zeroCount_ == kWindow) zeroSum_ -= zeros_[zeroNext_];
    else ++zeroCount_;
    zeros_[zeroNext_] = zero;
    zeroSum_ += zero;
    zeroNext_ = (zeroNext_ + 1) % kWindow;
    lastHanded_ = framesHanded;
}

void PlaybackClock::RecordExact(int64_t framesMixed, double gameClockSeconds) {
    std::lock_guard lock(mutex_);
    WriteExact(framesMixed, gameClockSeconds);
}

void PlaybackClock::RecordExactWithoutDeviceThread(int64_t framesMixed, double gameClockSeconds) {
    WriteExact(framesMixed, gameClockSeconds);
}

void PlaybackClock::WriteExact(int64_t framesMixed, double gameClockSeconds) {
    const std::uint64_t changes = recordChanges_.fetch_add(1, std::memory_order_acq_rel) + 1;
    exact_ = true;
    exactMoment_ = gameClockSeconds;
    lastHanded_ = framesMixed;
    zeroCount_ = zeroNext_ = 0;
    zeroSum_ = 0;
    own_ = {framesMixed >= 0, changes, framesMixed, gameClockSeconds, sampleRate_};
}

double PlaybackClock::outputLatency() const {
    std::lock_guard lock(mutex_);
    return static_cast<double>(bufferFrames_ + reportedLatencyFrames_) / sampleRate_;
}

void PlaybackClock::SetNoteDelay(const std::string& outputName, double seconds) {
    last_.valid = false;
    outputName_ = outputName;
    noteDelay_ = std::isfinite(seconds) ? seconds : 0.0;
}

double PlaybackClock::HeardFrameAt(double gameClockSeconds) const {
    if (own_.valid && recordChanges() == own_.changes) {
        // The exact record below, from this thread's own copy.
        const double handed = static_cast<double>(own_.frames);
        const double heard = handed + (gameClockSeconds - own_.moment) * own_.sampleRate;
        return std::min(heard, handed);
    }
    std::lock_guard lock(mutex_);
    // Without any record the mixed frames are taken as heard (a device pulled by hand).
    if (lastHanded_ < 0) return static_cast<double>(song_.mixedFrame);
    const double handed = static_cast<double>(lastHanded_);
    double heard;
    if (exact_) {
        heard = handed + (gameClockSeconds - exactMoment_) * sampleRate_;
    } else {
        const double zero = zeroSum_ / zeroCount_;
        heard = (gameClockSeconds - zero) * sampleRate_ - (bufferFrames_ + reportedLatencyFrames_);
    }
    // Nothing is heard that was not handed over yet (a stalled device does not run on).
    return std::min(heard, handed);
}

double PlaybackClock::SongTimeAtFrame(double heardFrame) const {
    if (!song_.running) return song_.position - noteDelay_;
    // Counted from the snapshot's own frame, so a heard frame equal to it gives the mixed
    // position exactly (headless).
    const double from = static_cast<double>(song_.startFrame >= 0 ? song_.startFrame : song_.mixedFrame);
    return song_.position + (heardFrame - from) * song_.secondsPerFrame - noteDelay_;
}

void PlaybackClock::SetSong(const SourceSnapshot& snapshot) {
    last_.valid = false;
    const int64_t from = snapshot.startFrame >= 0 ? snapshot.startFrame : snapshot.mixedFrame;
    const double origin = snapshot.position - static_cast<double>(from) * snapshot.secondsPerFrame;
    // A new line (play, pause, seek, speed change) may move the heard position anywhere;
    // the same line only forwards.
    const bool sameLine = snapshot.running && song_.running && snapshot.secondsPerFrame == song_.secondsPerFrame &&
                          std::abs(origin - songOrigin_) < 1e-9;
    if (!sameLine) lastHeard_ = -1e300;
    song_ = snapshot;
    songOrigin_ = origin;
}

bool PlaybackClock::LastAnswerStands(const AudioSource& music, double now) const {
    // A valid answer was read through the mixer it keeps, so no lookup of the mixer here.
    return last_.valid && last_.source == &music && last_.now == now &&
           last_.mixerClock == last_.mixer->clockChanges() && last_.mixerState == last_.mixer->stateChanges() &&
           last_.records == recordChanges();
}

double PlaybackClock::SongTime(const AudioSource& music) {
    const double now = Time::state().unscaledTime;
    // At the moment of the last answer with nothing changed since, a sync would change nothing
    // either (the null device synced at this moment and its record stands; other devices mix
    // on their own thread, which changes the counts).
    if (LastAnswerStands(music, now)) return last_.songTime;
    return ReadSongTime(music, now);
}


double PlaybackClock::ReadSongTime(const AudioSource& music, double now) {
    Mixer& mixer = Mixer::Get();
    // Caught up first, so that the counts kept are those the snapshot is taken at (a device
    // thread mixing meanwhile only makes the next read take a new one).
    mixer.Sync();
    const std::uint64_t mixerClock = mixer.clockChanges(), mixerState = mixer.stateChanges();
    const std::uint64_t records = recordChanges();
    if (LastAnswerStands(music, now)) return last_.songTime;
    SetSong(music.playbackSnapshot());
    const double songTime = SongTimeNow(now);
    last_ = {true, &music, &mixer, now, mixerClock, mixerState, records, songTime};
    return songTime;
}

double PlaybackClock::SongTimeNow(double now) {
    last_.valid = false;
    const double heard = std::max(lastHeard_, HeardFrameAt(now));
    lastHeard_ = heard;
    return SongTimeAtFrame(heard);
}

double PlaybackClock::SongTimeAt(double gameClockSeconds) const { return SongTimeAtFrame(HeardFrameAt(gameClockSeconds)); }

void PlaybackClock::Reset() {
    last_ = {};
    ConfigureDevice(48000, 0, 0);
    song_ = {};
    lastHeard_ = 0;
    songOrigin_ = 0;
    noteDelay_ = 0;
    outputName_.clear();
}

}  // namespace engine
