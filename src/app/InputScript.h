#pragma once
// InputScript: what a player does on the screen, written down ahead of time for any run of the
// program (`--input FILE`, window or headless, with or without a song), one event a line:
//
//     # T   verb   arguments            T: seconds on the unscaled game clock since start
//     1.0   tap    270,480              press and release 50 ms later at x,y
//     2.0   down   1 100,800            finger 1 goes down
//     2.1   move   1 140,760
//     2.2   up     1
//     3.0   key    escape               press and release (key names as the key bindings)
//     3.5   text   "me@example.org"     typed text, as a text field receives it
//     4.0   shot   pictures/home.png    the picture of the first frame at or after T
//     9.0   quit                        the run ends (as closing the window does)
//
// The clock is the unscaled one, so a script goes on while the game is paused or its time scale
// is 0. Points are pixels of the screen (the window's size, which headless runs take too), from
// the top left like the pictures; a point off the screen presses nothing. "#" outside a quoted
// text starts a comment; blank lines are skipped. A text is written in double quotes, with \"
// and \\ for a quote and a backslash. Events are played in time order, lines of the same time
// in the order written; a finger goes down before it moves or goes up, and up before it goes
// down again; taps (the mouse) do not overlap.
//
// A script that breaks any of this is refused whole, before anything runs, with a message
// naming the file and line ("walk.txt:4: ..."). The file itself must be a regular file of at
// most MaxFileBytes with lines of at most MaxLineBytes; a UTF-8 byte order mark is skipped.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace app {

struct InputEvent {
    enum class Kind { Tap, Down, Move, Up, Key, Text, Shot, Quit };

    double time = 0;
    Kind kind = Kind::Tap;
    // Down, Move, Up: the script's finger number, 0 to MaxFinger.
    int finger = 0;
    // Tap, Down, Move: screen pixels from the top left.
    engine::Vector2 point{};
    // Key: the key's engine name (lower case); Text: the typed text (UTF-8); Shot: the
    // picture's path.
    std::string text;
    // The line of the file it was read from (1 is the first).
    int line = 0;
};

class InputScript {
public:
    static constexpr int MaxFinger = 9;
    // Seconds a tap and a key press are held.
    static constexpr double PressSeconds = 0.05;
    static constexpr std::size_t MaxFileBytes = 64u << 20;
    static constexpr std::size_t MaxLineBytes = 4096;

    // Reads the text of a script; `fileName` is used in messages only. Shot paths are checked
    // against the file system (missing folders are made when the picture is written; the
    // nearest one there must take files).
    static InputScript Parse(std::string_view text, const std::string& fileName);
    // Reads a script file; one that cannot be read is refused like a malformed one.
    static InputScript Load(const std::string& path);

    // The verb of an event as a script writes it ("tap", "shot", ...).
    static const char* VerbName(InputEvent::Kind kind);
    // Whether `name` (any case) is a key a script can press, and its engine name.
    static bool ReadKeyName(std::string_view name, std::string& engineName);

    bool ok() const { return error_.empty(); }
    // "<file>:<line>: <what is wrong>", or "<file>: ..." when the file cannot be read.
    const std::string& error() const { return error_; }
    // In time order.
    const std::vector<InputEvent>& events() const { return events_; }
    // The file name as messages print it.
    const std::string& fileName() const { return fileName_; }
    // The time of the last event (0 for an empty script).
    double endTime() const { return events_.empty() ? 0 : events_.back().time; }
    bool hasShots() const;

private:
    std::vector<InputEvent> events_;
    std::string error_;
    std::string fileName_;
};

}  // namespace app
