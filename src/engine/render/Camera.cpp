/*
 * Converts between world positions and screen pixels and picks the main camera. Both directions
 * pass through a range of -1 to 1 across each screen axis, which the field of view or the
 * orthographic size then scales. ScreenPointToRay builds on ScreenToWorldPoint, and the
 * perspective half of WorldToScreenPoint on WorldToViewPoint. Apart from the answer kept by main,
 * everything is computed at each call from the transform, the public fields and the current screen
 * size.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/platform/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

Camera* Camera::main() {
    // The search's answer stands while no object or component has been created or destroyed,
    // no object has become active or inactive and no component enabled or disabled.
    static Camera* found = nullptr;
    // The world's two counters as they stood at the last search; a null answer is kept under them
    // just like a found camera.
    static std::uint64_t structure = 0, activity = 0;
    // Makes the first call search even when both counters still read 0.
    static bool known = false;
    const World& world = World::Get();
    if (!known || structure != world.structureChanges() || activity != world.activityChanges()) {
        found = world.FindObjectOfType<Camera>([](const Camera& c) { return c.enabled(); });
        structure = world.structureChanges();
        activity = world.activityChanges();
        known = true;
    }
    return found;
}

float Camera::aspect() const {
    return Screen::height() > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()) : 1.0f;
}

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
}

Vector3 Camera::WorldToViewPoint(Vector3 worldPoint) const {
    const Vector3 c = transform()->position();
    if (orthographic) return worldPoint - c;
    return transform()->rotation().Inverse() * (worldPoint - c);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const {
    const Vector3 c = transform()->position();
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // Without a screen area the divisions below have no result, so the camera's own position is
    // returned.
    if (w <= 0 || h <= 0) return c;
    if (!orthographic) {
        const float t = std::tan(fieldOfView * 0.5f * kDegToRad);
        const float nx = screenPoint.x / w * 2 - 1, ny = screenPoint.y / h * 2 - 1;
        // With a 90 degree field of view t is 1: on a 200 by 100 screen the pixel (200, 50) at z
        // 10 gives nx 1, ny 0 and the view point (20, 0, 10).
        const Vector3 view{nx * t * aspect() * screenPoint.z, ny * t * screenPoint.z, screenPoint.z};
        return c + transform()->rotation() * view;
    }
    const float halfH = orthographicSize, halfW = orthographicSize * aspect();
    return {c.x + (screenPoint.x / w * 2 - 1) * halfW, c.y + (screenPoint.y / h * 2 - 1) * halfH, c.z + screenPoint.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
    const Vector3 c = transform()->position();
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (!orthographic) {
        const Vector3 v = WorldToViewPoint(worldPoint);
        const float t = std::tan(fieldOfView * 0.5f * kDegToRad);
        // No division is possible at the camera's own depth; the screen's centre is returned, with
        // z still telling the depth.
        if (std::fabs(v.z) < 1e-6f || t <= 0) return {w / 2, h / 2, v.z};
        const float nx = v.x / (v.z * t * aspect()), ny = v.y / (v.z * t);
        return {(nx + 1) / 2 * w, (ny + 1) / 2 * h, v.z};
    }
    const float halfH = orthographicSize, halfW = orthographicSize * aspect();
    if (halfH <= 0 || halfW <= 0) return {};
    return {((worldPoint.x - c.x) / halfW + 1) / 2 * w, ((worldPoint.y - c.y) / halfH + 1) / 2 * h, worldPoint.z - c.z};
}

Ray Camera::ScreenPointToRay(Vector3 screenPoint) const {
    if (!orthographic) {
        const Vector3 c = transform()->position();
        const Vector3 far = ScreenToWorldPoint({screenPoint.x, screenPoint.y, 1});
        const Vector3 d = far - c;
        const float length = d.magnitude();
        const Vector3 direction = length > 0 ? d / length : transform()->rotation() * Vector3{0, 0, 1};
        return {c + direction * nearClipPlane, direction};
    }
    Vector3 origin = ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    return {origin, {0, 0, 1}};
}

}  // namespace engine
