/*
 * Passes each log line to the registered sinks and, depending on level and switches, to stderr.
 * The Log methods all end in Write, which copies the sinks and switches under the mutex and does
 * its output after releasing it. LogCapture is a sink that lasts as long as its object and keeps
 * the lines for its query methods. Printable stands apart: Write does not call it, so text reaches
 * the sinks as it was given.
 */
#include "engine/core/Log.h"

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
    // The variable's presence alone turns this on, even with an empty value; SetVerbose can change
    // it later.
    bool verbose = std::getenv("FOURLANE_LOG_VERBOSE") != nullptr;
};
LogState& State() {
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

void Debug::LogCurrentException(const std::string& context) {
    std::string prefix = context.empty() ? std::string() : context + ": ";
    try {
        // Rethrows the exception being handled to learn its type, so this must be called from
        // within a catch handler. With no exception in flight, a bare throw ends the program
        // through std::terminate.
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
    // Ids count up and are not handed out again, so removing an old id cannot drop a newer sink.
    int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Debug::RemoveSink(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

std::string Debug::Printable(std::string_view text, std::size_t maxChars) {
    std::string out;
    std::size_t chars = 0;
    auto escape = [&out](unsigned value, const char* format) {
        char buf[12];
        std::snprintf(buf, sizeof buf, format, value);
        out += buf;
    };
    for (std::size_t i = 0; i < text.size(); ++chars) {
        // The limit counts characters of the input, not of the longer escaped output. With
        // maxChars 3, "abcd" gives "abc...", while "abc" ends the loop first and gets no dots.
        if (chars == maxChars) {
            out += "...";
            break;
        }
        const auto c = static_cast<unsigned char>(text[i]);
        // The length of a well-formed UTF-8 sequence starting here; 0 when it is not one.
        std::size_t length = 0;
        if (c < 0x80) {
            length = 1;
        } else {
            // The lead byte sets the length. C0 and C1 could only begin overlong forms, and F5
            // upwards would pass U+10FFFF, so they get 0.
            const std::size_t want = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
            // The length check comes first, so a sequence cut off by the end of the text is never
            // read past it.
            bool ok = want > 0 && i + want <= text.size();
            for (std::size_t k = 1; ok && k < want; ++k) ok = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
            if (ok && want == 3) {
                const auto c1 = static_cast<unsigned char>(text[i + 1]);
                ok = !(c == 0xE0 && c1 < 0xA0) && !(c == 0xED && c1 >= 0xA0);  // overlong, surrogate
            } else if (ok && want == 4) {
                const auto c1 = static_cast<unsigned char>(text[i + 1]);
                ok = !(c == 0xF0 && c1 < 0x90) && !(c == 0xF4 && c1 >= 0x90);  // overlong, past U+10FFFF
            }
            length = ok ? want : 0;
        }
        if (length == 0) {
            // Only one byte is consumed, so decoding resumes at the very next one: E2 82 41
            // becomes \xe2, \x82 and then a plain A.
            escape(c, "\\x%02x");
            ++i;
        } else if (length == 1) {
            switch (c) {
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                // Doubled so that a backslash followed by n in the input stays distinct from an
                // escaped newline.
                case '\\': out += "\\\\"; break;
                default:
                    if (c < 0x20 || c == 0x7F)
                        escape(c, "\\x%02x");
                    else
                        out += static_cast<char>(c);
            }
            ++i;
        } else if (length == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
            // U+0080..U+009F: the C1 controls, which terminals obey like escape sequences.
            escape(static_cast<unsigned char>(text[i + 1]), "\\u%04x");
            // After C2 the second byte equals the code point, which is why it alone was printed:
            // C2 85 is U+0085.
            i += 2;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

void Debug::SetConsoleOutput(bool on) { State().console = on; }
void Debug::SetVerbose(bool on) { State().verbose = on; }

void Debug::Write(LogLevel level, const std::string& text) {
    auto& s = State();
    std::map<int, Sink> sinks;
    bool console, verbose;
    {
        std::lock_guard lock(s.mutex);
        // Copied so that the sinks run without the lock. The mutex is not recursive, and a sink
        // that logs or adds a sink would otherwise block on it.
        sinks = s.sinks;
        console = s.console;
        verbose = s.verbose;
    }
    LogLine line{level, text};
    for (auto& [id, sink] : sinks) sink(line);
    // Plain Log lines need verbose as well as console; the other levels need console alone. Sinks
    // have received the line in either case.
    if (console && (level != LogLevel::Log || verbose)) {
        std::fprintf(stderr, "[%s] %s\n", ToString(level), text.c_str());
    }
}

LogCapture::LogCapture() {
    // The sink holds `this`, so lines go to this very object until the destructor removes the
    // sink.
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
    // rfind from position 0 can match only at the start, so it does not search the rest of the
    // line. An empty prefix counts every line.
    for (auto& l : lines_) n += l.text.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
}

}  // namespace engine
