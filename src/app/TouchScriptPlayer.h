#pragma once
// TouchScriptPlayer: plays a touch script into a running play through engine::Input, the way
// a finger would reach it. While installed it is asked at the start of every frame (the
// input's frame script); once the play has started, each event whose time the game
// controller's song clock c has reached is queued for that frame, stamped at
// frame clock - (c - event time), so that the play reads the event's song time back as
// exactly its time. A lane event touches the x of that lane's anchor among the player's own
// (GetDefaultBoxPos) on the play's perfect line, or on the first tap area's line when the play
// takes no press on the perfect line; every position goes through the main camera to the
// screen, as a touch comes in.
//
// While the tutorial freezes the play for a touch (PAUSE_TUTORIAL without a dialogue) the song
// clock stands still, so the script would wait for ever: once such a freeze has begun the next
// event is delivered in the next frame, and the rest follow the clock again. It is stamped at the
// freeze's moment (the song time the tile got late, TutorialController::Step), not at the
// standing clock, which depends on the frame the freeze fell in. A freeze that shows a dialogue
// ends with the dialogue.
//
// Install and Uninstall pair up; the destructor uninstalls. Nothing is delivered before the
// play has started or without a game controller.
#include <cstddef>

#include "app/TouchScript.h"

class GameController;

namespace app {

class TouchScriptPlayer {
public:
    explicit TouchScriptPlayer(TouchScript script);
    ~TouchScriptPlayer();
    TouchScriptPlayer(const TouchScriptPlayer&) = delete;
    TouchScriptPlayer& operator=(const TouchScriptPlayer&) = delete;

    void Install();
    void Uninstall();

    // The script's events handed to the input so far, and in all.
    std::size_t delivered() const { return next_; }
    std::size_t total() const { return script_.events().size(); }
    // Lane events dropped because the scene had no anchor for their lane.
    int dropped() const { return dropped_; }

    // One frame's turn (what the input's frame script calls): `now` is the frame's game clock.
    void Feed(double now);

private:
    // Queues one event as a touch stamped `stamp` on the frame clock.
    void Deliver(GameController& game, const ScriptedTouch& e, double stamp);

    TouchScript script_;
    bool freezeAnswered_ = false;
    std::size_t next_ = 0;
    int dropped_ = 0;
    bool installed_ = false;
};

}  // namespace app
