#pragma once
// DNBGenerateDataController: a recording tool for the ball-hopping mode. While a song's audio
// plays it writes down the time of every beat the live analysis finds, and on finishing saves
// the list of beat times under the song's id (BinaryFileStore).
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioAnalysis.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Tarnwick {

class DNBGenerateDataController : public engine::Component {
public:
    std::string songID;
    std::string songName;
    std::string singer;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::AudioAnalysis> analyzer;
    // Beat times, seconds since the recording started.
    std::vector<float> listNotes;
    bool isPlaying = false;
    float currentTime = 0.0f;
    // The debug lines of the last spectrum: from (i, 0, 0) to (i, value i, 0).
    std::vector<std::pair<engine::Vector3, engine::Vector3>> spectrumLines;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void StartGenerateData();
    // Stops the audio and saves the beat times; a save that fails is logged and the list kept.
    void FinishGenerateData();

private:
    int beatListener_ = -1;
    int spectrumListener_ = -1;
};

}  // namespace Tarnwick
