#pragma once
// A canvas scaler: sets the scale factor of the canvas on its object, so that a layout made
// for `referenceResolution` fits the screen. With ScaleWithScreenSize and MatchWidthOrHeight
// the factor is the screen-to-reference ratio of the width (match 0), of the height (match 1),
// or in between on a logarithmic scale; Expand takes the smaller ratio, Shrink the larger.
// ConstantPixelSize keeps `scaleFactor`. It applies when enabled, every frame, and when all
// canvases are forced to update.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0 matches the width, 1 the height.
    float matchWidthOrHeight = 0;
    // The factor of ConstantPixelSize.
    float scaleFactor = 1;

    // The factor for a screen of that many pixels.
    float ComputeScaleFactor(Vector2 screenSize) const;
    // Writes the factor for the current screen into the canvas and fits the canvas to it.
    void Apply();

    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }

    // Applies every scaler and fits every canvas to the screen now (the host's forced update).
    static void ForceUpdateCanvases();
};

}  // namespace engine
