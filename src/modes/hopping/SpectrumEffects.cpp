/*
 * Scales a row of bars by the music's spectrum, fed by listeners on the scene's analyser. Start
 * adds the two listeners and OnDestroy removes them by the saved numbers.
 */
#include "modes/hopping/SpectrumEffects.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Tarnwick {

void SpectrumEffects::Start() {
    engine::AudioAnalysis* analyser = engine::FindObjectOfType<engine::AudioAnalysis>();
    if (!analyser) return;
    analyser_ = analyser;
    beatListener_ = analyser->onBeat.AddListener([](float) { engine::Debug::Log("Beat!!!"); });
    // The listener holds a Ref and checks it on each call, so a spectrum arriving after this
    // component is gone does nothing.
    engine::Ref<SpectrumEffects> self(this);
    spectrumListener_ = analyser->onSpectrum.AddListener([self](const std::vector<float>& values) {
        if (SpectrumEffects* effects = self.get()) effects->OnSpectrum(values);
    });
}

void SpectrumEffects::OnDestroy() {
    if (engine::AudioAnalysis* analyser = analyser_.get()) {
        analyser->onBeat.RemoveListener(beatListener_);
        analyser->onSpectrum.RemoveListener(spectrumListener_);
    }
    analyser_ = nullptr;
}

void SpectrumEffects::OnSpectrum(const std::vector<float>& spectrum) {
    const std::size_t n = std::min(spectrum.size(), cubeList.size());
    for (std::size_t i = 0; i < n; ++i) {
        engine::GameObject* cube = cubeList[i].get();
        if (!cube) continue;
        engine::Transform* t = cube->transform();
        const float y = t->localScale().y;
        // With height 10, value 0.5 and y 1, the bar goes to 1 + (5 - 1) * 0.2 = 1.8, then to
        // 2.44.
        t->setLocalScale({width, y + (spectrum[i] * height - y) * 0.2f, width});
    }
}

}  // namespace Tarnwick
