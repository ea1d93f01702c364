#pragma once
// GameLog: where game code sends its progress and diagnostic texts. By default the messages
// are dropped: nothing is formatted or written, and any value (or none) is accepted. With
// `--verbose` (SetEnabled(true)) they go to the engine log as plain lines, the level that is
// only printed in verbose runs, so a maintainer can see the errors the game tolerates:
// "[GameLog] text" and "[GameLog] error: text". Values that cannot be written to a stream
// appear as "<value>".
#include <ostream>
#include <sstream>
#include <string>

class GameLog {
public:
    template <class... A>
    static void Log(A&&... parts) {
        if (enabled_) Write("", parts...);
    }
    template <class... A>
    static void LogError(A&&... parts) {
        if (enabled_) Write("error: ", parts...);
    }

    static void SetEnabled(bool on) { enabled_ = on; }
    static bool enabled() { return enabled_; }

private:
    template <class T>
    static void Put(std::ostream& out, const T& value) {
        if constexpr (requires { out << value; }) out << value;
        else out << "<value>";
    }
    template <class... A>
    static void Write(const char* kind, const A&... parts) {
        std::ostringstream out;
        (Put(out, parts), ...);
        Emit(kind + out.str());
    }
    static void Emit(const std::string& text);

    static inline bool enabled_ = false;
};
