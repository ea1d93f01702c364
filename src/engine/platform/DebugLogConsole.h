#pragma once
// DebugLogConsole: the in-game debug console's command part, a developer tool. Commands are
// registered by word with a description and typed parameters (whole numbers or text); a
// typed line "word arg..." runs the command after converting its arguments. A line with an
// unknown word, a missing, extra or unconvertible argument logs an error and runs nothing.
// A text parameter that comes last takes the rest of the line (so "dct 01/01/2030 00:00:00"
// passes one text with a space); elsewhere a text is one word or a "quoted" run.
//
// The console exists only in builds with the developer option FOURLANE_DEBUG_CONSOLE (the dev
// preset turns it on): without it Available() is false and nothing else is declared.
//
// Lines given before any command is registered (the program's --debug-command) wait in a
// queue until RunQueuedLines, which the game calls once its commands are in place.
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class DebugLogConsole {
public:
    static constexpr bool Available() {
#ifdef FOURLANE_DEBUG_CONSOLE
        return true;
#else
        return false;
#endif
    }

#ifdef FOURLANE_DEBUG_CONSOLE
    enum class ParameterType { Int, Text };
    using Argument = std::variant<int, std::string>;
    using Action = std::function<void(const std::vector<Argument>&)>;

    struct Command {
        std::string word;
        std::string description;
        std::vector<ParameterType> parameters;
        Action action;
    };

    // Registers (or replaces) a command.
    static void AddCommand(const std::string& word, const std::string& description, std::function<void()> action);
    static void AddCommand(const std::string& word, const std::string& description, std::function<void(int)> action);
    static void AddCommand(const std::string& word, const std::string& description,
                           std::function<void(const std::string&)> action);
    static void AddCommand(Command command);
    static bool RemoveCommand(const std::string& word);
    static const Command* FindCommand(const std::string& word);
    static const std::vector<Command>& Commands();

    // Parses and runs one line; false (with an error in the log) when it ran nothing.
    static bool ExecuteCommand(const std::string& line);

    // The queue of lines waiting for the game's commands.
    static void QueueLine(const std::string& line);
    // Runs the queued lines in order and empties the queue; how many ran.
    static int RunQueuedLines();
    static std::size_t QueuedLineCount();

    // Forgets every command and queued line.
    static void Reset();
#endif
};

}  // namespace engine
