#pragma once
// An orthographic camera: it shows `orthographicSize` world units above and below its
// position. The window front end draws through the first enabled camera.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Camera : public Component {
public:
    float orthographicSize = 5;
    Color backgroundColor{0.08f, 0.08f, 0.12f, 1};
    int depth = 0;

    // The first enabled camera in the loaded scenes, or null.
    static Camera* main();
};

}  // namespace engine
