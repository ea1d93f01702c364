#pragma once
// SpectrumEffects: bars that dance to the music. At its start it finds the scene's audio
// analyser and listens to it: each beat is logged ("Beat!!!"), and each spectrum sets the
// i-th bar's scale to (width, h, width), h moving 20% of the way from the bar's height to
// value x height. A scene without an analyser leaves the bars as they are.
#include <vector>

#include "engine/audio/AudioAnalysis.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Tarnwick {

class SpectrumEffects : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> cubeList;
    float height = 1.0f;
    float width = 1.0f;

    void Start() override;
    void OnDestroy() override;
    // One spectrum: a value per bar (values past the last bar are ignored).
    void OnSpectrum(const std::vector<float>& spectrum);

    bool listening() const { return analyser_.get() != nullptr; }

private:
    engine::Ref<engine::AudioAnalysis> analyser_;
    int beatListener_ = 0;
    int spectrumListener_ = 0;
};

}  // namespace Tarnwick
