#pragma once
// Touch input. The front end (or a test, or bot play) injects touch events stamped with a
// time on the game clock (unscaled seconds since start-up); each frame delivers the events
// due by then, in time order, so judging can use the moment of the touch rather than the
// frame. A finger that is down and had no event this frame is reported as Stationary,
// stamped with the frame's time.
// One finger may appear more than once in a frame when several of its events fell into it.
//
// The mouse: buttons 0 (left), 1 (right) and 2 (middle) and the pointer position, in screen
// pixels from the bottom left like touches. Its events are queued and delivered the same way,
// each frame taking those due by its clock in time order. Where the host reports no touch
// support (touchSupported() false: a desktop without touch, or a test asking for one), the
// game reads the mouse instead of the touches.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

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
    // Whether the device has touch input; the front end sets it (both say yes: the window
    // hands the mouse over as finger 0 as well), a test may say no.
    static bool touchSupported();
    static void SetTouchSupported(bool supported);

    // --- mouse ---
    static constexpr int MouseButtonCount = 3;
    // The button went down (up) during this frame's events. Both are true when it was clicked
    // within one frame.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // The button is down after this frame's events (so not in a frame that both pressed and
    // released it).
    static bool GetMouseButton(int button);
    // Where the pointer is after this frame's events.
    static Vector2 mousePosition();
    // The game-clock moment of the last mouse event of this frame, or the frame's time when
    // none came: a held button is measured at the frame that sees it.
    static double mouseTimestamp();
    // Queue a button change or a pointer move at `timestamp`. A press of a button that is
    // (or will be) down and a release of one that is not are ignored; buttons outside
    // 0 .. MouseButtonCount - 1 are ignored.
    static void InjectMouseButton(int button, bool down, Vector2 position, double timestamp);
    static void InjectMouseMove(Vector2 position, double timestamp);
    // A click: down at `down`, up at `up`.
    static void InjectClick(int button, Vector2 position, double down, double up);
    // The wheel's turn during this frame (y above 0: away from the user, the list goes up);
    // turns injected between frames add up and are read by the next frame.
    static Vector2 mouseScrollDelta();
    static void InjectMouseScroll(Vector2 delta);

    // Keys by their lower-case names ("escape", "space", "a", "left", "backspace", "return"...),
    // set by the window front end.
    static bool GetKeyDown(const std::string& key);
    static void InjectKeyDown(const std::string& key);
    // A key's release during this frame (a key bound to a point has none: it is a touch).
    static bool GetKeyUp(const std::string& key);
    static void InjectKeyUp(const std::string& key);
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
    // The screen point a key is bound to; false when it is not bound.
    static bool TryGetKeyBinding(const std::string& key, Vector2& screenPoint);
    // A key went down or up at `timestamp` (the front end calls this). A bound key becomes a
    // touch; a repeated down of a held key and an up of a key not held are ignored. Returns
    // whether the key is bound.
    static bool KeyEvent(const std::string& key, bool down, double timestamp);
    // Every finger that is down, or will be once the queued events are delivered, gets a
    // Canceled event at `timestamp` (never before its own last event), and every such mouse
    // button a release there: the window lost the focus, so no release will come.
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
    // Further scripted sources beside that one (a run's input script while a touch file plays):
    // asked in the order they were added, after the frame script. AddFrameScript returns the
    // handle RemoveFrameScript takes; Reset removes them all.
    static int AddFrameScript(std::function<void(double now)> script);
    static void RemoveFrameScript(int handle);

    // Driven by the world at the start of each frame.
    static void BeginFrame(double now);
    static void Reset();

private:
    static std::vector<Touch>& current();
    static void DeliverMouse(double now);
};

}  // namespace engine
