/*
 * Waking switches on at most one listed object and leaves the active state of the rest untouched.
 */
#include "modes/hopping/RadomParticles.h"

#include "engine/core/Random.h"

namespace Tarnwick {

void RadomParticles::Awake() {
    if (gos.empty()) return;
    const int pick = engine::Random::Range(0, static_cast<int>(gos.size()));
    if (engine::GameObject* chosen = gos[static_cast<std::size_t>(pick)].get()) chosen->SetActive(true);
}

}  // namespace Tarnwick
