#pragma once
// CanvasScaleMatchModifier: makes its canvas scale with the screen's width, or with its
// height when the screen is relatively wider (shorter) than the reference resolution, as a
// tablet is next to a phone. It decides once, when it is created.
#include "engine/ui/CanvasScaler.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class CanvasScaleMatchModifier : public engine::Component {
public:
    // 640 x 16/9 in height.
    engine::Vector2 ReferenceResolution{640, 1137.7778f};
    float lastScreenWidth = 0;
    engine::Ref<engine::CanvasScaler> canvasScaler;

    void Awake() override;
    void UpdateScaleFactor();
    static engine::Vector2 GetScreenSize();
};
