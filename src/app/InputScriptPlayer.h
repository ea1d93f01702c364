#pragma once
// InputScriptPlayer: plays an input script into a running program the way the window's own
// events reach it. While installed it is asked at the start of every frame (an added input
// frame script, so a song's touch file can play beside it); each event whose time the frame's
// unscaled clock has reached becomes the SDL event the window would have read (a mouse click
// for a tap, finger events, key presses, typed text) and goes through an engine::SdlInput
// stamped at its own time, so the touches, the mouse and the keys, and through them the event
// system, see it as a real one. A shot or a quit that has come due is kept for the front end:
// it writes the picture of the frame once the frame has run (TakeShots) and ends the run
// (quitRequested; Application::Quit is asked too).
//
// Points are pixels from the screen's top left, as in the window; the screen size is read
// each frame, so a window turned on its side keeps them on the screen it shows.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/InputScript.h"

namespace engine {
class SdlInput;
}

namespace app {

class InputScriptPlayer {
public:
    explicit InputScriptPlayer(InputScript script);
    ~InputScriptPlayer();
    InputScriptPlayer(const InputScriptPlayer&) = delete;
    InputScriptPlayer& operator=(const InputScriptPlayer&) = delete;

    void Install();
    void Uninstall();

    // One frame's turn (what the input's frame script calls): `now` is the frame's clock.
    void Feed(double now);

    // The pictures that came due in the frames run since the last call, in order.
    std::vector<std::string> TakeShots();
    // A quit line has come due.
    bool quitRequested() const { return quit_; }
    // Every event has been handed over (a tap's and a key's release included).
    bool finished() const { return next_ >= steps_.size(); }
    // The script's time of the last thing it does.
    double endTime() const { return steps_.empty() ? 0 : steps_.back().time; }
    const InputScript& script() const { return script_; }

    // Empty when every event was handed over; else the warning a cut script gives, naming the
    // first event that was not ("walk.txt:12: tap at 30.000 s was not delivered: ...").
    std::string UndeliveredWarning(double endedAt) const;

private:
    // One thing handed to the input at its moment: an event, or a tap's or key's release.
    struct Step {
        double time = 0;
        std::size_t event = 0;  // index into the script's events
        bool release = false;
    };
    void Play(const Step& step);

    InputScript script_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    std::unique_ptr<engine::SdlInput> input_;
    std::vector<std::string> shots_;
    std::map<int, engine::Vector2> fingerAt_;  // where each held finger last was
    bool quit_ = false;
    int handle_ = 0;
};

}  // namespace app
