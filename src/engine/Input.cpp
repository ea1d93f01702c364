/*
 * Collects injected touches, keys and text and releases them frame by frame. Events wait in the
 * queues of one shared InputState until BeginFrame moves them into the per-frame fields that the
 * getters read. Bound keys join the same touch queue through KeyEvent, so they are delivered just
 * like fingers. Touches wait for their timestamp, while keys and text go out with the next frame
 * whatever its time.
 */
#include "engine/Input.h"

#include <algorithm>
#include <map>
#include <set>

namespace engine {

namespace {
struct InputState {
    std::vector<Touch> queued;  // kept sorted by timestamp (stable)
    std::vector<Touch> current;
    std::map<int, Touch> down;  // fingers currently down
    std::set<std::string> keysQueued, keysDown;
    std::string textQueued, text;
    std::map<std::string, Vector2> bindings;
    std::map<std::string, int> keyFingers;  // bound keys held now, and their finger ids
    std::function<void(double)> frameScript;
};
InputState& S() {
    static InputState s;
    return s;
}
}  // namespace

std::vector<Touch>& Input::current() { return S().current; }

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
    if (keyCode > 32 && keyCode < 127) return std::string(1, static_cast<char>(keyCode));
    return {};
}

bool Input::GetKeyDown(int keyCode) {
    const std::string name = KeyName(keyCode);
    // An unnamed code gives an empty string, which must not be looked up as if it were a key.
    return !name.empty() && GetKeyDown(name);
}

void Input::InjectKeyDown(const std::string& key) { S().keysQueued.insert(key); }

const std::string& Input::inputString() { return S().text; }
void Input::InjectText(const std::string& text) { S().textQueued += text; }

void Input::BindKey(const std::string& key, Vector2 screenPoint) { S().bindings[key] = screenPoint; }

void Input::UnbindKey(const std::string& key) { S().bindings.erase(key); }

void Input::ClearKeyBindings() { S().bindings.clear(); }

bool Input::IsKeyBound(const std::string& key) { return S().bindings.count(key) > 0; }

bool Input::KeyEvent(const std::string& key, bool down, double timestamp) {
    auto& s = S();
    const auto bound = s.bindings.find(key);
    if (bound == s.bindings.end()) return false;
    auto held = s.keyFingers.find(key);
    if (down) {
        if (held != s.keyFingers.end()) return true;  // the key repeats while held
        std::set<int> used;
        // Finds the smallest free id: with 100 and 102 held, the next key gets 101. Ids return to
        // the pool on release.
        for (auto& [k, id] : s.keyFingers) used.insert(id);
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

// Replays the queue over a copy of the fingers now down, to learn which will still be down after
// delivery. A finger with a queued Ended is left out; one with only a queued Began is included.
void Input::CancelTouches(double timestamp) {
    auto& s = S();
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
        // Never earlier than the finger's last event, or the queue would sort the cancel before
        // it.
        t.timestamp = std::max(timestamp, last.timestamp);
        InjectTouch(t);
    }
    // Forgets the held keys, so their next press starts a new touch and a late release is ignored.
    s.keyFingers.clear();
}

void Input::InjectTouch(const Touch& touch) {
    auto& q = S().queued;
    // upper_bound inserts after events of equal time, so a Began and an Ended with the same
    // timestamp keep the order they were injected in.
    auto it = std::upper_bound(q.begin(), q.end(), touch.timestamp,
                               [](double t, const Touch& x) { return t < x.timestamp; });
    q.insert(it, touch);
}

// The up time must not be before the down time, since the queue sorts by time and would deliver
// Ended first.
void Input::InjectTap(int fingerId, Vector2 position, double down, double up) {
    InjectTouch({fingerId, TouchPhase::Began, position, down, {}});
    InjectTouch({fingerId, TouchPhase::Ended, position, up, {}});
}

void Input::SetFrameScript(std::function<void(double now)> script) { S().frameScript = std::move(script); }

void Input::BeginFrame(double now) {
    auto& s = S();
    // The script queues before the queue is read; it may not replace itself meanwhile.
    if (s.frameScript) {
        const std::function<void(double)> script = s.frameScript;
        script(now);
    }
    s.current.clear();
    s.keysDown = std::move(s.keysQueued);
    // A moved-from set has no guaranteed content, so it is cleared explicitly; the text queue is
    // treated alike.
    s.keysQueued.clear();
    s.text = std::move(s.textQueued);
    s.textQueued.clear();
    std::set<int> seen;
    size_t taken = 0;
    // The queue is sorted, so the loop can stop at the first event not yet due. The tolerance lets
    // an event at 0.5 through when the clock reads 0.4999999999.
    for (; taken < s.queued.size() && s.queued[taken].timestamp <= now + 1e-9; ++taken) {
        Touch t = s.queued[taken];
        auto prev = s.down.find(t.fingerId);
        // Measured from the finger's previous event, not the previous frame: x going from 10 to 14
        // to 20 within one frame gives deltas of 4 and 6.
        if (prev != s.down.end()) t.deltaPosition = t.position - prev->second.position;
        // The finger leaves the down map, yet its final event is still delivered below.
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled)
            s.down.erase(t.fingerId);
        else
            s.down[t.fingerId] = t;
        s.current.push_back(t);
        seen.insert(t.fingerId);
    }
    s.queued.erase(s.queued.begin(), s.queued.begin() + static_cast<long>(taken));
    // Works on copies, so the down map keeps the time of each finger's last real event, which
    // CancelTouches compares against.
    for (auto& [id, t] : s.down) {
        if (seen.count(id)) continue;
        Touch st = t;
        st.phase = TouchPhase::Stationary;
        st.deltaPosition = {};
        // A hold is measured at the frame it is seen in, not at the finger's last event.
        st.timestamp = now;
        s.current.push_back(st);
    }
}

// Clears everything, including key bindings and the frame script, not just pending events.
void Input::Reset() { S() = InputState{}; }

}  // namespace engine
