/*
 * Fans log lines out to registered sinks and, for most levels, to stderr. The public log calls all
 * end in Write, which snapshots the shared state under its mutex and then delivers with the mutex
 * released. LogCapture is one such sink: it registers itself on construction, stores the lines it
 * receives and answers queries over them until it is destroyed.
 */
#include "engine/Log.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>

namespace engine {

namespace {
struct LogState {
    std::mutex mutex;
    std::map<int, Debug::Sink> sinks;
    int nextId = 1;
    bool console = true;
    // The variable's presence is what counts, so even a value of 0 turns verbose on.
    bool verbose = std::getenv("FOURLANE_LOG_VERBOSE") != nullptr;
};
LogState& State() {
    // Built on first use, so logging already works from static initialisers in other source files.
    static LogState state;
    return state;
}
}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Log: return "log";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Exception: return "exception";
    }
    return "log";
}

void Debug::Log(const std::string& text) { Write(LogLevel::Log, text); }
void Debug::LogWarning(const std::string& text) { Write(LogLevel::Warning, text); }
void Debug::LogError(const std::string& text) { Write(LogLevel::Error, text); }
void Debug::LogException(const std::exception& e) { Write(LogLevel::Exception, e.what()); }
void Debug::LogException(const std::string& text) { Write(LogLevel::Exception, text); }

// Call this only from inside a catch block: the bare throw rethrows the exception being handled,
// and with none active it ends the process. With context "Load" and an exception saying "bad
// file", the line reads "Load: bad file".
void Debug::LogCurrentException(const std::string& context) {
    std::string prefix = context.empty() ? std::string() : context + ": ";
    try {
        throw;
    } catch (const std::exception& e) {
        Write(LogLevel::Exception, prefix + e.what());
    } catch (...) {
        Write(LogLevel::Exception, prefix + "unknown exception");
    }
}

int Debug::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Debug::RemoveSink(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

void Debug::SetConsoleOutput(bool on) { State().console = on; }
void Debug::SetVerbose(bool on) { State().verbose = on; }

void Debug::Write(LogLevel level, const std::string& text) {
    auto& s = State();
    std::map<int, Sink> sinks;
    bool console, verbose;
    {
        // Copying under the lock and calling sinks after it is released lets a sink log, or add
        // and remove sinks, without deadlocking on this non-recursive mutex.
        std::lock_guard lock(s.mutex);
        sinks = s.sinks;
        console = s.console;
        verbose = s.verbose;
    }
    LogLine line{level, text};
    // Ids only grow and the map is ordered by id, so sinks run in the order they were added.
    for (auto& [id, sink] : sinks) sink(line);
    // Verbose affects only the console and only plain Log lines; sinks receive those lines either
    // way.
    if (console && (level != LogLevel::Log || verbose)) {
        std::fprintf(stderr, "[%s] %s\n", ToString(level), text.c_str());
    }
}

LogCapture::LogCapture() {
    // The sink holds this object's address, so the capture must stay in place until its destructor
    // removes the sink.
    sinkId_ = Debug::AddSink([this](const LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() { Debug::RemoveSink(sinkId_); }

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::vector<std::string> out;
    for (auto& l : lines_)
        if (l.level == level) out.push_back(l.text);
    return out;
}

bool LogCapture::Contains(const std::string& fragment) const {
    for (auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, const std::string& fragment) const {
    for (auto& l : lines_)
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (auto& l : lines_) n += l.level == level ? 1 : 0;
    return n;
}

int LogCapture::CountStartingWith(const std::string& prefix) const {
    int n = 0;
    // Searching backwards from position 0 can match only at the start, so the rest of a long line
    // is not scanned. An empty prefix counts every line.
    for (auto& l : lines_) n += l.text.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
}

}  // namespace engine
