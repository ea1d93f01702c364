#pragma once
// ScriptEventParser: reads a stage's events written as a small script of blocks that test the
// song's step or beat number ("if curStep == 16 then", "if curBeat >= 8 and curBeat <= 11 then",
// "if curBeat % 4 then") and whose lines call commands ("cameraShake(...)",
// "triggerEvent(...)"...). The script is not run: condition forms and command words are found by
// plain text search, and each command line becomes one event per step or beat of its block,
// tagged from the command and its arguments so that a stage listener with that tag can act on
// it. Events are timed by step or beat through DataEventHandler::ins.
//
// A format error throws FormatError; it ends the pass (step blocks or beat blocks) in which it
// happens, and that pass yields nothing.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "songs/NoteEventData.h"

class ScriptEventParser {
public:
    class FormatError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Longest line the reader accepts. Real scripts stay far below it; a damaged file with one
    // endless line is refused instead of being split and scanned command by command.
    static constexpr std::size_t MAX_LINE_LENGTH = 4096;
    // Most steps or beats one block may name, and most events one pass may make: a range or a
    // modulo condition over a damaged file must not turn into millions of events.
    static constexpr std::size_t MAX_BLOCK_NUMBERS = 10000;
    static constexpr std::size_t MAX_EVENTS_PER_PASS = 100000;

    static constexpr const char* STEP_CONDITION = "if curStep";
    static constexpr const char* BEAT_CONDITION = "if curBeat";

    // Trims the text, then writes every run of white space other than line breaks as one space.
    // Throws FormatError for a line longer than MAX_LINE_LENGTH.
    static std::string NormalizeSpaces(const std::string& text);
    // The text between the line's first "(" and first ")", without quote characters, split at
    // every comma (spaces kept). Empty when the line lacks either parenthesis; FormatError when
    // the ")" comes first.
    static std::vector<std::string> SplitArguments(const std::string& line);
    // The events of the step blocks: from the first "if curStep" up to the first "if curBeat"
    // after it, or to the end of the text.
    static std::vector<NoteEventData> ParseStepBlocks(const std::string& text);
    // The events of the beat blocks, the same way round with "if curBeat".
    static std::vector<NoteEventData> ParseBeatBlocks(const std::string& text);
    // The events of one command line: one per step (in order), then one per beat.
    static std::vector<NoteEventData> ParseCommandLine(const std::string& line, const std::vector<int>& steps,
                                                       const std::vector<int>& beats);
};
