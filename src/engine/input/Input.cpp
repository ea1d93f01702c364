/*
 * Collects injected touches, mouse events, key presses and text in queues and turns them into
 * per-frame state that the getters poll. BeginFrame is the turning point: it runs the frame
 * scripts, moves due events from the queues to the current state, and lets DeliverMouse do the
 * same for the mouse. What is injected after BeginFrame has taken the queues therefore shows up in
 * a later frame. Bound keys take the touch path, since KeyEvent turns them into fingers. The
 * queues, the current state, the bindings and the scripts share one InputState, which Reset
 * replaces whole.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace engine {

namespace {
// A queued mouse event: a button change, or a move (button -1).
struct MouseEvent {
    int button = -1;
    bool down = false;
    Vector2 position{};
    double timestamp = 0;
};
struct MouseState {
    std::vector<MouseEvent> queued;  // kept sorted by timestamp (stable)
    bool held[Input::MouseButtonCount] = {};
    // Edge flags, true for one frame: DeliverMouse clears them before it applies the due events.
    bool wentDown[Input::MouseButtonCount] = {};
    bool wentUp[Input::MouseButtonCount] = {};
    Vector2 position{};
    double timestamp = 0;
    Vector2 scrollQueued{}, scroll{};
};
// The getters test this before they index the button arrays, so an out-of-range button reads as
// false.
bool ValidButton(int button) { return button >= 0 && button < Input::MouseButtonCount; }

struct InputState {
    bool touchSupported = true;
    MouseState mouse;
    std::vector<Touch> queued;  // kept sorted by timestamp (stable)
    std::vector<Touch> current;
    // Holds the last delivered event per finger, from which BeginFrame computes movement and makes
    // Stationary touches.
    std::map<int, Touch> down;  // fingers currently down
    std::set<std::string> keysQueued, keysDown;
    // Releases, delivered a frame at a time like the presses.
    std::set<std::string> keysUpQueued, keysUp;
    std::string textQueued, text;
    std::map<std::string, Vector2> bindings;
    std::map<std::string, int> keyFingers;  // bound keys held now, and their finger ids
    std::function<void(double)> frameScript;
    std::vector<std::pair<int, std::function<void(double)>>> addedScripts;
};
// Not reset with the state, so that a handle from before a reset never removes a later script.
int nextScriptHandle = 1;
// A function-local static is built at first use, so the state exists however early in static
// initialization a caller asks.
InputState& S() {
    static InputState s;
    return s;
}
}  // namespace

std::vector<Touch>& Input::current() { return S().current; }

bool Input::touchSupported() { return S().touchSupported; }
void Input::SetTouchSupported(bool supported) { S().touchSupported = supported; }

bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && S().mouse.wentDown[button]; }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && S().mouse.wentUp[button]; }
bool Input::GetMouseButton(int button) { return ValidButton(button) && S().mouse.held[button]; }
Vector2 Input::mousePosition() { return S().mouse.position; }
double Input::mouseTimestamp() { return S().mouse.timestamp; }
Vector2 Input::mouseScrollDelta() { return S().mouse.scroll; }
void Input::InjectMouseScroll(Vector2 delta) { S().mouse.scrollQueued = S().mouse.scrollQueued + delta; }

namespace {
void QueueMouse(const MouseEvent& event) {
    auto& q = S().mouse.queued;
    // upper_bound inserts after events of equal timestamp, so a press and a release at the same
    // time stay in the order they were injected.
    const auto it = std::upper_bound(q.begin(), q.end(), event.timestamp,
                                     [](double t, const MouseEvent& x) { return t < x.timestamp; });
    q.insert(it, event);
}
// Whether the button is down once every queued event is delivered.
bool HeldAfterQueue(int button) {
    // Starts from the delivered state and replays the queue over it: with the button up and a
    // press and a release queued, the answer is false.
    const auto& m = S().mouse;
    bool held = m.held[button];
    for (const MouseEvent& e : m.queued)
        if (e.button == button) held = e.down;
    return held;
}
}  // namespace

void Input::InjectMouseButton(int button, bool down, Vector2 position, double timestamp) {
    // Compared with the state after the whole queue, so a second press without a release between
    // is dropped, as is a release without a press.
    if (!ValidButton(button) || HeldAfterQueue(button) == down) return;
    QueueMouse({button, down, position, timestamp});
}

void Input::InjectMouseMove(Vector2 position, double timestamp) { QueueMouse({-1, false, position, timestamp}); }

void Input::InjectClick(int button, Vector2 position, double down, double up) {
    InjectMouseButton(button, true, position, down);
    // The max keeps the release from sorting ahead of its press. When both fall due in one frame,
    // wentDown and wentUp are both true and held ends false.
    InjectMouseButton(button, false, position, std::max(down, up));
}

bool Input::GetKeyDown(const std::string& key) { return S().keysDown.count(key) > 0; }
std::string Input::KeyName(int keyCode) {
    switch (keyCode) {
    case 8: return "backspace";
    case 9: return "tab";
    case 13: return "return";
    case 27: return "escape";
    case 32: return "space";
    case 127: return "delete";
    case 273: return "up";
    case 274: return "down";
    case 275: return "right";
    case 276: return "left";
    default: break;
    }
    // Space and delete were handled above, so this covers codes 33 to 126: 97 gives "a". Other
    // codes give an empty name, which GetKeyDown reports as not pressed.
    if (keyCode > 32 && keyCode < 127) return std::string(1, static_cast<char>(keyCode));
    return {};
}

bool Input::GetKeyDown(int keyCode) {
    const std::string name = KeyName(keyCode);
    return !name.empty() && GetKeyDown(name);
}

void Input::InjectKeyDown(const std::string& key) { S().keysQueued.insert(key); }
bool Input::GetKeyUp(const std::string& key) { return S().keysUp.count(key) > 0; }
void Input::InjectKeyUp(const std::string& key) { S().keysUpQueued.insert(key); }

const std::string& Input::inputString() { return S().text; }
void Input::InjectText(const std::string& text) { S().textQueued += text; }

void Input::BindKey(const std::string& key, Vector2 screenPoint) { S().bindings[key] = screenPoint; }

void Input::UnbindKey(const std::string& key) { S().bindings.erase(key); }

void Input::ClearKeyBindings() { S().bindings.clear(); }

bool Input::IsKeyBound(const std::string& key) { return S().bindings.count(key) > 0; }

bool Input::TryGetKeyBinding(const std::string& key, Vector2& screenPoint) {
    const auto found = S().bindings.find(key);
    if (found == S().bindings.end()) return false;
    screenPoint = found->second;
    return true;
}

// Returns whether the key is bound, not whether a touch was queued: a repeat, or a release with no
// recorded press, still returns true.
bool Input::KeyEvent(const std::string& key, bool down, double timestamp) {
    auto& s = S();
    const auto bound = s.bindings.find(key);
    if (bound == s.bindings.end()) return false;
    auto held = s.keyFingers.find(key);
    if (down) {
        if (held != s.keyFingers.end()) return true;  // the key repeats while held
        std::set<int> used;
        for (auto& [k, id] : s.keyFingers) used.insert(id);
        // Takes the lowest free id, so keys held together are separate fingers. With two held they
        // have KeyFingerBase and KeyFingerBase + 1; once the first is released, the next press
        // gets KeyFingerBase again.
        int id = KeyFingerBase;
        while (used.count(id)) ++id;
        s.keyFingers[key] = id;
        InjectTouch({id, TouchPhase::Began, bound->second, timestamp, {}});
    } else {
        if (held == s.keyFingers.end()) return true;
        InjectTouch({held->second, TouchPhase::Ended, bound->second, timestamp, {}});
        s.keyFingers.erase(held);
    }
    return true;
}

void Input::CancelTouches(double timestamp) {
    auto& s = S();
    // Works on a copy and replays the queue over it, to find the fingers that would still be down
    // after every queued event, including ones whose Began is not delivered yet.
    std::map<int, Touch> held = s.down;
    for (const Touch& q : s.queued) {
        if (q.phase == TouchPhase::Ended || q.phase == TouchPhase::Canceled)
            held.erase(q.fingerId);
        else
            held[q.fingerId] = q;
    }
    for (auto& [id, last] : held) {
        Touch t = last;
        t.phase = TouchPhase::Canceled;
        t.deltaPosition = {};
        // Never earlier than the finger's last event, so the cancel sorts after it: cancelling at
        // 2.0 with a Began queued at 2.5 queues the Canceled at 2.5.
        t.timestamp = std::max(timestamp, last.timestamp);
        InjectTouch(t);
    }
    // The key fingers were cancelled above. Forgetting them makes a later release of such a key
    // queue nothing, and its next press start a new touch.
    s.keyFingers.clear();
    // The queue is sorted, so its back is the latest event; releases at or after that time land
    // behind everything queued.
    const double lastMouse = s.mouse.queued.empty() ? timestamp : s.mouse.queued.back().timestamp;
    const Vector2 lastPosition = s.mouse.queued.empty() ? s.mouse.position : s.mouse.queued.back().position;
    for (int button = 0; button < MouseButtonCount; ++button)
        if (HeldAfterQueue(button)) QueueMouse({button, false, lastPosition, std::max(timestamp, lastMouse)});
}

void Input::InjectTouch(const Touch& touch) {
    auto& q = S().queued;
    auto it = std::upper_bound(q.begin(), q.end(), touch.timestamp,
                               [](double t, const Touch& x) { return t < x.timestamp; });
    q.insert(it, touch);
}

void Input::InjectTap(int fingerId, Vector2 position, double down, double up) {
    InjectTouch({fingerId, TouchPhase::Began, position, down, {}});
    InjectTouch({fingerId, TouchPhase::Ended, position, up, {}});
}

void Input::SetFrameScript(std::function<void(double now)> script) { S().frameScript = std::move(script); }

int Input::AddFrameScript(std::function<void(double now)> script) {
    auto& s = S();
    const int handle = nextScriptHandle++;
    s.addedScripts.emplace_back(handle, std::move(script));
    return handle;
}

void Input::RemoveFrameScript(int handle) {
    std::erase_if(S().addedScripts, [handle](const auto& entry) { return entry.first == handle; });
}

void Input::DeliverMouse(double now) {
    auto& m = S().mouse;
    for (int b = 0; b < MouseButtonCount; ++b) m.wentDown[b] = m.wentUp[b] = false;
    // Stands only when no event is due; otherwise the last delivered event's own time replaces it.
    m.timestamp = now;
    m.scroll = m.scrollQueued;
    m.scrollQueued = {};
    size_t taken = 0;
    for (; taken < m.queued.size() && m.queued[taken].timestamp <= now + 1e-9; ++taken) {
        const MouseEvent& e = m.queued[taken];
        m.position = e.position;
        m.timestamp = e.timestamp;
        if (e.button < 0) continue;
        (e.down ? m.wentDown : m.wentUp)[e.button] = true;
        m.held[e.button] = e.down;
    }
    m.queued.erase(m.queued.begin(), m.queued.begin() + static_cast<long>(taken));
}

void Input::BeginFrame(double now) {
    auto& s = S();
    // The script queues before the queue is read; it may not replace itself meanwhile.
    if (s.frameScript) {
        const std::function<void(double)> script = s.frameScript;
        script(now);
    }
    // Copied: a script may add or remove scripts meanwhile.
    const auto added = s.addedScripts;
    // Because of the copy, a script removed during this loop still runs this frame, and one added
    // waits for the next.
    for (const auto& [handle, script] : added)
        if (script) script(now);
    s.current.clear();
    // Keys and text carry no timestamp, so all that is queued by now, by the scripts too, lasts
    // exactly this frame. The clear after each move is needed because a moved-from container has
    // unspecified contents.
    s.keysDown = std::move(s.keysQueued);
    s.keysQueued.clear();
    s.keysUp = std::move(s.keysUpQueued);
    s.keysUpQueued.clear();
    s.text = std::move(s.textQueued);
    s.textQueued.clear();
    std::set<int> seen;
    size_t taken = 0;
    // The small tolerance absorbs rounding in summed frame times: adding 0.1 eight times gives
    // slightly less than 0.8, yet an event at 0.8 is still delivered.
    for (; taken < s.queued.size() && s.queued[taken].timestamp <= now + 1e-9; ++taken) {
        Touch t = s.queued[taken];
        auto prev = s.down.find(t.fingerId);
        // Measured from the finger's previous event, not the previous frame: moves from x 10 to 14
        // and then 20 in one frame give deltas 4 and 6. A finger not yet down keeps the delta it
        // was injected with.
        if (prev != s.down.end()) t.deltaPosition = t.position - prev->second.position;
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled)
            s.down.erase(t.fingerId);
        else
            s.down[t.fingerId] = t;
        s.current.push_back(t);
        seen.insert(t.fingerId);
    }
    s.queued.erase(s.queued.begin(), s.queued.begin() + static_cast<long>(taken));
    DeliverMouse(now);
    for (auto& [id, t] : s.down) {
        // A finger with an event this frame is already in current; a Stationary entry would report
        // it twice.
        if (seen.count(id)) continue;
        Touch st = t;
        st.phase = TouchPhase::Stationary;
        st.deltaPosition = {};
        // A hold is measured at the frame it is seen in, not at the finger's last event.
        st.timestamp = now;
        s.current.push_back(st);
    }
}

// Bindings, scripts and undelivered events go too, and touch support returns to true.
void Input::Reset() { S() = InputState{}; }

}  // namespace engine
