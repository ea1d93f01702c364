#pragma once
// Small decoration components of the ball-hopping scene:
// - ChangeMaterialColor: ChangeColor gives its material one of its colours at random (bound to
//   animation or UI events);
// - sprite: a marker component that does nothing.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace Tarnwick {

class ChangeMaterialColor : public engine::Component {
public:
    std::shared_ptr<engine::Material> targetMaterial;
    std::vector<engine::Color> colors;

    // Nothing without a material or colours.
    void ChangeColor();
};

// NOLINTNEXTLINE(readability-identifier-naming): the layouts name the component so.
class sprite : public engine::Component {};

}  // namespace Tarnwick
