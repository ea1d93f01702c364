#pragma once
// An orthographic camera: it shows `orthographicSize` world units above and below its
// position, and as far to each side as the screen's aspect gives. The window front end
// draws through the first enabled camera.
//
// Screen points are pixels with the origin at the bottom left (touch positions); a screen
// point's z is the distance in front of the camera. The camera looks along +z and is not
// rotated (rotation is not applied to these conversions).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Component {
public:
    float orthographicSize = 5;
    Color backgroundColor{0.08f, 0.08f, 0.12f, 1};
    int depth = 0;

    // The first enabled camera in the loaded scenes, or null.
    static Camera* main();

    // Screen width over height.
    float aspect() const;
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
    // The ray from the camera's near plane through the screen point, along the view.
    Ray ScreenPointToRay(Vector3 screenPoint) const;
};

}  // namespace engine
