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
//
// It also stands in for the separate remote configuration service that the banners are
// fetched from: an environment is selected, a fetch is made with user and app attributes,
// and the fetch-completed handlers learn where the answer came from (the remote service, or
// the cached or default configuration when it could not be reached). The app configuration's
// values are JSON texts by key ("banner" holds the banner list); from the file, a member that
// is an object or an array is such a value (as its JSON text), and so is a text member (as the
// text). The stand-in answers a fetch at once: from the remote service while the service is
// available, else from the cache; SetFetchOrigin makes it answer otherwise.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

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

    // --- the app configuration service ---
    enum class ConfigOrigin { Default, Cached, Remote };
    // What a fetch sends besides the environment.
    struct FetchAttributes {
        std::map<std::string, bool> user;
        std::map<std::string, std::string> app;
    };
    using FetchCompleted = std::function<void(ConfigOrigin)>;

    // Registers a handler of every later fetch's completion; returns its handle.
    static int AddFetchCompleted(FetchCompleted handler);
    static void RemoveFetchCompleted(int handle);
    static void SetEnvironmentId(const std::string& environmentId);
    // Fetches the app configuration; every registered handler then hears the answer's origin.
    static void FetchConfigs(FetchAttributes attributes);
    // The app configuration's JSON text under the key, `defaultValue` when it has none.
    static std::string GetJson(const std::string& key, const std::string& defaultValue);

    // What the last fetch sent, and how many fetches were made (for tests).
    static const std::string& environmentId();
    static const FetchAttributes& lastFetchAttributes();
    static int fetchCount();

    // Control surface.
    static void SetAvailable(bool available);
    static void SetReady(bool ready);
    static void SetValue(const std::string& key, const std::string& value);
    static void SetJson(const std::string& key, const std::string& json);
    // The origin the next fetches answer with (none: by availability, as above).
    static void SetFetchOrigin(std::optional<ConfigOrigin> origin);
    // Unavailable, not ready, no values, no handlers; the file is read again on the next
    // question.
    static void Reset();

private:
    struct State {
        bool sourceRead = false;
        std::string sourceFolder;  // the persistent data folder the file was read from
        bool available = false;
        bool ready = false;
        std::map<std::string, std::string> values;
        std::map<std::string, std::string> jsonValues;  // the app configuration
        std::optional<ConfigOrigin> fetchOrigin;
        std::string environmentId;
        FetchAttributes lastFetch;
        int fetches = 0;
        int nextHandle = 1;
        std::vector<std::pair<int, FetchCompleted>> handlers;
    };
    static State& S();
    // S() with the file read into it once.
    static State& Loaded();
    static void ReadFile(State& state);
};
