/*
 * Finds onsets, beats and tempo in an audio clip on a worker thread using aubio. Analyze fills a
 * Work record and starts Run on it; Run writes its findings there and sets the finished flag last.
 * Update polls that flag on the caller's side, joins the thread and moves the findings into the
 * result that Analyze already returned.
 */
#include "engine/RhythmAnalyzer.h"

#include <aubio/aubio.h>

#include <cstdint>

#include "engine/AudioClip.h"
#include "engine/Log.h"

namespace engine {

RhythmAnalyzer::~RhythmAnalyzer() { Stop(); }

void RhythmAnalyzer::OnDestroy() { Stop(); }

void RhythmAnalyzer::Stop() {
    // The worker holds a reference to the Work, so it must be told to stop and then joined before
    // the record is freed.
    if (work_) work_->cancel = true;
    if (worker_.joinable()) worker_.join();
    work_.reset();
    running_ = false;
}

std::shared_ptr<RhythmData> RhythmAnalyzer::Analyze(const std::shared_ptr<AudioClip>& clip,
                                                    float minimumOnsetGapCentiseconds) {
    Stop();
    // A new object for each analysis, so results handed out earlier keep their contents. It stays
    // empty until Update fills it, and also after a failure.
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
    // Centiseconds to milliseconds: a gap of 5 becomes 50 ms.
    work_->minimumGapMs = minimumOnsetGapCentiseconds * 10.0f;
    running_ = true;
    worker_ = std::thread(&RhythmAnalyzer::Run, std::ref(*work_));
    return result_;
}

void RhythmAnalyzer::Update() {
    // The acquire pairs with the release store in Run, so once finished reads true, the findings
    // and error are fully visible here.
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
        // Has to be the worker's last use of the record, as Update may free it after joining.
        work.finished.store(true, std::memory_order_release);
    };
    if (!work.samples || work.samples->empty() || work.channels < 1) return finish("the clip has no samples");
    if (work.frequency < 1000) return finish("the clip's sample rate is too low to analyse");

    const auto rate = static_cast<uint_t>(work.frequency);
    aubio_onset_t* onset = new_aubio_onset("default", WindowSize, HopSize, rate);
    aubio_tempo_t* tempo = new_aubio_tempo("default", WindowSize, HopSize, rate);
    fvec_t* in = new_fvec(HopSize);
    fvec_t* onsetOut = new_fvec(1);
    fvec_t* tempoOut = new_fvec(2);
    if (!onset || !tempo || !in || !onsetOut || !tempoOut) {
        if (onset) del_aubio_onset(onset);
        if (tempo) del_aubio_tempo(tempo);
        if (in) del_fvec(in);
        if (onsetOut) del_fvec(onsetOut);
        if (tempoOut) del_fvec(tempoOut);
        return finish("aubio cannot analyse at " + std::to_string(work.frequency) + " Hz");
    }
    aubio_onset_set_minioi_ms(onset, work.minimumGapMs);
    // aubio reports an onset a few hops late and drops it when the frame it reports in is
    // "silent" (below -70 dB by default): a short hit followed by digital silence, as in
    // generated tracks, would vanish. The gate goes below the dither added to every sample.
    aubio_onset_set_silence(onset, -120.0f);
    aubio_tempo_set_silence(tempo, -120.0f);

    // A dither of about -100 dB: on exact digital silence aubio's spectral detection functions
    // stall (zero energy), and the dither is far below any sound. A fixed linear congruential
    // sequence keeps the analysis repeatable.
    std::uint32_t noise = 22222u;
    const auto dither = [&noise] {
        // Unsigned overflow wraps by definition, so the sequence is the same on every run.
        noise = noise * 1664525u + 1013904223u;
        // The shift leaves 24 bits, so the division gives a value from 0 up to 1, and the result
        // lies between -0.00001 and 0.00001.
        return (static_cast<float>(noise >> 8) / 16777216.0f - 0.5f) * 2e-5f;
    };
    const std::vector<float>& samples = *work.samples;
    const std::size_t channels = static_cast<std::size_t>(work.channels);
    const std::size_t frames = samples.size() / channels;
    // The cancel flag is read once per hop, so Stop waits for the current hop to finish before the
    // thread can end.
    for (std::size_t start = 0; start < frames && !work.cancel.load(std::memory_order_relaxed); start += HopSize) {
        for (std::size_t i = 0; i < static_cast<std::size_t>(HopSize); ++i) {
            float mono = 0;
            // The last hop may run past the end of the clip; the frames beyond it count as silence
            // so that aubio still gets a full buffer.
            if (start + i < frames)
                for (std::size_t c = 0; c < channels; ++c) mono += samples[(start + i) * channels + c];
            // Averages the interleaved channels to mono: in stereo, frame 10 is the mean of
            // samples 20 and 21.
            in->data[i] = mono / static_cast<float>(channels) + dither();
        }
        aubio_onset_do(onset, in, onsetOut);
        if (onsetOut->data[0] != 0) work.found.onsets.push_back({static_cast<float>(aubio_onset_get_last_s(onset))});
        aubio_tempo_do(tempo, in, tempoOut);
        if (tempoOut->data[0] != 0)
            work.found.beats.push_back(
                {static_cast<float>(aubio_tempo_get_last_s(tempo)), static_cast<float>(aubio_tempo_get_bpm(tempo))});
    }
    work.found.bpm = static_cast<float>(aubio_tempo_get_bpm(tempo));
    del_aubio_onset(onset);
    del_aubio_tempo(tempo);
    del_fvec(in);
    del_fvec(onsetOut);
    del_fvec(tempoOut);
    finish(work.cancel ? "the analysis was stopped" : "");
}

}  // namespace engine
