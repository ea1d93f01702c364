#include "engine/audio/RhythmAnalyzer.h"

#include <aubio/aubio.h>
#include <dlfcn.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <type_traits>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#ifndef FOURLANE_AUBIO_LIBRARY
#define FOURLANE_AUBIO_LIBRARY "libaubio.so.5"
#endif

namespace engine {

namespace {

// The aubio functions the analysis calls, looked up once in the shared object. aubio pulls in
// FFmpeg and its codecs (over a hundred libraries); only an analysis maps them.
struct Aubio {
    decltype(&new_aubio_onset) newOnset = nullptr;
    decltype(&del_aubio_onset) delOnset = nullptr;
    decltype(&aubio_onset_do) onsetDo = nullptr;
    decltype(&aubio_onset_set_minioi_ms) onsetSetMinioiMs = nullptr;
    decltype(&aubio_onset_set_silence) onsetSetSilence = nullptr;
    decltype(&aubio_onset_get_last_s) onsetGetLastS = nullptr;
    decltype(&new_aubio_tempo) newTempo = nullptr;
    decltype(&del_aubio_tempo) delTempo = nullptr;
    decltype(&aubio_tempo_do) tempoDo = nullptr;
    decltype(&aubio_tempo_set_silence) tempoSetSilence = nullptr;
    decltype(&aubio_tempo_get_last_s) tempoGetLastS = nullptr;
    decltype(&aubio_tempo_get_bpm) tempoGetBpm = nullptr;
    decltype(&new_fvec) newFvec = nullptr;
    decltype(&del_fvec) delFvec = nullptr;
    std::string error;  // empty when every function was found
};

std::mutex& LibraryMutex() {
    static std::mutex m;
    return m;
}
std::string& LibraryPath() {
    static std::string path = FOURLANE_AUBIO_LIBRARY;
    return path;
}

// Opens the library at `path` once (the handle stays open for the process) and looks the
// functions up; a failure is kept too, so it is reported alike every time without retrying.
const Aubio& OpenAubio(const std::string& path) {
    std::lock_guard lock(LibraryMutex());
    static std::map<std::string, Aubio> opened;
    if (auto it = opened.find(path); it != opened.end()) return it->second;
    Aubio& a = opened[path];
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        a.error = "beat analysis needs libaubio: " + std::string(why ? why : path + ": cannot be opened");
        return a;
    }
    const auto find = [&](auto& fn, const char* name) {
        if (!a.error.empty()) return;
        dlerror();
        void* symbol = dlsym(handle, name);
        if (!symbol) {
            const char* why = dlerror();
            a.error = "beat analysis needs libaubio: " + std::string(why ? why : path + ": no " + name);
            return;
        }
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(symbol);
    };
    find(a.newOnset, "new_aubio_onset");
    find(a.delOnset, "del_aubio_onset");
    find(a.onsetDo, "aubio_onset_do");
    find(a.onsetSetMinioiMs, "aubio_onset_set_minioi_ms");
    find(a.onsetSetSilence, "aubio_onset_set_silence");
    find(a.onsetGetLastS, "aubio_onset_get_last_s");
    find(a.newTempo, "new_aubio_tempo");
    find(a.delTempo, "del_aubio_tempo");
    find(a.tempoDo, "aubio_tempo_do");
    find(a.tempoSetSilence, "aubio_tempo_set_silence");
    find(a.tempoGetLastS, "aubio_tempo_get_last_s");
    find(a.tempoGetBpm, "aubio_tempo_get_bpm");
    find(a.newFvec, "new_fvec");
    find(a.delFvec, "del_fvec");
    // A library without one of the functions stays open but unused: closing it could unload
    // what another lookup of the same path still holds.
    return a;
}

}  // namespace

std::string RhythmAnalyzer::libraryPath() {
    std::lock_guard lock(LibraryMutex());
    return LibraryPath();
}

void RhythmAnalyzer::setLibraryPath(std::string path) {
    std::lock_guard lock(LibraryMutex());
    LibraryPath() = std::move(path);
}

RhythmAnalyzer::~RhythmAnalyzer() { Stop(); }

void RhythmAnalyzer::OnDestroy() { Stop(); }

void RhythmAnalyzer::Stop() {
    if (work_) work_->cancel = true;
    if (worker_.joinable()) worker_.join();
    work_.reset();
    running_ = false;
}

std::shared_ptr<RhythmData> RhythmAnalyzer::Analyze(const std::shared_ptr<AudioClip>& clip,
                                                    float minimumOnsetGapCentiseconds) {
    Stop();
    result_ = std::make_shared<RhythmData>();
    done_ = false;
    failed_ = false;
    error_.clear();
    work_ = std::make_unique<Work>();
    if (clip && clip->data()) {
        work_->samples = clip->data();
        work_->channels = clip->channels();
        work_->frequency = clip->frequency();
    }
    work_->minimumGapMs = minimumOnsetGapCentiseconds * 10.0f;
    work_->library = libraryPath();
    running_ = true;
    worker_ = std::thread(&RhythmAnalyzer::Run, std::ref(*work_));
    return result_;
}

void RhythmAnalyzer::Update() {
    if (!running_ || !work_ || !work_->finished.load(std::memory_order_acquire)) return;
    worker_.join();
    running_ = false;
    if (!work_->error.empty()) {
        failed_ = true;
        error_ = work_->error;
        Debug::LogError("RhythmAnalyzer: " + error_);
    } else {
        *result_ = std::move(work_->found);
    }
    work_.reset();
    done_ = true;
}

void RhythmAnalyzer::Run(Work& work) {
    const auto finish = [&work](std::string error) {
        work.error = std::move(error);
        work.finished.store(true, std::memory_order_release);
    };
    if (!work.samples || work.samples->empty() || work.channels < 1) return finish("the clip has no samples");
    if (work.frequency < 1000) return finish("the clip's sample rate is too low to analyse");
    const Aubio& aubio = OpenAubio(work.library);
    if (!aubio.error.empty()) return finish(aubio.error);

    const auto rate = static_cast<uint_t>(work.frequency);
    aubio_onset_t* onset = aubio.newOnset("default", WindowSize, HopSize, rate);
    aubio_tempo_t* tempo = aubio.newTempo("default", WindowSize, HopSize, rate);
    fvec_t* in = aubio.newFvec(HopSize);
    fvec_t* onsetOut = aubio.newFvec(1);
    fvec_t* tempoOut = aubio.newFvec(2);
    if (!onset || !tempo || !in || !onsetOut || !tempoOut) {
        if (onset) aubio.delOnset(onset);
        if (tempo) aubio.delTempo(tempo);
        if (in) aubio.delFvec(in);
        if (onsetOut) aubio.delFvec(onsetOut);
        if (tempoOut) aubio.delFvec(tempoOut);
        return finish("aubio cannot analyse at " + std::to_string(work.frequency) + " Hz");
    }
    aubio.onsetSetMinioiMs(onset, work.minimumGapMs);
    // aubio reports an onset a few hops late and drops it when the frame it reports in is
    // "silent" (below -70 dB by default): a short hit followed by digital silence, as in
    // generated tracks, would vanish. The gate goes below the dither added to every sample.
    aubio.onsetSetSilence(onset, -120.0f);
    aubio.tempoSetSilence(tempo, -120.0f);

    // A dither of about -100 dB: on exact digital silence aubio's spectral detection functions
    // stall (zero energy), and the dither is far below any sound. A fixed linear congruential
    // sequence keeps the analysis repeatable.
    std::uint32_t noise = 22222u;
    const auto dither = [&noise] {
        noise = noise * 1664525u + 1013904223u;
        return (static_cast<float>(noise >> 8) / 16777216.0f - 0.5f) * 2e-5f;
    };
    const std::vector<float>& samples = *work.samples;
    const std::size_t channels = static_cast<std::size_t>(work.channels);
    const std::size_t frames = samples.size() / channels;
    for (std::size_t start = 0; start < frames && !work.cancel.load(std::memory_order_relaxed); start += HopSize) {
        for (std::size_t i = 0; i < static_cast<std::size_t>(HopSize); ++i) {
            float mono = 0;
            if (start + i < frames)
                for (std::size_t c = 0; c < channels; ++c) mono += samples[(start + i) * channels + c];
            in->data[i] = mono / static_cast<float>(channels) + dither();
        }
        aubio.onsetDo(onset, in, onsetOut);
        if (onsetOut->data[0] != 0) work.found.onsets.push_back({static_cast<float>(aubio.onsetGetLastS(onset))});
        aubio.tempoDo(tempo, in, tempoOut);
        if (tempoOut->data[0] != 0)
            work.found.beats.push_back(
                {static_cast<float>(aubio.tempoGetLastS(tempo)), static_cast<float>(aubio.tempoGetBpm(tempo))});
    }
    work.found.bpm = static_cast<float>(aubio.tempoGetBpm(tempo));
    aubio.delOnset(onset);
    aubio.delTempo(tempo);
    aubio.delFvec(in);
    aubio.delFvec(onsetOut);
    aubio.delFvec(tempoOut);
    finish(work.cancel ? "the analysis was stopped" : "");
}

}  // namespace engine
