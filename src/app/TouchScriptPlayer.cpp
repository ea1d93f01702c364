#include "app/TouchScriptPlayer.h"

#include <algorithm>
#include <utility>

#include "engine/render/Camera.h"
#include "engine/input/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "gameplay/assists/TutorialController.h"
#include "gameplay/controller/GameController.h"

namespace app {

namespace {

constexpr double kPastMoment = 0.001;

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
    // The play takes a touch's song time as clock - (now - stamp): this stamp gives the event's
    // own time back.
    while (next_ < events.size() && events[next_].time <= clock) {
        const ScriptedTouch& e = events[next_++];
        Deliver(*game, e, now - (clock - e.time));
    }
    // A tutorial freeze that waits for a touch stops the song clock until one comes: the next
    // event comes now, once for each freeze. A freeze that shows a
    // dialogue ends with it, and the script waits for the clock as usual. A mode that waits
    // at its notes without a tutorial keeps a song clock that reaches the waiting note.
    const TutorialController* tutorial = game->GetComponent<TutorialController>();
    const bool frozen = game->gameState == GameState::PAUSE_TUTORIAL && tutorial && !tutorial->openDialog();
    if (frozen && !freezeAnswered_ && next_ < events.size()) {
        freezeAnswered_ = true;
        // Stamped just after the freeze's moment (where the clock would stand at an endless
        // frame rate), so the touch is judged alike at every rate. The moment itself is the edge
        // of a judge band (the late margin); a millisecond past it keeps rounding out of it.
        const double moment = TutorialController::ShownSteps.empty()
                                  ? clock
                                  : std::min(clock, TutorialController::ShownSteps.back().songTime + kPastMoment);
        Deliver(*game, events[next_++], now - (clock - moment));
    }
    if (!frozen) freezeAnswered_ = false;
}

void TouchScriptPlayer::Deliver(GameController& game, const ScriptedTouch& e, double stamp) {
    engine::Camera* camera = game.mainCamera.get();
    if (!camera) camera = engine::Camera::main();
    engine::Vector2 world = e.point;
    if (e.lane >= 0) {
        const auto& anchors = game.GetDefaultBoxPos(game.isNoteDownToUp, false);
        const engine::Transform* anchor =
            static_cast<std::size_t>(e.lane) < anchors.size() ? anchors[static_cast<std::size_t>(e.lane)].get() : nullptr;
        if (!anchor) {
            ++dropped_;
            engine::Debug::LogWarning("touch script: line " + std::to_string(e.line) + " touches lane " +
                                      std::to_string(e.lane) + ", which this scene has no anchor for");
            return;
        }
        world = LanePoint(game, anchor->position().x);
    }
    const engine::Vector3 screen = camera ? camera->WorldToScreenPoint({world.x, world.y, 0})
                                          : engine::Vector3{world.x, world.y, 0};
    engine::Touch touch;
    touch.fingerId = e.finger;
    touch.phase = PhaseOf(e.kind);
    touch.position = {screen.x, screen.y};
    touch.timestamp = stamp;
    engine::Input::InjectTouch(touch);
}

}  // namespace app
