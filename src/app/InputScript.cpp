/*
 * Turns the text of an input script into a time-ordered list of events, or into a refusal that
 * carries one message and no events. Parse cuts each line into fields with Fields, reads time,
 * verb and arguments into an InputEvent, then sorts the events and walks them once more to check
 * that presses and releases fit together. Load reads a file and hands its text to Parse, so both
 * entries apply the same grammar. The helpers at the top report a problem through a return value
 * and leave it to Parse to add the file name and line.
 */
#include "app/InputScript.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>

#include "app/InputTextFile.h"
#include "app/ScriptFields.h"
#include "engine/core/Log.h"
#include "engine/input/SdlInput.h"

namespace app {

namespace {

using Kind = InputEvent::Kind;

// Points far off any screen still read (they press nothing); beyond this they are typos.
constexpr double kFarthestPixel = 1e6;

// Splits at the first comma and writes `out` only when both halves pass. The limit of 1e6 is small
// enough for a float to hold every whole pixel exactly.
bool ReadPoint(std::string_view text, engine::Vector2& out) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return false;
    double x = 0, y = 0;
    if (!ReadNumber(text.substr(0, comma), x) || !ReadNumber(text.substr(comma + 1), y)) return false;
    if (std::fabs(x) > kFarthestPixel || std::fabs(y) > kFarthestPixel) return false;
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

std::string Quoted(std::string_view field) { return "'" + engine::Debug::Printable(std::string(field), 40) + "'"; }

// Times in messages get three decimals, fine enough to show the 50 ms of a press. snprintf cuts a
// very large time to the buffer rather than running past it.
std::string Seconds(double t) {
    char text[48];
    std::snprintf(text, sizeof text, "%.3f", t);
    return text;
}

// Whether `s` is well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool ValidUtf8(std::string_view s) {
    // `i` stands on a lead byte at the top of each turn. The lead gives the count `n` of following
    // bytes and the first bits of the code point; each following byte adds six more. For C3 A9, n
    // is 1 and cp goes from 3 to (3 << 6) | 0x29 = 0xE9.
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int n = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            n = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3;
            cp = c & 0x07;
        } else {
            // A following byte without a lead (80 to BF) or a lead of F8 and above ends up here.
            return false;
        }
        for (int k = 1; k <= n; ++k) {
            // A sequence cut off by the end of the text is refused before its missing byte is
            // read.
            if (i + static_cast<std::size_t>(k) >= s.size()) return false;
            const auto cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // The smallest code point that needs n following bytes, indexed by n. C0 80 decodes to 0,
        // below 0x80, and is refused as overlong. Entry 0 only fills the place, as single bytes
        // have already moved on.
        static constexpr std::uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kLeast[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += static_cast<std::size_t>(n) + 1;
    }
    return true;
}

// One line cut into fields: words split by blanks, a double-quoted text (with \" and \\) kept
// whole, and a "#" outside quotes ending the line. False, with `error`, for a text left open or
// a quote inside a word.
struct Field {
    std::string text;
    // Kept beside the text because the quotes themselves are dropped: Parse must still tell
    // "hello" from hello.
    bool quoted = false;
};
bool Fields(std::string_view line, std::vector<Field>& fields, std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        // Also reached right after a word, since the word loop stops at "#": `up 1#note` yields
        // the fields up and 1.
        if (c == '#') break;
        Field f;
        if (c == '"') {
            f.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                if (d == '\\') {
                    // Only the two escapes pass, so a\"b inside quotes becomes a"b, while \n is
                    // refused instead of being taken as a letter or a line break.
                    if (i >= line.size() || (line[i] != '"' && line[i] != '\\')) {
                        error = "in a quoted text a backslash goes before \" or \\ only";
                        return false;
                    }
                    f.text += line[i++];
                    continue;
                }
                f.text += d;
            }
            if (!closed) {
                error = "the quoted text is not closed";
                return false;
            }
            // Without this check "ab"cd would silently become two fields.
            if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '#') {
                error = "a blank must follow the closing quote";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '#') {
                if (line[i] == '"') {
                    error = "a quote inside a word; a text is written whole in quotes";
                    return false;
                }
                f.text += line[i++];
            }
        }
        // An empty pair of quotes still adds a field, which lets Parse answer that the text is
        // empty rather than that it is absent.
        fields.push_back(std::move(f));
    }
    return true;
}

bool EndsWithPng(const std::string& path) {
    // Five characters at least, so a bare ".png" does not count as a picture name.
    if (path.size() < 5) return false;
    std::string tail = path.substr(path.size() - 4);
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".png";
}

// Empty when a picture can be written at `path`, else why not. Missing folders on the way are
// made when the picture is written; the nearest one that is there must take files.
std::string PictureProblem(const std::string& path) {
    if (!EndsWithPng(path)) return "a picture is written as PNG: its name ends in .png";
    namespace fs = std::filesystem;
    // The error_code overloads keep the file system from throwing; a failed query reads as false
    // and the checks go on.
    std::error_code ec;
    const fs::path p(path);
    if (fs::is_directory(p, ec)) return "it is a folder";
    if (fs::exists(p, ec) && !fs::is_regular_file(p, ec)) return "it is not a regular file";
    fs::path folder = p.has_parent_path() ? p.parent_path() : fs::path(".");
    // Climbs to the nearest existing ancestor. For a/b/c.png with only a present, folder goes from
    // a/b to a. The comparison with its own parent stops the climb at the root, whose parent is
    // itself.
    while (!fs::exists(folder, ec) && folder.has_parent_path() && folder.parent_path() != folder)
        folder = folder.parent_path();
    // A relative path of which nothing exists yet ends at its first part, so the working directory
    // is the one that must take the new folder.
    if (!fs::exists(folder, ec)) folder = ".";
    if (!fs::is_directory(folder, ec)) return "a part of its path is not a folder";
    if (::access(folder.c_str(), W_OK) != 0) return "its folder does not take files";
    return {};
}

}  // namespace

// Parse compares verbs with its own literals, so a new kind needs its name both here and there.
const char* InputScript::VerbName(Kind kind) {
    switch (kind) {
    case Kind::Tap: return "tap";
    case Kind::Down: return "down";
    case Kind::Move: return "move";
    case Kind::Up: return "up";
    case Kind::Key: return "key";
    case Kind::Text: return "text";
    case Kind::Shot: return "shot";
    case Kind::Quit: return "quit";
    }
    return "?";
}

// `engineName` is written on success only. The name is lowered first, so "Escape" and "escape"
// give the same event text.
bool InputScript::ReadKeyName(std::string_view name, std::string& engineName) {
    if (name.empty() || name.size() > 32) return false;
    std::string lower(name);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const SDL_Keycode key = SDL_GetKeyFromName(lower.c_str());
    if (key == SDLK_UNKNOWN) return false;
    // Only names the window's own key events carry, so a scripted key is the real one.
    if (engine::SdlInput::KeyName(key) != lower) return false;
    engineName = lower;
    return true;
}

bool InputScript::hasShots() const {
    return std::any_of(events_.begin(), events_.end(), [](const InputEvent& e) { return e.kind == Kind::Shot; });
}

InputScript InputScript::Parse(std::string_view text, const std::string& fileName) {
    InputScript script;
    const std::string name = engine::Debug::Printable(fileName, 200);
    script.fileName_ = name;
    // Builds a fresh script instead of marking the current one, so events read before the bad line
    // never reach the caller. The non-empty error_ is what makes ok() false.
    auto fail = [&](int line, const std::string& what) {
        InputScript refused;
        refused.fileName_ = name;
        refused.error_ = name + ":" + std::to_string(line) + ": " + what;
        return refused;
    };
    // Checked before any line is cut, hence a message without a line number.
    if (text.size() > MaxFileBytes) {
        InputScript refused;
        refused.fileName_ = name;
        refused.error_ = name + ": larger than " + std::to_string(MaxFileBytes >> 20) + " MB";
        return refused;
    }
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

    int lineNumber = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        // The last line may lack a newline. `at` then ends one past the text, which also ends the
        // loop, and a final newline adds no empty line.
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        // Measured before the carriage return is dropped, so that byte counts towards the limit.
        if (line.size() > MaxLineBytes)
            return fail(lineNumber, "a line longer than " + std::to_string(MaxLineBytes >> 10) + " kB");
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::vector<Field> f;
        std::string why;
        if (!Fields(line, f, why)) return fail(lineNumber, why);
        // Skipped lines have already been counted, which keeps the numbers in messages equal to
        // those of an editor.
        if (f.empty()) continue;
        // Quotes are allowed in the third field of a text event and nowhere else. A picture path
        // therefore cannot hold a blank or "#", as it has to be a single bare word. Reading f[1]
        // is in range because k == 2 is tested first.
        for (std::size_t k = 0; k < f.size(); ++k)
            if (f[k].quoted && !(k == 2 && f[1].text == "text" && !f[1].quoted))
                return fail(lineNumber, "only a text event takes a quoted text");

        InputEvent e;
        e.line = lineNumber;
        if (!ReadNumber(f[0].text, e.time) || e.time < 0)
            return fail(lineNumber, "the time must be a finite number of seconds, 0 or more, not " + Quoted(f[0].text));
        if (f.size() < 2) return fail(lineNumber, "a verb must follow the time (tap, down, move, up, key, text, shot, quit)");
        const std::string& verb = f[1].text;
        // The time and the verb take the first two fields, so n arguments mean n + 2 fields. An
        // empty answer is also what makes the later reads of f[2] and f[3] valid, which is why
        // each of them waits for problem.empty().
        auto arguments = [&](std::size_t n, const char* form) -> std::string {
            if (f.size() == n + 2) return {};
            return verb + " takes " + form + ", found " + std::to_string(f.size() - 2) + " argument" +
                   (f.size() - 2 == 1 ? "" : "s");
        };
        auto finger = [&](const Field& field) -> std::string {
            if (!ReadWhole(field.text, e.finger) || e.finger < 0 || e.finger > MaxFinger)
                return "the finger must be a whole number from 0 to " + std::to_string(MaxFinger) + ", not " +
                       Quoted(field.text);
            return {};
        };
        auto point = [&](const Field& field) -> std::string {
            if (!ReadPoint(field.text, e.point))
                return "a point must be two numbers of screen pixels as x,y, not " + Quoted(field.text);
            return {};
        };
        // Holds the first problem found; later checks of the same line run only while it is empty.
        std::string problem;
        if (verb == "tap") {
            e.kind = Kind::Tap;
            problem = arguments(1, "a point x,y");
            if (problem.empty()) problem = point(f[2]);
        } else if (verb == "down" || verb == "move") {
            e.kind = verb == "down" ? Kind::Down : Kind::Move;
            problem = arguments(2, "a finger and a point x,y");
            if (problem.empty()) problem = finger(f[2]);
            if (problem.empty()) problem = point(f[3]);
        } else if (verb == "up") {
            e.kind = Kind::Up;
            problem = arguments(1, "a finger");
            if (problem.empty()) problem = finger(f[2]);
        } else if (verb == "key") {
            e.kind = Kind::Key;
            problem = arguments(1, "a key name");
            if (problem.empty() && !ReadKeyName(f[2].text, e.text))
                problem = "no key is named " + Quoted(f[2].text) + " (escape, return, backspace, space, left, a, 1, ...)";
        } else if (verb == "text") {
            e.kind = Kind::Text;
            problem = arguments(1, "a text in double quotes");
            if (problem.empty() && !f[2].quoted) problem = "the text must be in double quotes, as in \"hello\"";
            if (problem.empty() && f[2].text.empty()) problem = "the text is empty";
            if (problem.empty() && !ValidUtf8(f[2].text)) problem = "the text is not UTF-8";
            // The cast matters: where char is signed, the bytes of non-ASCII letters are negative
            // and would pass as control characters.
            if (problem.empty() && std::any_of(f[2].text.begin(), f[2].text.end(), [](char c) {
                    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
                }))
                problem = "the text holds a control character; use key return, key backspace, ...";
            if (problem.empty()) e.text = f[2].text;
        } else if (verb == "shot") {
            e.kind = Kind::Shot;
            problem = arguments(1, "a picture file");
            if (problem.empty()) {
                e.text = f[2].text;
                // This tests the disk as it is while parsing; nothing is created or reserved for
                // the later write.
                if (const std::string why2 = PictureProblem(e.text); !why2.empty())
                    problem = "the picture " + Quoted(e.text) + " cannot be written: " + why2;
            }
        } else if (verb == "quit") {
            e.kind = Kind::Quit;
            problem = arguments(0, "nothing");
        } else {
            problem = "unknown verb " + Quoted(verb) + " (tap, down, move, up, key, text, shot, quit)";
        }
        if (!problem.empty()) return fail(lineNumber, problem);
        script.events_.push_back(std::move(e));
    }

    // Played in time order; lines of the same time as written.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.time < b.time; });
    std::map<int, int> downAt;  // finger -> line of the down that holds it
    // Times are 0 or more, so -1 lets the first tap through.
    double mouseFree = -1;      // when the last tap lets go of the mouse
    int lastTap = 0;
    // Runs on the sorted list, so the rules follow the time and not the order in the file: a down
    // written below its up is fine if its time is earlier. At equal times the written order
    // decides, so `2.0 up 1` followed by `2.0 down 1` passes.
    for (const InputEvent& e : script.events_) {
        const std::string fingerName = "finger " + std::to_string(e.finger);
        const auto held = downAt.find(e.finger);
        switch (e.kind) {
        case Kind::Tap:
            // After a tap at 1.0 the mouse is held until 1.05: a tap at 1.02 is refused, one at
            // 1.1 passes. Taps leave downAt alone, so they may fall while fingers are down.
            if (e.time < mouseFree)
                return fail(e.line, "the tap at " + Seconds(e.time) + " s comes while the tap of line " +
                                        std::to_string(lastTap) + " is still held (a tap lasts " +
                                        std::to_string(static_cast<int>(PressSeconds * 1000)) + " ms)");
            mouseFree = e.time + PressSeconds;
            lastTap = e.line;
            break;
        case Kind::Down:
            if (held != downAt.end())
                return fail(e.line, fingerName + " goes down at " + Seconds(e.time) +
                                        " s while it is still down from line " + std::to_string(held->second));
            downAt[e.finger] = e.line;
            break;
        case Kind::Move:
        case Kind::Up:
            if (held == downAt.end())
                return fail(e.line, fingerName + (e.kind == Kind::Up ? " goes up" : " moves") + " at " +
                                        Seconds(e.time) + " s but it is not down");
            // Frees the finger for another down. A finger still held when the script ends is
            // accepted.
            if (e.kind == Kind::Up) downAt.erase(held);
            break;
        default: break;
        }
    }
    return script;
}

InputScript InputScript::Load(const std::string& path) {
    // The same limits as every text file named on the command line (size, line length, a
    // regular file, a byte-order mark dropped).
    std::string text, error;
    // The reader's message is passed on as it stands. The text then goes through Parse with the
    // path as its name, so errors in a line name the same file.
    if (!ReadInputTextFile(path, text, error, InputTextLimits{MaxFileBytes, MaxLineBytes})) {
        InputScript refused;
        refused.fileName_ = engine::Debug::Printable(path, 200);
        refused.error_ = error;
        return refused;
    }
    return Parse(text, path);
}

}  // namespace app
