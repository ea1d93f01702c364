/*
 * Picks the first enabled camera in search order; depth plays no part.
 */
#include "engine/Camera.h"

#include "engine/World.h"

namespace engine {

Camera* Camera::main() {
    for (auto* c : World::Get().FindObjectsOfType<Camera>())
        if (c->enabled()) return c;
    return nullptr;
}

}  // namespace engine
