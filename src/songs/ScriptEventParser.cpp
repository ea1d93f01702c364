/*
 * Turns script text into events in two separate passes, one for step blocks and one for beat
 * blocks. A pass normalises the whole text, cuts out its region, splits that into blocks and walks
 * the lines of each block in order. The condition line opens the block and fills its number set;
 * every later line is read as a command and copied once per number. The tempo list of
 * DataEventHandler::ins must be filled before a pass that makes events at step or beat 0 or above.
 * Errors leave as exceptions, so a pass returns all of its events or none.
 */
#include "songs/ScriptEventParser.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <unordered_set>

#include "songs/DataEventHandler.h"

namespace {

using FormatError = ScriptEventParser::FormatError;

constexpr const char* kWhite = " \t\n\r\f\v";

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(kWhite);
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(kWhite);
    return text.substr(first, last - first + 1);
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Every piece between occurrences of `separator`, empty pieces included.
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    // The tail after the last separator is a piece too, so the result is never empty: empty text
    // gives one empty piece.
    pieces.push_back(text.substr(start));
    return pieces;
}

std::string RemoveChars(std::string text, const char* chars) {
    const std::string_view remove(chars);
    std::erase_if(text, [remove](char c) { return remove.find(c) != std::string_view::npos; });
    return text;
}

// The text after the first `mark` of `part`, up to the next one.
std::string TextAfter(const std::string& part, const std::string& mark) {
    const auto at = part.find(mark);
    // A missing mark gives empty text, which ParseWholeNumber then refuses.
    if (at == std::string::npos) return {};
    const auto start = at + mark.size();
    const auto next = part.find(mark, start);
    return part.substr(start, next == std::string::npos ? std::string::npos : next - start);
}

int ParseWholeNumber(const std::string& text) {
    std::string digits = Trim(text);
    const char* begin = digits.data();
    const char* end = begin + digits.size();
    // std::from_chars takes a minus sign but no plus sign, so a plus is stepped over by hand.
    if (begin != end && *begin == '+') ++begin;
    int value = 0;
    const auto result = std::from_chars(begin, end, value);
    // Refuses empty text, text without digits, a value too large for int, and anything left after
    // the digits: "16" passes, "16a" does not.
    if (begin == end || result.ec != std::errc() || result.ptr != end)
        throw FormatError("not a whole number: \"" + text + "\"");
    return value;
}

// The condition between the line's first "if" and first "then", spaces removed.
std::string ConditionText(const std::string& line) {
    const auto ifAt = line.find("if");
    const auto thenAt = line.find("then");
    // The last test keeps the length below from wrapping around, since positions are unsigned and
    // "then" may stand before "if".
    if (ifAt == std::string::npos || thenAt == std::string::npos || thenAt < ifAt + 2)
        throw FormatError("condition without \"then\": \"" + Trim(line) + "\"");
    // The lines come from normalised text, where tabs are spaces already, so removing spaces is
    // enough: "if curStep == 16 then" gives "curStep==16".
    return RemoveChars(line.substr(ifAt + 2, thenAt - ifAt - 2), " ");
}

// The step or beat numbers of one block, each at most once.
class BlockNumbers {
public:
    void Add(int number) {
        // Repeats are dropped before the limit is checked, so they never count towards it, and a
        // step named twice gets its events once.
        if (!seen_.insert(number).second) return;
        if (list_.size() >= ScriptEventParser::MAX_BLOCK_NUMBERS)
            throw FormatError("a block names more than " + std::to_string(ScriptEventParser::MAX_BLOCK_NUMBERS) +
                              " steps or beats");
        list_.push_back(number);
    }
    const std::vector<int>& list() const { return list_; }

private:
    // Keeps the order of first mention, which becomes the order of the events; the set beside it
    // only answers whether a number was seen.
    std::vector<int> list_;
    std::unordered_set<int> seen_;
};

// "curStep==16orcurStep==32": the number after each "==".
void AddEqualities(const std::string& line, BlockNumbers& numbers) {
    for (const auto& part : Split(ConditionText(line), "or")) {
        if (!Contains(part, "==")) throw FormatError("condition part without \"==\": \"" + part + "\"");
        numbers.Add(ParseWholeNumber(TextAfter(part, "==")));
    }
}

// "curBeat>=8andcurBeat<=11": every number from the low end to the high end.
void AddRange(const std::string& line, BlockNumbers& numbers) {
    // Wider than int, so that high - low can't overflow when the ends are near the limits of int.
    long long low = 0;
    long long high = 0;
    for (const auto& part : Split(ConditionText(line), "and")) {
        if (Contains(part, ">=")) low = ParseWholeNumber(TextAfter(part, ">="));
        if (Contains(part, "<=")) high = ParseWholeNumber(TextAfter(part, "<="));
    }
    // A reversed range names no beats and is not an error; the commands of its block then make no
    // events.
    if (low > high) return;
    // Checked before the loop, so a huge range costs nothing. 0 to 9999 is 10000 numbers and
    // passes; 0 to 10000 is refused.
    if (high - low >= static_cast<long long>(ScriptEventParser::MAX_BLOCK_NUMBERS))
        throw FormatError("beat range " + std::to_string(low) + " to " + std::to_string(high) + " is too wide");
    for (long long beat = low; beat <= high; ++beat) numbers.Add(static_cast<int>(beat));
}

// "curBeat%4": every multiple of 4 from 0 to 999.
void AddMultiples(const std::string& line, BlockNumbers& numbers) {
    constexpr int kLastBeat = 999;
    for (const auto& part : Split(ConditionText(line), "or")) {
        if (!Contains(part, "%")) throw FormatError("condition part without \"%\": \"" + part + "\"");
        const int divisor = ParseWholeNumber(TextAfter(part, "%"));
        // The remainder below is undefined for a divisor of zero.
        if (divisor == 0) throw FormatError("modulo by zero: \"" + part + "\"");
        // A divisor of 4 adds 0, 4, 8 and so on up to 996, which is 250 beats. Multiples shared
        // with an earlier part of the condition are dropped by Add.
        for (int beat = 0; beat <= kLastBeat; ++beat)
            if (beat % divisor == 0) numbers.Add(beat);
    }
}

// The region of the text from the first `start` mark, cut before the first `other` mark when
// that stands after it; every block of it begins with `start`.
std::vector<std::string> Blocks(const std::string& text, const std::string& start, const std::string& other) {
    std::vector<std::string> blocks;
    const auto from = text.find(start);
    if (from == std::string::npos) return blocks;
    const auto otherAt = text.find(other);
    const auto to = (otherAt != std::string::npos && otherAt > from) ? otherAt : text.size();
    // The region begins with the mark, so the first piece is empty and is skipped. Split removes
    // the mark, and it is put back because the passes know a condition line by it.
    for (auto& piece : Split(text.substr(from, to - from), start))
        if (!piece.empty()) blocks.push_back(start + piece);
    return blocks;
}

std::vector<std::string> Lines(const std::string& block) {
    std::vector<std::string> lines;
    for (auto& line : Split(block, "\n"))
        if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

void Append(std::vector<NoteEventData>& events, std::vector<NoteEventData>&& more) {
    // Tested before the insert, so the list never grows past the limit, not even for a moment.
    if (events.size() + more.size() > ScriptEventParser::MAX_EVENTS_PER_PASS)
        throw FormatError("the script makes more than " + std::to_string(ScriptEventParser::MAX_EVENTS_PER_PASS) +
                          " events");
    events.insert(events.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

// The text after the first space, or all of it.
std::string AfterFirstSpace(const std::string& text) {
    // SplitArguments keeps the space that follows a comma, so " dad" becomes "dad" here, while
    // "dad" stays as it is.
    const auto at = text.find(' ');
    return at == std::string::npos ? text : text.substr(at + 1);
}

// Without a parenthesis find returns npos, and substr then gives the whole text.
std::string UpToParenthesis(const std::string& text) { return text.substr(0, text.find('(')); }

// What one command line makes, before it is placed at steps and beats.
struct Command {
    std::string tag;
    std::string eventName;
    std::string data1;
    std::string data2;
    std::string data3;
};

void RequireArguments(const std::vector<std::string>& args, std::size_t needed, const std::string& line) {
    if (args.size() < needed)
        throw FormatError("command needs " + std::to_string(needed) + " arguments: \"" + Trim(line) + "\"");
}

}  // namespace

std::string ScriptEventParser::NormalizeSpaces(const std::string& text) {
    std::size_t lineStart = 0;
    // The raw text is measured, so blanks that would be squeezed out later count too. The "<="
    // lets the loop visit the empty line after a final line break; lineStart then becomes size + 1
    // and ends it.
    while (lineStart <= text.size()) {
        auto lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string::npos) lineEnd = text.size();
        if (lineEnd - lineStart > MAX_LINE_LENGTH)
            throw FormatError("line longer than " + std::to_string(MAX_LINE_LENGTH) + " characters");
        lineStart = lineEnd + 1;
    }
    // One pass: every run of blanks other than line breaks (space, tab, vertical tab, form
    // feed) becomes one space. A regular expression would recurse once per character of a
    // run and overflow the stack on a long one.
    const std::string trimmed = Trim(text);
    std::string out;
    out.reserve(trimmed.size());
    bool inRun = false;
    for (const char c : trimmed) {
        const bool blank = c == ' ' || c == '\t' || c == '\v' || c == '\f';
        if (blank) {
            // Only the first blank of a run is written. An indented line therefore keeps one
            // leading space, which is why command lines are trimmed before they serve as a tag.
            if (!inRun) out.push_back(' ');
        } else {
            out.push_back(c);
        }
        inRun = blank;
    }
    return out;
}

std::vector<std::string> ScriptEventParser::SplitArguments(const std::string& line) {
    const auto open = line.find('(');
    const auto close = line.find(')');
    if (open == std::string::npos || close == std::string::npos) return {};
    // With the parentheses reversed, the length in the next step would wrap around.
    if (close < open) throw FormatError("\")\" before \"(\": \"" + Trim(line) + "\"");
    // Split returns at least one piece, so "f()" has one empty argument and passes a check for one
    // argument.
    return Split(RemoveChars(line.substr(open + 1, close - open - 1), "\"'"), ",");
}

std::vector<NoteEventData> ScriptEventParser::ParseCommandLine(const std::string& line, const std::vector<int>& steps,
                                                               const std::vector<int>& beats) {
    const std::vector<std::string> args = SplitArguments(line);
    // Reads an argument that may be absent as empty text. Indexing args directly is only allowed
    // after its size was checked.
    const auto arg = [&args](std::size_t i) { return i < args.size() ? args[i] : std::string(); };
    const bool hasNumbers = !steps.empty() || !beats.empty();

    Command command;
    // Words are searched anywhere in the line and the first match wins, so the order of the
    // branches counts: "doTweenZoom" contains "doTween" and has to be tested before it.
    if (Contains(line, "makeLuaText") || Contains(line, "setTextString")) {
        RequireArguments(args, 2, line);
        command = {"makeLuaText-" + args[1], "Lyric", (args[0] == "set" || args[0] == "sung") ? args[0] : "",
                   args[1], arg(2)};
    } else if (Contains(line, "cameraShake")) {
        RequireArguments(args, 3, line);
        // Arguments keep their spaces in the tag: "cameraShake(game, 0.01, 0.2)" gives the tag
        // "Screen Shake- 0.01- 0.2".
        command = {"Screen Shake-" + args[1] + "-" + args[2], "Screen Shake", args[1], args[2], ""};
    } else if (Contains(line, "doTweenZoom") && args.size() >= 4 && Trim(args[1]) == "camGame") {
        command = {"doTweenZoom-" + args[1] + "-" + args[2], "Set Cam Zoom", args[2], args[3], ""};
    } else if (Contains(line, "doTween")) {
        // A line without numbers makes no event, so a short argument list is let through there. A
        // zoom of another camera, or one with fewer than four arguments, also ends up in this
        // branch.
        if (hasNumbers) RequireArguments(args, 4, line);
        const std::string text = Trim(line);
        command = {text, UpToParenthesis(text), arg(1), arg(2), arg(3)};
    } else if (Contains(line, "triggerEvent")) {
        const std::string kind = arg(0);
        if (!args.empty() && (kind == "Lyric" || kind == "lyric")) {
            RequireArguments(args, 3, line);
            // The first argument is the event kind, so the event's data start at the second one.
            command = {"makeLuaText-" + args[1] + "-" + args[2], "Lyric", args[1], args[2], arg(3)};
        } else if (!args.empty() && (kind == "Change Character" || kind == "Play Animation")) {
            RequireArguments(args, 3, line);
            command = {kind + "-" + args[1] + "-" + args[2], kind, AfterFirstSpace(args[1]),
                       AfterFirstSpace(args[2]), ""};
        } else {
            RequireArguments(args, 1, line);
            command = {Trim(line), args[0], arg(1), arg(2), arg(3)};
        }
    } else if (Contains(line, "(") && Contains(line, ")")) {
        // Any other call keeps its whole text as the tag. "foo(a, b)" gives the event name "foo"
        // and the data "a", " b" and an empty third.
        const std::string text = Trim(line);
        command = {text, UpToParenthesis(text), arg(0), arg(1), arg(2)};
    } else {
        // Lines without a call, such as "end", make nothing.
        return {};
    }

    // Steps and beats become music time through the event track's own tempo list.
    const auto requireTempo = [&line](int number) {
        // A negative number asks for no tempo list. For the others a missing list ends the pass,
        // because the event could not be given a time.
        if (number < 0) return;
        const DataEventHandler* handler = DataEventHandler::ins;
        if (!handler || handler->listBPMChanged.empty())
            throw FormatError("no tempo list to time the script event \"" + Trim(line) + "\"");
    };
    std::vector<NoteEventData> events;
    events.reserve(steps.size() + beats.size());
    for (int step : steps) {
        // Checked inside the loop, so a command without numbers never needs the tempo list.
        requireTempo(step);
        // Exactly one of the last two values carries the number and the other is -1; the beat loop
        // passes them the other way round.
        events.emplace_back(-1, command.tag, command.eventName, command.data1, command.data2, command.data3, true,
                            step, -1);
    }
    for (int beat : beats) {
        requireTempo(beat);
        events.emplace_back(-1, command.tag, command.eventName, command.data1, command.data2, command.data3, true,
                            -1, beat);
    }
    return events;
}

std::vector<NoteEventData> ScriptEventParser::ParseStepBlocks(const std::string& text) {
    std::vector<NoteEventData> events;
    // Normalising has to come first: the condition mark holds a single space, so "if  curStep"
    // with two would not be found.
    for (const auto& block : Blocks(NormalizeSpaces(text), STEP_CONDITION, BEAT_CONDITION)) {
        // A fresh set for each block, so numbers don't carry over into the next one.
        BlockNumbers steps;
        for (const auto& line : Lines(block)) {
            // The line with the condition is read for its numbers only, so a command needs a line
            // of its own. Steps 16 and 32 followed by two command lines make four events.
            if (Contains(line, STEP_CONDITION))
                AddEqualities(line, steps);
            else
                Append(events, ParseCommandLine(line, steps.list(), {}));
        }
    }
    return events;
}

std::vector<NoteEventData> ScriptEventParser::ParseBeatBlocks(const std::string& text) {
    std::vector<NoteEventData> events;
    for (const auto& block : Blocks(NormalizeSpaces(text), BEAT_CONDITION, STEP_CONDITION)) {
        BlockNumbers beats;
        for (const auto& line : Lines(block)) {
            // The forms are tried in turn: "==", then a range with both ends, then "%". A
            // condition line of no known form is handed on as a command with no beats, and so
            // makes no events.
            const bool condition = Contains(line, BEAT_CONDITION);
            if (condition && Contains(line, "=="))
                AddEqualities(line, beats);
            else if (condition && Contains(line, "and") && Contains(line, ">=") && Contains(line, "<="))
                AddRange(line, beats);
            else if (!condition || !Contains(line, "%"))
                Append(events, ParseCommandLine(line, {}, beats.list()));
            else
                AddMultiples(line, beats);
        }
    }
    return events;
}
