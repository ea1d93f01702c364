/*
 * Compares the screen's shape with the reference and sets the scaler's match value to 0 for width
 * or 1 for height.
 */
#include "frame/ui/CanvasScaleMatchModifier.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"

void CanvasScaleMatchModifier::Awake() {
    if (!canvasScaler) canvasScaler = GetComponent<engine::CanvasScaler>();
    UpdateScaleFactor();
}

engine::Vector2 CanvasScaleMatchModifier::GetScreenSize() {
    return {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

void CanvasScaleMatchModifier::UpdateScaleFactor() {
    if (!canvasScaler) {
        engine::Debug::LogWarning("CanvasScaleMatchModifier: " + gameObject()->name() + " has no canvas scaler");
        return;
    }
    const engine::Vector2 screen = GetScreenSize();
    // An unchanged width needs no work, and a width of 0 would break the division below.
    if (screen.x == lastScreenWidth || screen.x <= 0) return;
    lastScreenWidth = screen.x;
    canvasScaler->matchWidthOrHeight = 0;
    // At the reference width, a 768 x 1024 screen is 1024 * 640 / 768 = 853 high, less than
    // 1137.8, so height decides.
    if (ReferenceResolution.y > screen.y * ReferenceResolution.x / screen.x) canvasScaler->matchWidthOrHeight = 1;
    engine::CanvasScaler::ForceUpdateCanvases();
}
