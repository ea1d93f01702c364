#pragma once
// The character test simulators take a finger or the mouse anywhere on the screen, not on a
// lane: a press takes the lowest waiting note (the simulator's own `press`, given the finger,
// whether the note keeps that finger, and the screen point), a held finger keeps its long notes
// going and a release ends them.
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "gameplay/notes/BoxBase.h"

namespace chartest {

// A screen point a finger or the mouse can be at.
inline bool OnScreen(engine::Vector2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && p.x >= 0.0f && p.y >= 0.0f &&
           p.x <= static_cast<float>(engine::Screen::width()) && p.y <= static_cast<float>(engine::Screen::height());
}

template <class Simulator, class Press>
void FollowPointersAnywhere(Simulator& game, Press press) {
    if (engine::Input::touchSupported()) {
        const std::vector<engine::Touch> touches = engine::Input::touches();
        if (touches.empty()) game.touchedBoxObjects.clear();
        for (std::size_t n = 0; n < touches.size(); ++n) {
            const engine::Touch& touch = touches[n];
            if (!OnScreen(touch.position)) continue;
            const int i = static_cast<int>(n);
            switch (touch.phase) {
                case engine::TouchPhase::Began: press(i, true, touch.position); break;
                case engine::TouchPhase::Moved:
                case engine::TouchPhase::Stationary:
                    for (BoxBase* box : game.FindBoxesAtPoint(true, true, i)) game.UpdateLongTouch(box, i, {});
                    break;
                case engine::TouchPhase::Ended:
                case engine::TouchPhase::Canceled:
                    for (BoxBase* box : game.FindBoxesAtPoint(false, true, i)) {
                        game.UpdateLongTouch(box, i, {});
                        game.EndBoxTouch(box, i);
                    }
                    break;
            }
        }
        return;
    }
    const engine::Vector2 mouse = engine::Input::mousePosition();
    const bool onScreen = OnScreen(mouse);
    if (onScreen && engine::Input::GetMouseButtonDown(0)) press(0, false, mouse);
    if (onScreen && engine::Input::GetMouseButton(0))
        for (BoxBase* box : game.FindBoxesAtPoint(true, true, 0)) game.UpdateLongTouch(box, 0, {});
    if (engine::Input::GetMouseButtonUp(0) && !game.touchedBoxObjects.empty())
        if (engine::GameObject* object = game.touchedBoxObjects.front().get())
            if (auto* box = object->GetComponent<BoxBase>()) {
                game.UpdateLongTouch(box, 0, {});
                game.EndBoxTouch(box, 0);
            }
}

}  // namespace chartest
