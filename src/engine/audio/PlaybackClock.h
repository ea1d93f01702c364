#pragma once
// PlaybackClock: the one place that says where the music is, in double seconds.
//
// Two lines meet here:
//   - the device line: which output frame is being heard at a moment of the game clock
//     (Time's unscaled seconds, the clock input events are stamped on). A real device
//     records, at each callback, the total frames handed over and the game-clock moment of
//     the callback; the clock fits "moment of frame 0" over the recent callbacks (a mean,
//     so a callback that runs 3 ms late or early moves the estimate by a fraction of that)
//     and interpolates between them. The output latency (the buffer plus what the device
//     reports; a device that reports nothing counts as its buffer alone) is subtracted
//     here. The null device records every sync exactly, so headless the heard frame is the
//     mixed frame and nothing is interpolated.
//   - the song line: a snapshot of the music source taken from the mixer (its position at
//     the last mixed frame, its speed, whether it runs). While it runs, the song time at a
//     heard frame A is position - (mixed frame - A) * seconds per frame; before the source
//     started this is negative, and it stays negative (judging decides what that means).
// The user's note delay for the current output ("timeNoteDelay" + output name, set by the
// game) is subtracted from every song time here, and nowhere else.
//
// Threads: RecordCallback runs on the audio thread; everything else on the main thread.
// The record window is behind a small mutex of its own (uncontended: one callback per
// about 21 ms), so SongTimeAt stays well under 100 ns.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

namespace engine {

class AudioSource;
class Mixer;

class PlaybackClock {
public:
    static PlaybackClock& Get() {
        static PlaybackClock clock;
        return clock;
    }

    // Where a source stands, read from the mixer in one lock.
    struct SourceSnapshot {
        double position = 0;         // clip seconds at `mixedFrame`
        int64_t mixedFrame = 0;      // device frames mixed when the position was read
        double secondsPerFrame = 0;  // clip seconds per device frame (pitch / device rate)
        bool running = false;        // playing, not paused, not held
        int64_t startFrame = -1;     // device frame of a scheduled start still ahead, else -1
    };

    // --- the device (called when a device opens, and by its callback) ---
    // A device opened: its rate, its buffer and the latency it reports beyond the buffer
    // (frames; 0 when it reports none). Forgets the callbacks of any earlier device.
    void ConfigureDevice(int sampleRate, int bufferFrames, int reportedLatencyFrames);
    // Audio thread: `framesHanded` frames in total have been handed to the device, the last
    // of them at the game-clock moment `gameClockSeconds`.
    void RecordCallback(int64_t framesHanded, double gameClockSeconds);
    // The null device: the frames mixed by now are the frames heard now.
    void RecordExact(int64_t framesMixed, double gameClockSeconds);
    // The same while no device thread exists (the mixer's device mixes on the main thread, and
    // this is the main thread): nothing else records meanwhile, so the lock is not taken.
    void RecordExactWithoutDeviceThread(int64_t framesMixed, double gameClockSeconds);
    // Counts the changes to the device records above (a device configured, a record made),
    // so the null device can tell that its last record still stands without taking the lock.
    std::uint64_t recordChanges() const { return recordChanges_.load(std::memory_order_acquire); }
    // Seconds between a frame being handed over and being heard.
    double outputLatency() const;

    // --- the player's note delay for the current output ---
    void SetNoteDelay(const std::string& outputName, double seconds);
    double noteDelay() const { return noteDelay_; }
    const std::string& outputName() const { return outputName_; }

    // --- reading the music ---
    // The device frame heard at a game-clock moment (fractional).
    double HeardFrameAt(double gameClockSeconds) const;
    // Takes a new snapshot of the music source and answers its song time now (the game
    // clock of this frame). While the source runs steadily the answer never decreases.
    double SongTime(const AudioSource& music);
    // The last snapshot's song time at the game-clock moment `now`, kept from going back
    // while the song line stays the same. SongTime calls it with this frame's clock.
    double SongTimeNow(double now);
    // The song time of the last snapshot's music at a game-clock moment, for instance the
    // moment of a touch. Cheap: no lock of the mixer.
    double SongTimeAt(double gameClockSeconds) const;
    // A music clock that is not an audio source (a video): only the note delay applies.
    double SongTimeOfOtherClock(double seconds) const { return seconds - noteDelay_; }
    // Sets the song line directly (tests, benchmarks, and SongTime itself).
    void SetSong(const SourceSnapshot& snapshot);

    // Back to no device records, no note delay, no song.
    void Reset();

private:
    PlaybackClock() = default;
    double SongTimeAtFrame(double heardFrame) const;
    // The exact record's writes; the caller holds the mutex or no device thread exists.
    void WriteExact(int64_t framesMixed, double gameClockSeconds);
    // The same source at the same moment, with nothing mixed, changed or recorded since.
    [[gnu::always_inline]] inline bool LastAnswerStands(const AudioSource& music, double now) const;
    // SongTime past its check of the last answer: syncs the mixer and reads the source anew.
    [[gnu::noinline]] double ReadSongTime(const AudioSource& music, double now);

    // Guarded by mutex_ (written on the audio thread).
    static constexpr int kWindow = 64;  // about 1.3 s of 1024-frame callbacks at 48 kHz
    mutable std::mutex mutex_;
    double zeros_[kWindow] = {};  // estimates of the game-clock moment of device frame 0
    int zeroCount_ = 0, zeroNext_ = 0;
    double zeroSum_ = 0;
    int64_t lastHanded_ = -1;
    bool exact_ = false;
    double exactMoment_ = 0;
    int sampleRate_ = 48000;
    int bufferFrames_ = 0;
    int reportedLatencyFrames_ = 0;
    std::atomic<std::uint64_t> recordChanges_{0};
    // Main thread: the exact record this thread made last and the record count it left. While
    // the count still stands the records are that one, and the heard frame is read from this
    // copy without the lock.
    struct OwnRecord {
        bool valid = false;
        std::uint64_t changes = 0;
        int64_t frames = 0;
        double moment = 0;
        int sampleRate = 0;
    } own_;

    // Main thread only.
    SourceSnapshot song_{};
    double lastHeard_ = 0;   // the guard that keeps "now" from going back
    double songOrigin_ = 0;  // song seconds at device frame 0 of the running line
    double noteDelay_ = 0;
    std::string outputName_;
    // SongTime's last answer and what it was read at: the same source at the same moment,
    // with nothing mixed, changed or recorded since, answers the same (the game reads the
    // music's time several times a frame). Any other change of the song line forgets it.
    struct LastAnswer {
        bool valid = false;
        const AudioSource* source = nullptr;
        const Mixer* mixer = nullptr;
        double now = 0;
        std::uint64_t mixerClock = 0, mixerState = 0, records = 0;
        double songTime = 0;
    } last_;
};

}  // namespace engine
