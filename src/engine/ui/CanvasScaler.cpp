/*
 * Turns the screen size into a scale factor and writes it to the Canvas on the same object.
 * ForceUpdateCanvases runs the enabled scalers before it fits the enabled canvases, so each fit
 * uses an up-to-date factor.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/core/World.h"

namespace engine {

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    const float w = screen.x / referenceResolution.x, h = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
            // Blending logarithms lets opposite ratios cancel: w = 2, h = 0.5 and match 0.5 give
            // 2^(0.5 - 0.5) = 1, where a plain average gives 1.25.
            return std::exp2(std::log2(w) * (1 - match) + std::log2(h) * match);
        }
        case ScreenMatchMode::Expand: return std::min(w, h);
        case ScreenMatchMode::Shrink: return std::max(w, h);
    }
    return 1.0f;
}

void CanvasScaler::Apply() {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas) return;
    canvas->scaleFactor = ComputeScaleFactor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
    // Must come after the new factor is stored, since the fit divides the screen by it.
    canvas->FitToScreen();
}

void CanvasScaler::ForceUpdateCanvases() {
    for (auto* scaler : World::Get().FindObjectsOfType<CanvasScaler>())
        if (scaler->enabled()) scaler->Apply();
    for (auto* canvas : World::Get().FindObjectsOfType<Canvas>())
        if (canvas->enabled()) canvas->FitToScreen();
}

}  // namespace engine
