/*
 * Keeps a list of live helpers whose front entry compares the screen with the values seen last.
 * Awake registers a helper and looks up its parts, and Start then fits the safe-area child. Each
 * change handler stores the new value before it raises its event or fits the canvases again, so
 * code that runs in response reads the new state. The size queries walk the same list in order of
 * registration.
 */
#include "frame/ui/CanvasHelper.h"

#include <algorithm>
#include <sstream>

#include "engine/platform/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using engine::Screen;
using engine::ScreenOrientation;

engine::Vector2 CanvasHelper::ScreenSize() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

// Helpers still alive are dropped from the registry too, and come back only through Awake.
void CanvasHelper::ResetScreenState() {
    registry_.clear();
    isLandscape_ = false;
    screenChangeVarsInitialized_ = false;
    lastOrientation_ = ScreenOrientation::Portrait;
    lastResolution_ = {};
    lastSafeArea_ = {};
    onOrientationChange.RemoveAllListeners();
    onResolutionChange.RemoveAllListeners();
}

void CanvasHelper::Awake() {
    std::erase_if(registry_, [](const engine::Ref<CanvasHelper>& h) { return !h; });
    // Keeps a repeated Awake from registering the same helper twice.
    if (std::none_of(registry_.begin(), registry_.end(), [this](const auto& h) { return h.raw() == this; }))
        registry_.emplace_back(this);
    canvas = GetComponent<engine::Canvas>();
    rectTransform = GetComponent<engine::RectTransform>();
    safeAreaTransform = nullptr;
    for (engine::Transform* child : transform()->children())
        if (child->gameObject()->name() == SAFE_AREA_NAME) {
            safeAreaTransform = child->gameObject()->GetComponent<engine::RectTransform>();
            break;
        }
    if (!screenChangeVarsInitialized_) {
        engine::Debug::Log("CanvasHelper :: screenChangeVarsInitialized");
        lastOrientation_ = Screen::orientation();
        lastResolution_ = ScreenSize();
        lastSafeArea_ = Screen::safeArea();
        screenChangeVarsInitialized_ = true;
    }
}

void CanvasHelper::Start() { ApplySafeArea(this); }

void CanvasHelper::OnDestroy() {
    std::erase_if(registry_, [this](const engine::Ref<CanvasHelper>& h) { return h.raw() == this || !h; });
}

// Anchors are fractions of the canvas. On a canvas of 1000 x 2000 pixels, a safe area at (0, 100)
// sized 1000 x 1800 gives anchorMin (0, 0.05) and anchorMax (1, 0.95).
void CanvasHelper::ApplySafeArea(CanvasHelper* helper) {
    if (!helper || !helper->safeAreaTransform) return;
    const engine::Rect safe = Screen::safeArea();
    const engine::Rect pixels = helper->canvas ? helper->canvas->pixelRect()
                                               : engine::Rect{0, 0, ScreenSize().x, ScreenSize().y};
    // An empty canvas would make the divisions below divide by zero, so the anchors stay as they
    // are.
    if (pixels.width <= 0 || pixels.height <= 0) return;
    engine::RectTransform* rt = helper->safeAreaTransform.get();
    rt->anchorMin = {safe.x / pixels.width, safe.y / pixels.height};
    rt->anchorMax = {(safe.x + safe.width) / pixels.width, (safe.y + safe.height) / pixels.height};
}

void CanvasHelper::Update() {
    // Only the first live helper watches the screen.
    std::erase_if(registry_, [](const engine::Ref<CanvasHelper>& h) { return !h; });
    // When the front helper goes away, the next one in the list takes over the watch.
    if (registry_.empty() || registry_.front().get() != this) return;
    if (!engine::Application::isMobilePlatform()) {
        if (ScreenSize() != lastResolution_) OnResolutionChanged();
        return;
    }
    if (Screen::orientation() != lastOrientation_) OnOrientationChanged();
    if (Screen::safeArea() != lastSafeArea_) OnSafeAreaChanged();
}

void CanvasHelper::OnOrientationChanged() {
    const ScreenOrientation now = Screen::orientation();
    std::ostringstream line;
    line << "Orientation changed from " << Screen::OrientationName(lastOrientation_) << " to "
         << Screen::OrientationName(now) << " at " << engine::Time::time();
    engine::Debug::Log(line.str());
    lastOrientation_ = now;
    // The resolution is recorded together with the orientation, before the listeners run.
    lastResolution_ = ScreenSize();
    isLandscape_ = now == ScreenOrientation::LandscapeLeft || now == ScreenOrientation::LandscapeRight;
    onOrientationChange.Invoke();
}

void CanvasHelper::OnResolutionChanged() {
    const engine::Vector2 size = ScreenSize();
    if (size == lastResolution_) return;
    lastResolution_ = size;
    // A square screen does not count as landscape.
    isLandscape_ = size.y < size.x;
    onResolutionChange.Invoke();
}

void CanvasHelper::OnSafeAreaChanged() {
    const engine::Rect safe = Screen::safeArea();
    if (safe == lastSafeArea_) return;
    lastSafeArea_ = safe;
    // The loop runs over a copy, so a change to the registry meanwhile cannot invalidate its
    // iterators.
    const auto helpers = registry_;
    for (auto& h : helpers) ApplySafeArea(h.get());
}

engine::Vector2 CanvasHelper::GetCanvasSize() {
    for (auto& h : registry_)
        if (CanvasHelper* helper = h.get()) {
            // The first live helper decides; later ones are not asked, even when it has neither a
            // canvas nor a rectangle.
            if (helper->canvas) return helper->canvas->size();
            if (helper->rectTransform) {
                const engine::Rect r = helper->rectTransform->rect(ScreenSize());
                return {r.width, r.height};
            }
            return {};
        }
    engine::Debug::LogWarning("CanvasHelper: no canvas is registered; its size reads as (0, 0)");
    return {};
}

engine::Vector2 CanvasHelper::GetSafeAreaSize() {
    for (auto& h : registry_) {
        CanvasHelper* helper = h.get();
        // Unlike GetCanvasSize, this passes over helpers that lack the rectangle and goes on to
        // the next.
        if (!helper || !helper->safeAreaTransform) continue;
        const engine::Vector2 parent = helper->canvas ? helper->canvas->size() : ScreenSize();
        const engine::Rect r = helper->safeAreaTransform->rect(parent);
        return {r.width, r.height};
    }
    return GetCanvasSize();
}
