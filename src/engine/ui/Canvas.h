#pragma once
// A canvas: the root of a tree of UI objects drawn and hit-tested together. A root canvas in
// screen space covers the whole screen (`engine::Screen`), divided by its scale factor, which a
// canvas scaler sets. Canvases are drawn and hit-tested in order of their sorting order (higher
// on top). A canvas inside another canvas shares its parent's order unless it overrides sorting.
#include <vector>

#include "engine/render/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentLookup.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // Higher orders draw above lower ones and get touches first.
    int sortingOrder = 0;
    // A nested canvas with this set sorts by its own order instead of its parent canvas's.
    bool overrideSorting = false;
    // Screen pixels per canvas unit: a root screen-space canvas is the screen size divided by
    // this many units big. A canvas scaler writes it; 1 means one unit per pixel.
    float scaleFactor = 1;
    // The camera a ScreenSpaceCamera or WorldSpace canvas is seen through (may be empty).
    Ref<Camera> worldCamera;
    float planeDistance = 100;

    // No enclosing enabled canvas in the parents.
    bool isRootCanvas() const;
    // The outermost enabled canvas above this one (this one when it is a root).
    Canvas* rootCanvas() const;
    // The nearest enabled canvas in this canvas's parents, or null.
    Canvas* parentCanvas() const;
    // The canvas whose order this one sorts by: itself when root or overriding, else the
    // sorting canvas of its parent canvas.
    const Canvas* sortingCanvas() const;
    int effectiveSortingOrder() const;
    // Size in canvas units: the screen divided by the scale factor for a screen-space root;
    // the rectangle of its RectTransform otherwise.
    Vector2 size() const;
    // The screen rectangle a screen-space root covers, in pixels from the bottom left.
    Rect pixelRect() const;
    // Sizes the RectTransform of a screen-space root canvas to the screen, as the host does.
    void FitToScreen();

    void Awake() override { FitToScreen(); }
    void OnEnable() override { FitToScreen(); }
    void LateUpdate() override { FitToScreen(); }

    // The nearest enabled canvas on the object or its parents, or null (objects outside a canvas).
    static Canvas* Of(const GameObject* go);
    // The order an object's graphics sort by: its canvas's effective sorting order (0 outside one).
    static int SortingOrderOf(const GameObject* go);
    // Compares two objects as the event system and renderer stack them: true when `a` is drawn
    // above `b` (higher effective canvas order, then later in hierarchy order).
    static bool IsAbove(const GameObject* a, const GameObject* b);
    // The path of sibling indices from the root, used for hierarchy order.
    static std::vector<int> HierarchyPath(const GameObject* go);

private:
    // The object's RectTransform, which a screen-space root fits every frame.
    ComponentLookup<RectTransform> ownRect_;
};

}  // namespace engine
