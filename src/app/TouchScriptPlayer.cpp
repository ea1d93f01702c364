#include "app/TouchScriptPlayer.h"

#include <utility>

#include "engine/render/Camera.h"
#include "engine/input/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "gameplay/controller/GameController.h"

namespace app {

namespace {

engine::TouchPhase PhaseOf(ScriptedTouch::Kind kind) {
    switch (kind) {
    case ScriptedTouch::Kind::Down: return engine::TouchPhase::Began;
    case ScriptedTouch::Kind::Move: return engine::TouchPhase::Moved;
    case ScriptedTouch::Kind::Up: return engine::TouchPhase::Ended;
    }
    return engine::TouchPhase::Began;
}

// Where a finger plays a lane: the lane's x on the play's own perfect line, or, when the
// play takes no presses there (rising notes meet their line at the top, and only the lower
// half is pressed), on the line of the first tap area, where that mode's lanes are pressed.
engine::Vector2 LanePoint(GameController& game, float x) {
    const float line = game.GetPerfectAreaPosition(game.isNoteDownToUp).y;
    if (game.IsPressLine(x, line) || !game.tTapArea) return {x, line};
    return {x, game.tTapArea->position().y};
}

}  // namespace

TouchScriptPlayer::TouchScriptPlayer(TouchScript script) : script_(std::move(script)) {}

TouchScriptPlayer::~TouchScriptPlayer() { Uninstall(); }

void TouchScriptPlayer::Install() {
    installed_ = true;
    engine::Input::SetFrameScript([this](double now) { Feed(now); });
}

void TouchScriptPlayer::Uninstall() {
    if (!installed_) return;
    installed_ = false;
    engine::Input::SetFrameScript({});
}

void TouchScriptPlayer::Feed(double now) {
    GameController* game = GameController::THIS.get();
    if (!game || !game->isGameStarted) return;
    const std::vector<ScriptedTouch>& events = script_.events();
    if (next_ >= events.size()) return;
    const double clock = game->SongClock();
    engine::Camera* camera = game->mainCamera.get();
    if (!camera) camera = engine::Camera::main();
    while (next_ < events.size() && events[next_].time <= clock) {
        const ScriptedTouch& e = events[next_++];
        engine::Vector2 world = e.point;
        if (e.lane >= 0) {
            const auto& anchors = game->GetDefaultBoxPos(game->isNoteDownToUp, false);
            const engine::Transform* anchor =
                static_cast<std::size_t>(e.lane) < anchors.size() ? anchors[static_cast<std::size_t>(e.lane)].get() : nullptr;
            if (!anchor) {
                ++dropped_;
                engine::Debug::LogWarning("touch script: line " + std::to_string(e.line) + " touches lane " +
                                          std::to_string(e.lane) + ", which this scene has no anchor for");
                continue;
            }
            world = LanePoint(*game, anchor->position().x);
        }
        const engine::Vector3 screen = camera ? camera->WorldToScreenPoint({world.x, world.y, 0})
                                              : engine::Vector3{world.x, world.y, 0};
        engine::Touch touch;
        touch.fingerId = e.finger;
        touch.phase = PhaseOf(e.kind);
        touch.position = {screen.x, screen.y};
        // The play takes a touch's song time as clock - (now - stamp): this gives e.time.
        touch.timestamp = now - (clock - e.time);
        engine::Input::InjectTouch(touch);
    }
}

}  // namespace app
