#pragma once
// RemoteConfigService: the game's stand-in for the analytics service's remote configuration
// values. No such service can be reached from here, so by default it is unavailable and
// every value reads as absent; tests and tools can make it available, fill its values and
// say when they are ready, the way the real service reports them after a fetch.
#include <map>
#include <optional>
#include <string>

class RemoteConfigService {
public:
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
    // Unavailable, not ready, no values.
    static void Reset();

private:
    struct State {
        bool available = false;
        bool ready = false;
        std::map<std::string, std::string> values;
    };
    static State& S();
};
