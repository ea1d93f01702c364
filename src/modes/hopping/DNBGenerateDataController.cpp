/*
 * Records a song's beat times from a live audio analysis. Start subscribes to the analyser, Update
 * runs the clock while a recording is on, and the beat listener copies that clock into the note
 * list, which is saved at the end. The spectrum listener separately keeps lines for the latest
 * spectrum.
 */
#include "modes/hopping/DNBGenerateDataController.h"

#include <exception>

#include "engine/core/Time.h"
#include "frame/core/GameLog.h"
#include "frame/stores/BinaryFileStore.h"

namespace Tarnwick {

void DNBGenerateDataController::Start() {
    engine::AudioAnalysis* analysis = analyzer.get();
    if (!analysis) return;
    // The listeners hold a checked reference instead of a raw pointer, so a call after this
    // component is gone does nothing.
    engine::Ref<DNBGenerateDataController> self(this);
    beatListener_ = analysis->onBeat.AddListener([self](float) {
        DNBGenerateDataController* recorder = self.get();
        if (!recorder) return;
        GameLog::Log("Beat!!! --- currentTime :: ", recorder->currentTime);
        recorder->listNotes.push_back(recorder->currentTime);
    });
    spectrumListener_ = analysis->onSpectrum.AddListener([self](const std::vector<float>& values) {
        DNBGenerateDataController* recorder = self.get();
        if (!recorder) return;
        recorder->spectrumLines.clear();
        for (std::size_t i = 0; i < values.size(); ++i) {
            const float x = static_cast<float>(i);
            recorder->spectrumLines.push_back({{x, 0, 0}, {x, values[i], 0}});
        }
    });
}

void DNBGenerateDataController::OnDestroy() {
    if (engine::AudioAnalysis* analysis = analyzer.get()) {
        analysis->onBeat.RemoveListener(beatListener_);
        analysis->onSpectrum.RemoveListener(spectrumListener_);
    }
}

void DNBGenerateDataController::Update() {
    // The clock sums frame times and doesn't read the audio position, so a beat's time is only as
    // fine as a frame.
    if (isPlaying) currentTime += engine::Time::deltaTime();
}

void DNBGenerateDataController::StartGenerateData() {
    GameLog::Log("StartGenerateData :: songID :: ", songID, " -- songName :: ", songName, " -- singer :: ", singer);
    if (engine::AudioSource* audio = audioSource.get()) audio->Play();
    isPlaying = true;
    currentTime = 0.0f;
    // Beats heard before the recording began are dropped here.
    listNotes.clear();
}

void DNBGenerateDataController::FinishGenerateData() {
    GameLog::Log("FinishGenerateData");
    if (engine::AudioSource* audio = audioSource.get()) audio->Stop();
    GameLog::Log("numNote :: ", listNotes.size());
    try {
        BinaryFileStore::Instance().Save(listNotes, songID);
    } catch (const std::exception& e) {
        GameLog::LogError("DNBGenerateDataController: the beats of '", songID, "' were not saved: ", e.what());
    }
    // Also reached when the save throws a standard exception, so the clock stops either way.
    isPlaying = false;
}

}  // namespace Tarnwick
