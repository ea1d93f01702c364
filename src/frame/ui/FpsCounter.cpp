/*
 * Writes the game version and frame rate into a text at intervals of unscaled time, while the
 * stored setting read in Start decides whether that text is shown.
 */
#include "frame/ui/FpsCounter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "frame/core/GameSettings.h"
#include "frame/ui/SettingController.h"

void FpsCounter::Start() { ShowFPS(SettingController::IsShowFPSStatus()); }

void FpsCounter::ShowFPS(bool on) {
    if (engine::Text* t = _fpsText.get()) t->gameObject()->SetActive(on);
}

void FpsCounter::Update() {
    if (!isCounting) return;
    const float now = engine::Time::unscaledTime();
    if (now <= nextRefreshTime) return;
    const float frame = engine::Time::unscaledDeltaTime();
    // A frame of no length has no rate: the refresh waits for the next frame.
    if (frame <= 0) return;
    // A frame of 0.016 s gives 62.5, shown as 62.
    const int fps = static_cast<int>(1.0f / frame);
    if (engine::Text* t = _fpsText.get()) t->text = "v" + GameSettings::GAME_VERSION + " FPS: " + std::to_string(fps);
    // Counted from now, so a late refresh delays the next one instead of causing two in a row.
    nextRefreshTime = now + _hudRefreshRate;
}
