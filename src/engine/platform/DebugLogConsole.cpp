/*
 * Turns typed lines into calls of registered commands. The overloads of AddCommand that take a
 * callback wrap it together with its parameter list and pass it to the one that takes a Command,
 * which stores it in state shared by the whole class. ExecuteCommand cuts a line into tokens,
 * looks the command up by the first, converts every argument and only then calls the action.
 * QueueLine merely stores a line; RunQueuedLines later puts the stored ones through
 * ExecuteCommand. The shared state has no lock, so calls must not overlap between threads.
 */
#include "engine/platform/DebugLogConsole.h"

#ifdef FOURLANE_DEBUG_CONSOLE

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct State {
    std::vector<DebugLogConsole::Command> commands;
    std::vector<std::string> queued;
};

// Built on first use, so a command can be registered even while other static objects are still
// being constructed.
State& S() {
    static State state;
    return state;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

void SkipSpaces(const std::string& line, std::size_t& at) {
    while (at < line.size() && IsSpace(line[at])) ++at;
}

// One word, or a "quoted" run without its quotes; false for an unterminated quote.
bool NextToken(const std::string& line, std::size_t& at, std::string& token) {
    SkipSpaces(line, at);
    token.clear();
    // A quote has meaning only at the start of a token: a"b c splits into a"b and c.
    if (at < line.size() && line[at] == '"') {
        const std::size_t close = line.find('"', at + 1);
        if (close == std::string::npos) return false;
        token = line.substr(at + 1, close - at - 1);
        at = close + 1;
        return true;
    }
    const std::size_t start = at;
    while (at < line.size() && !IsSpace(line[at])) ++at;
    // At the end of the line this yields an empty token and still returns true, so callers must
    // test for empty themselves.
    token = line.substr(start, at - start);
    return true;
}

// Accepts the whole text or nothing: 12x stops before its end and is refused, and 3000000000 fits
// a 64-bit long but fails the int range test. On failure out keeps its value.
bool ParseInt(const std::string& text, int& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an error left by an
    // earlier call would reject a good number.
    errno = 0;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

std::string TrimRight(std::string text) {
    while (!text.empty() && IsSpace(text.back())) text.pop_back();
    return text;
}

}  // namespace

void DebugLogConsole::AddCommand(Command command) {
    for (Command& existing : S().commands)
        if (existing.word == command.word) {
            // Replacing in place keeps words unique and leaves the command at its old position in
            // Commands().
            existing = std::move(command);
            return;
        }
    S().commands.push_back(std::move(command));
}

void DebugLogConsole::AddCommand(const std::string& word, const std::string& description,
                                 std::function<void()> action) {
    // An empty callback is allowed: the command then does nothing, yet its line still counts as
    // run.
    AddCommand(Command{word, description, {}, [action](const std::vector<Argument>&) {
                           if (action) action();
                       }});
}

void DebugLogConsole::AddCommand(const std::string& word, const std::string& description,
                                 std::function<void(int)> action) {
    AddCommand(Command{word, description, {ParameterType::Int}, [action](const std::vector<Argument>& args) {
                           // ExecuteCommand has already converted one argument to match the
                           // declared Int, so at(0) and get<int> succeed when called from there.
                           if (action) action(std::get<int>(args.at(0)));
                       }});
}

void DebugLogConsole::AddCommand(const std::string& word, const std::string& description,
                                 std::function<void(const std::string&)> action) {
    AddCommand(Command{word, description, {ParameterType::Text}, [action](const std::vector<Argument>& args) {
                           if (action) action(std::get<std::string>(args.at(0)));
                       }});
}

bool DebugLogConsole::RemoveCommand(const std::string& word) {
    auto& commands = S().commands;
    for (auto it = commands.begin(); it != commands.end(); ++it)
        if (it->word == word) {
            commands.erase(it);
            return true;
        }
    return false;
}

// The pointer leads into the command vector, so adding or removing commands, or Reset, can
// invalidate it.
const DebugLogConsole::Command* DebugLogConsole::FindCommand(const std::string& word) {
    for (const Command& c : S().commands)
        if (c.word == word) return &c;
    return nullptr;
}

const std::vector<DebugLogConsole::Command>& DebugLogConsole::Commands() { return S().commands; }

bool DebugLogConsole::ExecuteCommand(const std::string& line) {
    std::size_t at = 0;
    std::string word;
    NextToken(line, at, word);
    if (word.empty()) {
        Debug::LogError("Debug console: empty command line");
        return false;
    }
    const Command* command = FindCommand(word);
    if (!command) {
        Debug::LogError("Debug console: unknown command '" + Debug::Printable(word) + "'");
        return false;
    }
    std::vector<Argument> args;
    for (std::size_t i = 0; i < command->parameters.size(); ++i) {
        const bool last = i + 1 == command->parameters.size();
        std::string token;
        if (command->parameters[i] == ParameterType::Text && last) {
            SkipSpaces(line, at);
            // Spaces inside the text survive: for a single Text parameter, "say a  b " passes "a
            // b".
            token = TrimRight(line.substr(at));
            at = line.size();
            if (token.size() >= 2 && token.front() == '"' && token.back() == '"') token = token.substr(1, token.size() - 2);
        } else if (!NextToken(line, at, token)) {
            Debug::LogError("Debug console: '" + word + "': unterminated quote");
            return false;
        }
        // A quoted empty argument, "", ends up here too and counts as missing.
        if (token.empty()) {
            Debug::LogError("Debug console: '" + word + "' needs " + std::to_string(command->parameters.size()) +
                            " argument(s)");
            return false;
        }
        if (command->parameters[i] == ParameterType::Int) {
            int value = 0;
            if (!ParseInt(token, value)) {
                Debug::LogError("Debug console: '" + word + "': '" + Debug::Printable(token) + "' is not a whole number");
                return false;
            }
            args.emplace_back(value);
        } else {
            args.emplace_back(token);
        }
    }
    // For "speed 5 6" with one Int parameter, the 6 is still unread here and the line is refused
    // before the action runs.
    SkipSpaces(line, at);
    if (at < line.size()) {
        Debug::LogError("Debug console: '" + word + "': too many arguments");
        return false;
    }
    // Copied: the command may replace or remove itself while it runs.
    const Action action = command->action;
    try {
        // From here on the command pointer may dangle, so the handler below uses only the local
        // word.
        action(args);
    } catch (...) {
        Debug::LogCurrentException("Debug console: '" + word + "'");
        return false;
    }
    return true;
}

void DebugLogConsole::QueueLine(const std::string& line) { S().queued.push_back(line); }

int DebugLogConsole::RunQueuedLines() {
    std::vector<std::string> lines;
    // Taking the whole queue first keeps the loop valid when a command queues another line; that
    // line waits for the next call. Lines that fail are dropped as well, not retried.
    lines.swap(S().queued);
    int ran = 0;
    for (const std::string& line : lines)
        if (ExecuteCommand(line)) ++ran;
    return ran;
}

std::size_t DebugLogConsole::QueuedLineCount() { return S().queued.size(); }

void DebugLogConsole::Reset() { S() = State{}; }

}  // namespace engine

#endif
