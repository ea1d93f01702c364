/*
 * Sets a material's colour to a randomly picked entry of the colour list when an outside event
 * asks for it.
 */
#include "modes/hopping/ChangeMaterialColor.h"

#include "engine/core/Random.h"

namespace Tarnwick {

void ChangeMaterialColor::ChangeColor() {
    engine::Material* material = targetMaterial.get();
    if (!material || colors.empty()) return;
    material->setColor(colors[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(colors.size())))]);
}

}  // namespace Tarnwick
