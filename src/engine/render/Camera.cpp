#include "engine/render/Camera.h"

#include "engine/platform/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

Camera* Camera::main() {
    return World::Get().FindObjectOfType<Camera>([](const Camera& c) { return c.enabled(); });
}

float Camera::aspect() const {
    return Screen::height() > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()) : 1.0f;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const {
    const Vector3 c = transform()->position();
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (w <= 0 || h <= 0) return c;
    const float halfH = orthographicSize, halfW = orthographicSize * aspect();
    return {c.x + (screenPoint.x / w * 2 - 1) * halfW, c.y + (screenPoint.y / h * 2 - 1) * halfH, c.z + screenPoint.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
    const Vector3 c = transform()->position();
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const float halfH = orthographicSize, halfW = orthographicSize * aspect();
    if (halfH <= 0 || halfW <= 0) return {};
    return {((worldPoint.x - c.x) / halfW + 1) / 2 * w, ((worldPoint.y - c.y) / halfH + 1) / 2 * h, worldPoint.z - c.z};
}

Ray Camera::ScreenPointToRay(Vector3 screenPoint) const {
    Vector3 origin = ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    return {origin, {0, 0, 1}};
}

}  // namespace engine
