/*
 * Rescales the object once at start from the orthographic camera's visible width and the left
 * point's distance from the world's vertical axis.
 */
#include "gameplay/FitLeftPointToScreen.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "songs/LevelController.h"

void FitLeftPointToScreen::Start() {
    if (LevelController::ins && LevelController::ins->IsPCMode()) return;
    engine::Camera* cam = engine::Camera::main();
    // A missing left point gives 0, which the check below turns into a warning with the scale
    // unchanged. The same check keeps both divisions away from zero.
    const float distance = leftPoint ? padding + std::fabs(leftPoint->position().x) : 0.0f;
    if (!cam || engine::Screen::height() <= 0 || distance <= 0) {
        engine::Debug::LogWarning("FitLeftPointToScreen: no camera, left point or distance to fit; the scale stays");
        return;
    }
    // Half the visible width in world units over the distance of the left point.
    const float k = cam->orthographicSize * static_cast<float>(engine::Screen::width()) /
                    static_cast<float>(engine::Screen::height()) / distance;
    // With size 5 on a 1080 by 1920 screen half the width is 2.8125; a distance of 3.75 then gives
    // a factor of 0.75, applied on top of the current scale.
    transform()->setLocalScale(transform()->localScale() * k);
}
