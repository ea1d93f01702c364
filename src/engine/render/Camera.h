#pragma once
// A camera. Orthographic (the default): it shows `orthographicSize` world units above and below
// its position, and as far to each side as the screen's aspect gives; it looks along +z and its
// rotation is not applied. Perspective (`orthographic` false): it looks along its rotation's
// forward (+z turned by the rotation) with a vertical field of view of `fieldOfView` degrees;
// what lies nearer than `nearClipPlane` is not shown, and the window draws its renderers by
// sorting layer and order, and within one order far to near. The window front end draws through every enabled camera by depth; a camera draws only
// the renderers whose object's layer is in its `cullingMask`.
//
// Screen points are pixels with the origin at the bottom left (touch positions); a screen
// point's z is the distance in front of the camera (along its view).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Component {
public:
    float orthographicSize = 5;
    Color backgroundColor{0.08f, 0.08f, 0.12f, 1};
    int depth = 0;
    bool orthographic = true;
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    // Layers drawn, as a bit mask of layer numbers; -1 draws every layer.
    int cullingMask = -1;

    // The first enabled camera in the loaded scenes, or null.
    static Camera* main();

    // Screen width over height.
    float aspect() const;
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
    // The ray from the camera's near plane through the screen point, along the view.
    Ray ScreenPointToRay(Vector3 screenPoint) const;
    // Whether the camera draws objects of `layer`.
    bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask & (1 << layer)) != 0; }
    // A world point in the camera's view space (x right, y up, z the distance along the view).
    Vector3 WorldToViewPoint(Vector3 worldPoint) const;
};

}  // namespace engine
