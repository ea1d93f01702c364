/*
 * Keeps screen size and safe area in static state, where an area set explicitly wins over the one
 * derived from the size until Reset.
 */
#include "engine/platform/Screen.h"

namespace engine {

void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) return;  // a minimised window keeps its last size
    width_ = width;
    height_ = height;
    if (!customSafeArea_) safeArea_ = {0, 0, static_cast<float>(width), static_cast<float>(height)};
}

// Without an explicit area the result is built from the current size: after SetSize(800, 600) it
// is {0, 0, 800, 600}.
Rect Screen::safeArea() { return customSafeArea_ ? safeArea_ : Rect{0, 0, static_cast<float>(width_), static_cast<float>(height_)}; }

// The area is stored as given, not clamped to the screen, and later SetSize calls leave it alone.
void Screen::SetSafeArea(Rect area) {
    customSafeArea_ = true;
    safeArea_ = area;
}

const char* Screen::OrientationName(ScreenOrientation o) {
    switch (o) {
        case ScreenOrientation::Portrait: return "Portrait";
        case ScreenOrientation::PortraitUpsideDown: return "PortraitUpsideDown";
        case ScreenOrientation::LandscapeLeft: return "LandscapeLeft";
        case ScreenOrientation::LandscapeRight: return "LandscapeRight";
        case ScreenOrientation::AutoRotation: return "AutoRotation";
    }
    return "Unknown";
}

void Screen::Reset() {
    width_ = 540;
    height_ = 960;
    orientation_ = ScreenOrientation::Portrait;
    customSafeArea_ = false;
    safeArea_ = {0, 0, 540, 960};
    dpi_ = 160;
}

}  // namespace engine
