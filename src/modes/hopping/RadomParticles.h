#pragma once
// RadomParticles: on waking, activates one object of its list, chosen at random.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Tarnwick {

class RadomParticles : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> gos;

    void Awake() override;
};

}  // namespace Tarnwick
