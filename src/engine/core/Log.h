#pragma once
// The engine's log: plain, warning, error and exception lines.
// Lines go to every registered sink; by default warnings and errors are written to stderr
// (plain lines too when FOURLANE_LOG_VERBOSE is set). Tests capture lines with LogCapture.
#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Log, Warning, Error, Exception };

const char* ToString(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

class Debug {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void Log(const std::string& text);
    static void LogWarning(const std::string& text);
    static void LogError(const std::string& text);
    static void LogException(const std::exception& e);
    static void LogException(const std::string& text);
    // Logs whatever exception is currently being handled (call inside a catch block).
    static void LogCurrentException(const std::string& context = {});

    // Adds a sink; returns its id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Whether the default stderr output is on (tests and benchmarks switch it off).
    static void SetConsoleOutput(bool on);
    static void SetVerbose(bool on);

    // Outside text (ids, keys, file content) made safe to echo in a message: control
    // characters, C1 controls and bytes that are not UTF-8 are written as escapes ("\x1b"),
    // a backslash as "\\", and the text is cut to `maxChars` characters ("..." marks a cut).
    static std::string Printable(std::string_view text, std::size_t maxChars = 100);

private:
    static void Write(LogLevel level, const std::string& text);
};

// Collects every log line written while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    // Lines of one level, or lines containing a text.
    std::vector<std::string> Texts(LogLevel level) const;
    bool Contains(const std::string& fragment) const;
    bool Contains(LogLevel level, const std::string& fragment) const;
    int Count(LogLevel level) const;
    int CountStartingWith(const std::string& prefix) const;
    void Clear() { lines_.clear(); }

private:
    int sinkId_;
    std::vector<LogLine> lines_;
};

}  // namespace engine
