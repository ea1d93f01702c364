#pragma once
// CanvasHelper: keeps the child rectangle named "SafeArea" of each canvas inside the screen's
// safe area, and watches the screen for the whole game: the first registered helper checks
// once a frame (on a phone the orientation and the safe area, elsewhere the resolution) and
// raises onOrientationChange or onResolutionChange after updating the class-wide state; a
// changed safe area re-fits every registered canvas. The screen state is captured once per
// run, by the first helper made.
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/platform/Screen.h"

class CanvasHelper : public engine::Component {
public:
    static constexpr const char* SAFE_AREA_NAME = "SafeArea";

    static inline engine::Event<> onOrientationChange;
    static inline engine::Event<> onResolutionChange;

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::RectTransform> safeAreaTransform;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static bool isLandscape() { return isLandscape_; }
    // The size of the first registered canvas's rectangle; (0, 0), logged, without one.
    static engine::Vector2 GetCanvasSize();
    // The size of the first registered "SafeArea" rectangle, else GetCanvasSize.
    static engine::Vector2 GetSafeAreaSize();
    static const std::vector<engine::Ref<CanvasHelper>>& registry() { return registry_; }

    // Puts the class-wide screen state back to its start (a new run; tests).
    static void ResetScreenState();

private:
    static void ApplySafeArea(CanvasHelper* helper);
    static void OnOrientationChanged();
    static void OnResolutionChanged();
    static void OnSafeAreaChanged();
    static engine::Vector2 ScreenSize();

    static inline std::vector<engine::Ref<CanvasHelper>> registry_;
    static inline bool isLandscape_ = false;
    static inline bool screenChangeVarsInitialized_ = false;
    static inline engine::ScreenOrientation lastOrientation_ = engine::ScreenOrientation::Portrait;
    static inline engine::Vector2 lastResolution_{};
    static inline engine::Rect lastSafeArea_{};
};
