#pragma once
// The screen the game draws on: its size in pixels, its orientation and the safe area (the part
// not covered by notches or rounded corners). The window front end keeps it in step with the
// window; headless it holds whatever tests or the command line set (540 x 960 portrait by default).
#include "engine/core/Math.h"

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    // Sets the size; the safe area follows it unless one was set explicitly.
    static void SetSize(int width, int height);
    static ScreenOrientation orientation() { return orientation_; }
    static void SetOrientation(ScreenOrientation o) { orientation_ = o; }
    // "Portrait", "PortraitUpsideDown", "LandscapeLeft", "LandscapeRight", "AutoRotation".
    static const char* OrientationName(ScreenOrientation o);
    // Safe area in pixels, origin at the bottom left.
    static Rect safeArea();
    static void SetSafeArea(Rect area);
    static float dpi() { return dpi_; }
    static void SetDpi(float dpi) { dpi_ = dpi; }
    // Back to 540 x 960 portrait, full safe area.
    static void Reset();

private:
    static inline int width_ = 540;
    static inline int height_ = 960;
    static inline ScreenOrientation orientation_ = ScreenOrientation::Portrait;
    static inline bool customSafeArea_ = false;
    static inline Rect safeArea_{0, 0, 540, 960};
    static inline float dpi_ = 160;
};

}  // namespace engine
