#include "engine/input/SdlInput.h"

#include <algorithm>
#include <cmath>
#include <cctype>
#include <string>
#include <set>

#include "engine/input/Input.h"
#include "engine/platform/SdlGameClock.h"

namespace engine {

int SdlInput::FingerFor(SDL_FingerID id, bool create) {
    if (auto it = fingers_.find(id); it != fingers_.end()) return it->second;
    if (!create) return -1;
    std::set<int> used;
    for (auto& [sdl, engineId] : fingers_) used.insert(engineId);
    int next = 1;
    while (used.count(next)) ++next;
    fingers_[id] = next;
    return next;
}

bool SdlInput::Handle(const SDL_Event& e, int windowWidth, int windowHeight, double frameTime, double moment) {
    const double own = std::isnan(moment) ? SdlGameClock::FromEventTimestamp(e.common.timestamp) : moment;
    return HandleAt(e, windowWidth, windowHeight, std::min(own, frameTime));
}

bool SdlInput::HandleAt(const SDL_Event& e, int windowWidth, int windowHeight, double stamp) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const std::string name = KeyName(e.key.keysym.sym);
            if (name.empty()) return true;
            const bool down = e.type == SDL_KEYDOWN;
            // A bound key is a touch, pressed and released at the key event's own moments.
            if (Input::KeyEvent(name, down, stamp)) return true;
            // Held keys repeat, so a held backspace keeps deleting.
            if (down)
                Input::InjectKeyDown(name);
            else
                Input::InjectKeyUp(name);
            return true;
        }
        case SDL_TEXTINPUT:
            Input::InjectText(e.text.text);
            return true;
        case SDL_WINDOWEVENT:
            // Without the focus no release reaches us: held touches end as cancelled.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) CancelAll(stamp);
            return false;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Input::InjectMouseScroll({flip * static_cast<float>(e.wheel.x), flip * static_cast<float>(e.wheel.y)});
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: {
            const bool motion = e.type == SDL_MOUSEMOTION;
            // SDL's mouse copies of touches: the fingers themselves are handled below.
            if ((motion ? e.motion.which : e.button.which) == SDL_TOUCH_MOUSEID) return true;
            const int mx = motion ? e.motion.x : e.button.x;
            const int my = motion ? e.motion.y : e.button.y;
            const Vector2 at{static_cast<float>(mx), static_cast<float>(windowHeight - my)};
            // The mouse itself: its buttons and pointer, for a game that reads the mouse.
            if (motion) Input::InjectMouseMove(at, stamp);
            else if (const int button = MouseButton(e.button.button); button >= 0)
                Input::InjectMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN, at, stamp);
            if (motion && !mouseDown_) return true;
            Touch t;
            t.fingerId = 0;
            t.position = at;
            t.timestamp = stamp;
            t.phase = e.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began
                      : e.type == SDL_MOUSEBUTTONUP ? TouchPhase::Ended
                                                    : TouchPhase::Moved;
            if (e.type == SDL_MOUSEBUTTONUP && !mouseDown_) return true;
            mouseDown_ = e.type != SDL_MOUSEBUTTONUP;
            Input::InjectTouch(t);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Touches SDL makes up from the mouse are already the mouse's.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
            const int id = FingerFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) return true;  // motion or release of a finger whose press was not seen
            Touch t;
            t.fingerId = id;
            // Normalised to the window, y down; the engine's screen has y up.
            t.position = {e.tfinger.x * static_cast<float>(windowWidth),
                          (1.0f - e.tfinger.y) * static_cast<float>(windowHeight)};
            t.timestamp = stamp;
            t.phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                      : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                               : TouchPhase::Moved;
            if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
            Input::InjectTouch(t);
            return true;
        }
        default: return false;
    }
}

int SdlInput::MouseButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

std::string SdlInput::KeyName(SDL_Keycode key) {
    // Text entry's editing keys, by the names text fields ask for.
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER) return "return";
    std::string name = SDL_GetKeyName(key);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

void SdlInput::CancelAll(double stamp) {
    Input::CancelTouches(stamp);
    mouseDown_ = false;
    fingers_.clear();
}

void SdlInput::Reset() {
    mouseDown_ = false;
    fingers_.clear();
}

}  // namespace engine
