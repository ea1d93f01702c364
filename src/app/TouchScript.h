#pragma once
// TouchScript: a play's touches written down ahead of time, one event a line:
//
//     # time  finger  down|move|up  where
//     1.625   0       down          2          lane 2: its anchor's x on the perfect line
//     1.675   0       up            2
//     2.000   1       down          -0.5,-3.2  a point in world units
//
// The time is in song seconds (the song clock the play judges against; 0 or more), the finger
// a whole number from 0 to MaxFinger, where a lane 0 to 3 or "x,y" in world units. "#" starts
// a comment that runs to the end of the line; blank lines are skipped. Events are played in
// time order (lines with the same time in the order they are written), and in that order a
// finger goes down, may move, and goes up before it goes down again; a finger still down at
// the end of the file stays down.
//
// A file that breaks any of this is refused whole, with a message naming the file and line.
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct BoxBaseData;

namespace app {

struct ScriptedTouch {
    enum class Kind { Down, Move, Up };

    double time = 0;
    int finger = 0;
    Kind kind = Kind::Down;
    // 0 to 3 for a lane; -1 when `point` is given.
    int lane = -1;
    // World units; used when `lane` is -1.
    engine::Vector2 point{};
    // The line of the file it was read from (1 is the first; 0 for a script not read from text).
    int line = 0;
};

class TouchScript {
public:
    // Fingers 0 to 99: ids from engine::Input::KeyFingerBase up belong to key-bound touches.
    static constexpr int MaxFinger = 99;
    static constexpr int LaneCount = 4;
    // Seconds a generated tap stays down.
    static constexpr double TapSeconds = 0.05;

    // Reads the text of a touch file; `fileName` is only used in messages.
    static TouchScript Parse(const std::string& text, const std::string& fileName);
    // Reads a touch file, held to the limits of ReadInputTextFile (a regular file of at most
    // 64 MB, lines of at most 4 kB, a UTF-8 byte-order mark allowed); one that cannot be read
    // or breaks a limit is refused like a malformed one.
    static TouchScript Load(const std::string& path);
    // The touches of a chart's player notes (skipped notes left out): each goes down
    // `offsetMs` milliseconds after the note arrives at the perfect line (its start_time plus
    // `noteTimeOffset`, the play's note time offset) on the note's lane; a tap goes up
    // TapSeconds later, a held note when its end arrives (never before its own down). Each
    // note takes the lowest finger that is free at its down. A note whose touch would come
    // before the song starts (time below 0) is left out and named in a comment.
    static TouchScript ForNotes(const std::vector<BoxBaseData>& notes, double noteTimeOffset, double offsetMs);

    // A script of the given events (put in time order, equal times kept in their order).
    static TouchScript FromEvents(std::vector<ScriptedTouch> events);

    bool ok() const { return error_.empty(); }
    // "<file>:<line>: <what is wrong>" (or "<file>: ..." when the file cannot be read); empty
    // for a good script.
    const std::string& error() const { return error_; }
    // In time order.
    const std::vector<ScriptedTouch>& events() const { return events_; }
    // The script as a touch file that Parse reads back to the same events (times to the
    // microsecond).
    std::string ToText() const;

private:
    std::vector<ScriptedTouch> events_;
    std::vector<std::string> comments_;
    std::string error_;
};

}  // namespace app
