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
};
InputState& S() {
    static InputState s;
    return s;
}
}  // namespace

std::vector<Touch>& Input::current() { return S().current; }

bool Input::GetKeyDown(const std::string& key) { return S().keysDown.count(key) > 0; }
void Input::InjectKeyDown(const std::string& key) { S().keysQueued.insert(key); }

const std::string& Input::inputString() { return S().text; }
void Input::InjectText(const std::string& text) { S().textQueued += text; }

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

void Input::BeginFrame(double now) {
    auto& s = S();
    s.current.clear();
    s.keysDown = std::move(s.keysQueued);
    s.keysQueued.clear();
    s.text = std::move(s.textQueued);
    s.textQueued.clear();
    std::set<int> seen;
    size_t taken = 0;
    for (; taken < s.queued.size() && s.queued[taken].timestamp <= now + 1e-9; ++taken) {
        Touch t = s.queued[taken];
        auto prev = s.down.find(t.fingerId);
        if (prev != s.down.end()) t.deltaPosition = t.position - prev->second.position;
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled)
            s.down.erase(t.fingerId);
        else
            s.down[t.fingerId] = t;
        s.current.push_back(t);
        seen.insert(t.fingerId);
    }
    s.queued.erase(s.queued.begin(), s.queued.begin() + static_cast<long>(taken));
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

void Input::Reset() { S() = InputState{}; }

}  // namespace engine
