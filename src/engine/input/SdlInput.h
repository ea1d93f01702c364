#pragma once
// The window front end's input: turns SDL events into engine touches and keys. Each event
// keeps its own moment (its SDL timestamp on the game clock, see SdlGameClock), so two
// events 7 ms apart reach Input 7 ms apart whatever the frame rate. Fingers
// (SDL_FINGERDOWN / MOTION / UP) are real touches with ids of their own, from 1 up, the
// smallest free one for a new finger; the mouse is finger 0 while a button is held. The mouse
// is also the mouse: its buttons (left 0, right 1, middle 2) and pointer moves reach Input's
// mouse state with the same moments. Mouse events that SDL makes up from touches are dropped,
// so a finger is never counted twice.
//
// Keys go by their lower-case names; a key bound to a point (Input::BindKey) is a touch there.
// Losing the window's focus cancels every held touch.
//
// Takes SDL_Event structs and the window size, so it can be fed without a window.
#include <SDL.h>

#include <limits>
#include <map>
#include <string>

namespace engine {

class SdlInput {
public:
    // Handles an input event, queueing what it means on Input; `frameTime` is the game-clock
    // moment of the frame about to run (no event is stamped later than the frame that
    // delivers it). Returns false for events that are not input.
    // `moment`, when given (not NaN), is the event's own game-clock moment from elsewhere (the X
    // server's event time) and replaces its SDL timestamp.
    bool Handle(const SDL_Event& e, int windowWidth, int windowHeight, double frameTime,
                double moment = std::numeric_limits<double>::quiet_NaN());
    // The same with the event's moment given on the game clock (scripted input, whose events
    // are made rather than read from SDL's queue).
    bool HandleAt(const SDL_Event& e, int windowWidth, int windowHeight, double stamp);
    // Every held touch ends as cancelled at `stamp` (the window lost the focus).
    void CancelAll(double stamp);
    void Reset();
    // The engine's name of a key: SDL's name in lower case ("d", "left", "escape", "space").
    static std::string KeyName(SDL_Keycode key);
    // The engine's number of an SDL mouse button (left 0, right 1, middle 2); -1 for others.
    static int MouseButton(Uint8 sdlButton);

private:
    int FingerFor(SDL_FingerID id, bool create);

    bool mouseDown_ = false;
    std::map<SDL_FingerID, int> fingers_;
};

}  // namespace engine
