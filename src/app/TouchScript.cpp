/*
 * Turns touch files into time-ordered touch events and back, and plans such events from a chart's
 * notes. Load passes a file's text to Parse, which gives either the whole script or an empty one
 * holding just the error. ForNotes and FromEvents build scripts from data in memory, without
 * Parse's checks. Each way of making a script leaves its events stably sorted by time, so events
 * of the same moment keep the order they were added in. ToText writes the format Parse reads.
 */
#include "app/TouchScript.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string_view>
#include <system_error>

#include "app/InputTextFile.h"
#include "app/ScriptFields.h"
#include "engine/core/Log.h"
#include "songs/BoxBaseData.h"

namespace app {

namespace {

const char* KindName(ScriptedTouch::Kind kind) {
    switch (kind) {
    case ScriptedTouch::Kind::Down: return "down";
    case ScriptedTouch::Kind::Move: return "move";
    case ScriptedTouch::Kind::Up: return "up";
    }
    // Reached only by a value outside the enum; Parse would refuse a line with this word.
    return "?";
}

// Splits at runs of spaces and tabs, so double blanks make no empty fields. The views point into
// the caller's line and are valid only as long as its text is.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        // Without this, blanks at the end of a line would add an empty last field and upset the
        // count of four.
        if (i >= line.size()) break;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
        fields.push_back(line.substr(i, j - i));
        i = j;
    }
    return fields;
}

std::string Quoted(std::string_view field) { return "'" + engine::Debug::Printable(std::string(field), 40) + "'"; }

std::string Seconds(double t) {
    char text[48];
    std::snprintf(text, sizeof text, "%.6f", t);
    return text;
}

// Song seconds rounded to the microsecond, so that a written script reads back bit for bit.
double ToMicroseconds(double t) { return std::round(t * 1e6) / 1e6; }

}  // namespace

TouchScript TouchScript::Parse(const std::string& text, const std::string& fileName) {
    TouchScript script;
    const std::string name = engine::Debug::Printable(fileName, 200);
    auto fail = [&](int line, const std::string& what) {
        // A fresh script is returned, so events read before the bad line are dropped with it.
        TouchScript refused;
        refused.error_ = name + ":" + std::to_string(line) + ": " + what;
        return refused;
    };

    // A copy, since the byte order mark is cut in place; left in, it would stick to the first
    // field and make its number unreadable.
    std::string body = text;
    DropByteOrderMark(body);
    std::istringstream in(body);
    int lineNumber = 0;
    for (std::string raw; std::getline(in, raw);) {
        // Blank and comment lines count too, so the number in an error matches the line in the
        // file.
        ++lineNumber;
        std::string_view line(raw);
        if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        // With Windows line ends, getline leaves the '\r'. In "1.5 0 down 2\r" the last field
        // would be "2\r", which ReadWhole refuses. Where a comment was cut, the '\r' went with it.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::vector<std::string_view> f = Fields(line);
        if (f.empty()) continue;
        if (f.size() != 4)
            return fail(lineNumber, "expected 4 fields (time finger down|move|up where), found " +
                                        std::to_string(f.size()));
        ScriptedTouch touch;
        // Kept because the pairing check below runs after sorting, when the position in the list
        // no longer tells the line.
        touch.line = lineNumber;
        if (!ReadNumber(f[0], touch.time) || touch.time < 0)
            return fail(lineNumber, "the time must be a finite number of song seconds, 0 or more, not " + Quoted(f[0]));
        if (!ReadWhole(f[1], touch.finger) || touch.finger < 0 || touch.finger > MaxFinger)
            return fail(lineNumber, "the finger must be a whole number from 0 to " + std::to_string(MaxFinger) +
                                        ", not " + Quoted(f[1]));
        if (f[2] == "down")
            touch.kind = ScriptedTouch::Kind::Down;
        else if (f[2] == "move")
            touch.kind = ScriptedTouch::Kind::Move;
        else if (f[2] == "up")
            touch.kind = ScriptedTouch::Kind::Up;
        else
            return fail(lineNumber, "the event must be down, move or up, not " + Quoted(f[2]));
        const std::string_view where = f[3];
        // A comma alone decides between point and lane: "1,2" is the point x 1, y 2. In "1,2,3"
        // the second part is "2,3", which is refused for its trailing characters.
        if (const size_t comma = where.find(','); comma != std::string_view::npos) {
            double x = 0, y = 0;
            if (!ReadNumber(where.substr(0, comma), x) || !ReadNumber(where.substr(comma + 1), y))
                return fail(lineNumber, "a point must be two finite numbers of world units as x,y, not " + Quoted(where));
            touch.point = {static_cast<float>(x), static_cast<float>(y)};
            // Checked again after narrowing: 1e39 is a finite double but too large for a float.
            if (!std::isfinite(touch.point.x) || !std::isfinite(touch.point.y))
                return fail(lineNumber, "the point " + Quoted(where) + " lies beyond any world");
        } else if (!ReadWhole(where, touch.lane) || touch.lane < 0 || touch.lane >= LaneCount) {
            return fail(lineNumber, "the place must be a lane from 0 to " + std::to_string(LaneCount - 1) +
                                        " or a point x,y in world units, not " + Quoted(where));
        }
        script.events_.push_back(touch);
    }

    // Played in time order; lines of the same time as written.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const ScriptedTouch& a, const ScriptedTouch& b) { return a.time < b.time; });
    // Follows each finger through the sorted events, so lines may stand in any order in the file.
    // At equal times the written order counts: to lift and press a finger at the same moment, the
    // up must come first. A finger still down at the end is accepted.
    std::map<int, int> downAt;  // finger -> line of the down that holds it
    for (const ScriptedTouch& touch : script.events_) {
        const std::string finger = "finger " + std::to_string(touch.finger);
        const auto held = downAt.find(touch.finger);
        if (touch.kind == ScriptedTouch::Kind::Down) {
            if (held != downAt.end())
                return fail(touch.line, finger + " goes down at " + Seconds(touch.time) +
                                            " s while it is still down from line " + std::to_string(held->second));
            downAt[touch.finger] = touch.line;
        } else {
            if (held == downAt.end())
                return fail(touch.line, finger + (touch.kind == ScriptedTouch::Kind::Up ? " goes up" : " moves") +
                                            " at " + Seconds(touch.time) + " s but it is not down");
            if (touch.kind == ScriptedTouch::Kind::Up) downAt.erase(held);
        }
    }
    return script;
}

TouchScript TouchScript::Load(const std::string& path) {
    // The reader's error is passed on as it is, with no line number, since no line was parsed.
    std::string text, error;
    if (!ReadInputTextFile(path, text, error)) {
        TouchScript refused;
        refused.error_ = error;
        return refused;
    }
    return Parse(text, path);
}

// Works in two passes: each note first becomes a down time, an up time and a lane, then fingers
// are given out in order of the down times. Notes that cannot be played are left out and named in
// comments_, not reported as errors.
TouchScript TouchScript::ForNotes(const std::vector<BoxBaseData>& notes, double noteTimeOffset, double offsetMs) {
    struct Planned {
        double down, up;
        int lane;
        float start;
    };
    std::vector<Planned> planned;
    TouchScript script;
    for (const BoxBaseData& note : notes) {
        // Only must-hit notes get touches; to plan either board of a battle, BattleTouches sets
        // the flag on its copies first.
        if (!note.mustHitSection || note.isSkip) continue;
        // The remainder of a negative number is negative in C++, so LaneCount is added and the
        // remainder taken again: with four lanes, -1 gives 3 and 5 gives 1.
        const int lane = ((note.note_id % LaneCount) + LaneCount) % LaneCount;
        const double arrival = static_cast<double>(note.start_time) + noteTimeOffset;
        const double down = ToMicroseconds(arrival + offsetMs / 1000.0);
        if (down < 0) {
            script.comments_.push_back("note at " + Seconds(note.start_time) + " s on lane " + std::to_string(lane) +
                                       " left out: its touch would come before the song starts");
            continue;
        }
        // A hold ends at the note's own end, without offsetMs, and never before its down. A note
        // arriving at 2.0 s with length 0.1 and an offset of 150 ms goes down at 2.15; its end at
        // 2.1 is already past, so the up is 2.15 too.
        const double up = note.IsLongNote()
                              ? std::max(down, ToMicroseconds(arrival + static_cast<double>(note.length)))
                              : ToMicroseconds(down + TapSeconds);
        planned.push_back({down, up, lane, note.start_time});
    }
    std::stable_sort(planned.begin(), planned.end(), [](const Planned& a, const Planned& b) { return a.down < b.down; });

    std::vector<double> freeFrom;  // per finger: when it is up again
    // Takes the lowest finger that is up, where one lifted at exactly this moment counts as free.
    // A hold from 1.0 to 2.0 gets finger 0, a tap at 1.5 gets finger 1, and a note at 2.0 gets
    // finger 0 again.
    for (const Planned& p : planned) {
        int finger = 0;
        while (finger < static_cast<int>(freeFrom.size()) && freeFrom[static_cast<size_t>(finger)] > p.down) ++finger;
        // The search ends one past the last finger in use, so this is true only when all fingers
        // up to MaxFinger are held.
        if (finger > MaxFinger) {
            script.comments_.push_back("note at " + Seconds(p.start) + " s left out: every finger is down");
            continue;
        }
        if (finger == static_cast<int>(freeFrom.size())) freeFrom.push_back(0);
        freeFrom[static_cast<size_t>(finger)] = p.up;
        ScriptedTouch down;
        down.time = p.down;
        down.finger = finger;
        down.kind = ScriptedTouch::Kind::Down;
        down.lane = p.lane;
        ScriptedTouch up = down;
        up.time = p.up;
        up.kind = ScriptedTouch::Kind::Up;
        // The down is added before its up, so the stable sort keeps a hold of no length in the
        // right order.
        script.events_.push_back(down);
        script.events_.push_back(up);
    }
    // An up and a later note's down at the same moment stay in that order: the finger is free.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const ScriptedTouch& a, const ScriptedTouch& b) { return a.time < b.time; });
    return script;
}

std::string TouchScript::ToText() const {
    std::string out = "# time finger down|move|up where (a lane 0 to 3, or x,y in world units)\n";
    // Written behind '#', so the notes left out are named for a reader while Parse skips them.
    for (const std::string& comment : comments_) out += "# " + comment + "\n";
    char line[160];
    for (const ScriptedTouch& t : events_) {
        // A lane of 0 or more takes precedence over the point; events aimed at a point need a
        // negative lane, as BattleTouches sets. Nine significant digits are enough to read a float
        // back exactly.
        if (t.lane >= 0)
            std::snprintf(line, sizeof line, "%.6f %d %s %d\n", t.time, t.finger, KindName(t.kind), t.lane);
        else
            std::snprintf(line, sizeof line, "%.6f %d %s %.9g,%.9g\n", t.time, t.finger, KindName(t.kind),
                          static_cast<double>(t.point.x), static_cast<double>(t.point.y));
        out += line;
    }
    return out;
}

// Neither finger range nor down and up pairs are checked, so the caller must supply sound events.
// They may come unsorted: BattleTouches adds one whole board after the other, and the sort
// interleaves them.
TouchScript TouchScript::FromEvents(std::vector<ScriptedTouch> events) {
    TouchScript script;
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptedTouch& a, const ScriptedTouch& b) { return a.time < b.time; });
    script.events_ = std::move(events);
    return script;
}

}  // namespace app
