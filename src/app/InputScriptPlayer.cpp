/*
 * Turns a parsed input script into SDL events and hands them to an SdlInput as the frame clock
 * passes their times. The constructor expands the script's events into time-sorted steps, with a
 * separate release step for taps and keys. After Install, the input's frame script calls Feed,
 * which plays the due steps in order and moves next_ on; finished and UndeliveredWarning read that
 * same index. Pictures and quitting are not input: Play stores them in shots_ and quit_ for the
 * caller to collect after the frame.
 */
#include "app/InputScriptPlayer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <utility>

#include "engine/platform/Application.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/input/SdlInput.h"

namespace app {

namespace {

using Kind = InputEvent::Kind;

// The touch device the script's fingers are on: any id but SDL's mouse-made one.
constexpr SDL_TouchID kScriptTouchDevice = 1;

std::string Seconds(double t) {
    char text[48];
    std::snprintf(text, sizeof text, "%.3f", t);
    return text;
}

// The length of the longest start of `text`, at most `limit` bytes, that ends between two
// UTF-8 characters.
std::size_t Utf8Cut(const std::string& text, std::size_t from, std::size_t limit) {
    // `from` must not exceed the text's size, or the unsigned subtraction would wrap round.
    std::size_t n = std::min(limit, text.size() - from);
    // When the whole rest fits there is nothing to cut. Otherwise the cut steps back while the
    // byte after it is a continuation byte (binary 10xxxxxx): with a limit of 31 and a two-byte
    // character at bytes 30 and 31, n goes from 31 to 30 and the character moves whole to the next
    // piece.
    if (from + n < text.size())
        while (n > 0 && (static_cast<unsigned char>(text[from + n]) & 0xC0) == 0x80) --n;
    return n;
}

}  // namespace

InputScriptPlayer::InputScriptPlayer(InputScript script)
    : script_(std::move(script)), input_(std::make_unique<engine::SdlInput>()) {
    const std::vector<InputEvent>& events = script_.events();
    for (std::size_t i = 0; i < events.size(); ++i) {
        // A step holds an index, not a pointer, so script_ must keep its events unchanged for as
        // long as the steps are used.
        steps_.push_back({events[i].time, i, false});
        if (events[i].kind == Kind::Tap || events[i].kind == Kind::Key)
            steps_.push_back({events[i].time + InputScript::PressSeconds, i, true});
    }
    // Releases fall in among later events by their time; equal times keep the order made.
    std::stable_sort(steps_.begin(), steps_.end(), [](const Step& a, const Step& b) { return a.time < b.time; });
}

// The installed callback captures `this`, so it has to be removed before the object goes.
InputScriptPlayer::~InputScriptPlayer() { Uninstall(); }

// A handle of 0 means not installed, which makes repeated calls of Install or Uninstall harmless.
// Uninstall leaves next_ alone, so a later Install carries on from the same step.
void InputScriptPlayer::Install() {
    if (handle_) return;
    handle_ = engine::Input::AddFrameScript([this](double now) { Feed(now); });
}

void InputScriptPlayer::Uninstall() {
    if (!handle_) return;
    engine::Input::RemoveFrameScript(handle_);
    handle_ = 0;
}

// The small tolerance keeps a step from slipping a frame through rounding in the clock. A long
// frame plays several steps at once, but none after a quit, even one due at the same time; those
// count as undelivered.
void InputScriptPlayer::Feed(double now) {
    while (next_ < steps_.size() && steps_[next_].time <= now + 1e-9 && !quit_) Play(steps_[next_++]);
}

void InputScriptPlayer::Play(const Step& step) {
    const InputEvent& e = script_.events()[step.event];
    // At least 1, because finger positions are divided by the size below.
    const int w = std::max(1, engine::Screen::width());
    const int h = std::max(1, engine::Screen::height());
    // Stamped with the step's own time, not the frame's, so a tap keeps its press length even when
    // both halves fall in one frame.
    auto handle = [&](const SDL_Event& event) { input_->HandleAt(event, w, h, step.time); };
    SDL_Event ev;
    // SDL_Event is a union: clearing it all leaves the fields not set below at zero.
    std::memset(&ev, 0, sizeof ev);
    switch (e.kind) {
    case Kind::Tap: {
        const int x = static_cast<int>(std::lround(e.point.x));
        const int y = static_cast<int>(std::lround(e.point.y));
        if (!step.release) {
            // The pointer comes to the point, then the button goes down there.
            ev.type = SDL_MOUSEMOTION;
            ev.motion.x = x;
            ev.motion.y = y;
            handle(ev);
            std::memset(&ev, 0, sizeof ev);
        }
        ev.type = step.release ? SDL_MOUSEBUTTONUP : SDL_MOUSEBUTTONDOWN;
        ev.button.button = SDL_BUTTON_LEFT;
        ev.button.state = step.release ? SDL_RELEASED : SDL_PRESSED;
        ev.button.clicks = 1;
        ev.button.x = x;
        ev.button.y = y;
        handle(ev);
        break;
    }
    case Kind::Down:
    case Kind::Move:
    case Kind::Up: {
        static_assert(InputScript::MaxFinger < 100);
        ev.type = e.kind == Kind::Down ? SDL_FINGERDOWN : e.kind == Kind::Move ? SDL_FINGERMOTION : SDL_FINGERUP;
        ev.tfinger.touchId = kScriptTouchDevice;
        // Script finger 0 becomes SDL finger 1, and so on.
        ev.tfinger.fingerId = e.finger + 1;
        engine::Vector2 at = e.point;
        // A finger lifts where it last was, so the point of an Up event is not used.
        if (e.kind == Kind::Up) at = fingerAt_[e.finger];
        else fingerAt_[e.finger] = e.point;
        // SDL gives finger positions as fractions of the window: x = 320 on a 640 wide screen
        // becomes 0.5.
        ev.tfinger.x = at.x / static_cast<float>(w);
        ev.tfinger.y = at.y / static_cast<float>(h);
        ev.tfinger.pressure = e.kind == Kind::Up ? 0.0f : 1.0f;
        handle(ev);
        break;
    }
    case Kind::Key:
        ev.type = step.release ? SDL_KEYUP : SDL_KEYDOWN;
        ev.key.state = step.release ? SDL_RELEASED : SDL_PRESSED;
        ev.key.keysym.sym = SDL_GetKeyFromName(e.text.c_str());
        ev.key.keysym.scancode = SDL_GetScancodeFromKey(ev.key.keysym.sym);
        handle(ev);
        break;
    case Kind::Text: {
        // SDL hands typed text over in pieces of at most 31 bytes, cut between characters.
        constexpr std::size_t kPiece = sizeof ev.text.text - 1;
        for (std::size_t from = 0; from < e.text.size();) {
            const std::size_t n = Utf8Cut(e.text, from, kPiece);
            // No character boundary within the limit, as in a long run of stray continuation
            // bytes: stopping here avoids an endless loop.
            if (n == 0) break;
            std::memset(&ev, 0, sizeof ev);
            ev.type = SDL_TEXTINPUT;
            std::memcpy(ev.text.text, e.text.data() + from, n);
            handle(ev);
            from += n;
        }
        break;
    }
    case Kind::Shot: shots_.push_back(e.text); break;
    case Kind::Quit:
        quit_ = true;
        engine::Application::Quit();
        break;
    }
}

// The exchange empties the list, so each picture is handed out once.
std::vector<std::string> InputScriptPlayer::TakeShots() { return std::exchange(shots_, {}); }

std::string InputScriptPlayer::UndeliveredWarning(double endedAt) const {
    if (finished()) return {};
    const Step& first = steps_[next_];
    const InputEvent& e = script_.events()[first.event];
    // Counts steps, not events: a tap that was never begun counts as two.
    const std::size_t left = steps_.size() - next_;
    return script_.fileName() + ":" + std::to_string(e.line) + ": " + InputScript::VerbName(e.kind) + " at " +
           Seconds(e.time) + " s" + (first.release ? " (its release)" : "") + " was not delivered: the run ended at " +
           Seconds(endedAt) + " s (" + std::to_string(left) + " step" + (left == 1 ? "" : "s") + " of the script cut)";
}

}  // namespace app
