#pragma once
// Touch input. The front end (or a test, or bot play) injects touch events stamped with a
// time on the game clock (unscaled seconds since start-up); each frame delivers the events
// due by then, in time order, so judging can use the moment of the touch rather than the
// frame. A finger that is down and had no event this frame is reported as Stationary,
// stamped with the frame's time.
// One finger may appear more than once in a frame when several of its events fell into it.
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position{};
    double timestamp = 0;  // game-clock seconds of the event
    Vector2 deltaPosition{};
};

class Input {
public:
    static int touchCount() { return static_cast<int>(current().size()); }
    static const Touch& GetTouch(int index) { return current().at(static_cast<size_t>(index)); }
    static const std::vector<Touch>& touches() { return current(); }
    static bool touchSupported() { return true; }

    // Keys by their lower-case names ("escape", "space", "a", "left", "backspace", "return"...),
    // set by the window front end.
    static bool GetKeyDown(const std::string& key);
    static void InjectKeyDown(const std::string& key);
    // Keys by key code: the ASCII code of a letter, digit or symbol key (97 is "a"), 8
    // backspace, 9 tab, 13 return, 27 escape, 32 space, 127 delete, 273 to 276 up, down,
    // right, left. A code with no name is never down.
    static bool GetKeyDown(int keyCode);
    static std::string KeyName(int keyCode);

    // Text typed during this frame (UTF-8), as the window's text input or a test hands it in;
    // delivered by the next frame, like keys.
    static const std::string& inputString();
    static void InjectText(const std::string& text);

    // Key-to-point bindings, for desktop players: while a bound key is held it is a touch at
    // its screen point (pixels from the bottom left), with a finger id of its own (from
    // KeyFingerBase up, the smallest free), stamped with the key event's own time.
    static constexpr int KeyFingerBase = 100;
    static void BindKey(const std::string& key, Vector2 screenPoint);
    static void UnbindKey(const std::string& key);
    static void ClearKeyBindings();
    static bool IsKeyBound(const std::string& key);
    // A key went down or up at `timestamp` (the front end calls this). A bound key becomes a
    // touch; a repeated down of a held key and an up of a key not held are ignored. Returns
    // whether the key is bound.
    static bool KeyEvent(const std::string& key, bool down, double timestamp);
    // Every finger that is down, or will be once the queued events are delivered, gets a
    // Canceled event at `timestamp` (never before its own last event): the window lost the
    // focus, so no release will come.
    static void CancelTouches(double timestamp);

    // Queues a touch event; it is delivered by the first frame whose clock has reached
    // its timestamp.
    static void InjectTouch(const Touch& touch);
    // A tap: Began at `down`, Ended at `up`.
    static void InjectTap(int fingerId, Vector2 position, double down, double up);

    // A scripted source of touches (the headless play's touch files). At the start of every
    // frame, before the frame's events are taken, it is called with the frame's clock and
    // queues what has come due (InjectTouch), stamped at that clock or earlier, so its events
    // are delivered in this very frame. One at a time: a new one replaces the old; none (an
    // empty function) removes it, and so does Reset.
    static void SetFrameScript(std::function<void(double now)> script);

    // Driven by the world at the start of each frame.
    static void BeginFrame(double now);
    static void Reset();

private:
    static std::vector<Touch>& current();
};

}  // namespace engine
