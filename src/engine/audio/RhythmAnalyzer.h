#pragma once
// RhythmAnalyzer: onset detection and beat tracking of a clip with aubio, in the background.
// Analyze copies nothing but a reference to the clip's immutable samples, starts a worker
// thread and returns the result record at once, empty; the worker runs aubio's "default"
// onset detector and beat tracker (1024-sample windows, 512-sample hops) over the clip mixed
// to mono, with a dither of about -100 dB and the silence gate below it (aubio would drop hits
// that are followed by exact digital silence). The component's Update takes the worker's finished lists on the main thread and
// only then reports isDone() (and fills the record), so game code never sees a list that is
// still being written.
//
// The real number of Analyze is the shortest gap between two onsets, in hundredths of a second
// (the converter passes 5.0: onsets closer than 50 ms count as one).
//
// aubio is opened (dlopen) by the first analysis, from the shared object the build found, so no
// other run maps it and the FFmpeg tree it pulls in. When it cannot be opened the analysis
// fails with "beat analysis needs libaubio: <the loader's reason>".
//
// A clip without samples, aubio missing, or aubio refusing the clip's rate, is a failure: isDone() turns true
// with failed() set and the reason in error(), and the reason goes to the engine log.
// Destroying the component stops the worker and joins it.
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;

struct RhythmOnset {
    float time = 0;  // seconds from the start of the clip
};

struct RhythmBeat {
    float time = 0;  // seconds
    float bpm = 0;   // the tracker's tempo estimate at that beat
};

// What an analysis found; filled on the main thread once the analysis is done.
struct RhythmData {
    std::vector<RhythmOnset> onsets;
    std::vector<RhythmBeat> beats;
    // The tracker's tempo estimate at the end of the clip; 0 when it found none.
    float bpm = 0;
};

class RhythmAnalyzer : public Component {
public:
    static constexpr int WindowSize = 1024;
    static constexpr int HopSize = 512;

    ~RhythmAnalyzer() override;

    // Starts analysing the clip (an analysis still running is stopped first).
    std::shared_ptr<RhythmData> Analyze(const std::shared_ptr<AudioClip>& clip, float minimumOnsetGapCentiseconds);

    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }
    std::shared_ptr<RhythmData> result() const { return result_; }

    // The shared object the analyses open (the build's libaubio by default). Tests point it at
    // a missing file to see the failure; an analysis already running keeps the one it took.
    static std::string libraryPath();
    static void setLibraryPath(std::string path);

    void Update() override;
    void OnDestroy() override;

private:
    void Stop();

    // --- shared with the worker ---
    // Written by the worker before it sets workerFinished_ (release); read by the main thread
    // after it sees the flag (acquire). Nothing else touches them while the worker runs.
    struct Work {
        std::shared_ptr<const std::vector<float>> samples;
        int channels = 1;
        int frequency = 44100;
        float minimumGapMs = 50;
        std::string library;
        RhythmData found;
        std::string error;
        std::atomic<bool> finished{false};
        std::atomic<bool> cancel{false};
    };
    static void Run(Work& work);

    std::unique_ptr<Work> work_;
    std::thread worker_;

    // --- main thread only ---
    bool running_ = false;
    bool done_ = false;
    bool failed_ = false;
    std::string error_;
    std::shared_ptr<RhythmData> result_;
};

}  // namespace engine
