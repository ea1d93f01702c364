#pragma once
// RemoteConfigService: the game's stand-in for the analytics service's remote configuration
// values. No such service can be reached from here; its one source is the file
// "remote_config.json" in the persistent data folder, a JSON object of key to value:
//   { "SDWEEKSRT": "213", "MAXHEL": 50, "ISCLLAPI": true }
// Texts are taken as they are, numbers and booleans as their JSON text ("50", "true"); members
// of other kinds are skipped with a log line. The file is read once, on the first question
// asked after start-up (again after Reset, or when the persistent data folder has changed,
// which only tests do; the values then start afresh from the new folder's file):
//   - a readable file: the service is available and its values are ready at once;
//   - no file: unavailable, and the game settles on its cached values in its first frame;
//   - a file that is not a JSON object: one error in the engine log, then as no file.
// Tests and tools can also drive it through the control surface below, the way the real
// service reports its values after a fetch; what they set lies over what the file gave.
#include <map>
#include <optional>
#include <string>

class RemoteConfigService {
public:
    // The file of values in the persistent data folder.
    static constexpr const char* FILE_NAME = "remote_config.json";

    // Whether a configuration service is there at all. Without one the game settles on its
    // cached values at once instead of waiting for a fetch that never comes.
    static bool IsAvailable();
    // Whether the fetched values are ready to read.
    static bool IsReady();
    // The fetched value of a key, or nothing.
    static std::optional<std::string> GetValue(const std::string& key);

    // Control surface.
    static void SetAvailable(bool available);
    static void SetReady(bool ready);
    static void SetValue(const std::string& key, const std::string& value);
    // Unavailable, not ready, no values; the file is read again on the next question.
    static void Reset();

private:
    struct State {
        bool sourceRead = false;
        std::string sourceFolder;  // the persistent data folder the file was read from
        bool available = false;
        bool ready = false;
        std::map<std::string, std::string> values;
    };
    static State& S();
    // S() with the file read into it once.
    static State& Loaded();
    static void ReadFile(State& state);
};
