/*
 * Serves configuration values from a JSON file in the data folder and lets callers override them
 * at run time. All methods share one static State, and apart from Reset they reach it through
 * Loaded, which reads the file on first use and again when the data folder changes. Plain values
 * and JSON texts are kept in separate maps. A fetch reads nothing new: it records the request and
 * notifies the handlers.
 */
#include "services/RemoteConfigService.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/platform/Application.h"
#include "engine/core/Log.h"

RemoteConfigService::State& RemoteConfigService::S() {
    static State state;
    return state;
}

RemoteConfigService::State& RemoteConfigService::Loaded() {
    State& state = S();
    const std::string& folder = engine::Application::persistentDataPath();
    // A change of folder replaces the whole state, so overrides, handlers and the fetch count go
    // too. sourceRead is set even if the file is missing, so a file added later is not noticed
    // until Reset or a folder change.
    if (!state.sourceRead || state.sourceFolder != folder) {
        state = State{};
        state.sourceRead = true;
        state.sourceFolder = folder;
        ReadFile(state);
    }
    return state;
}

void RemoteConfigService::ReadFile(State& state) {
    const std::filesystem::path path = std::filesystem::path(state.sourceFolder) / FILE_NAME;
    std::error_code ec;
    // A missing file is normal and is not logged. The error_code overload keeps file system errors
    // from throwing.
    if (!std::filesystem::is_regular_file(path, ec)) return;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Debug::LogError(std::string("RemoteConfigService: ") + FILE_NAME + " cannot be opened");
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, false);
    if (!root.is_object()) {
        engine::Debug::LogError(std::string("RemoteConfigService: ") + FILE_NAME +
                                " is not a JSON object of key to value; no remote values are used");
        return;
    }
    for (const auto& [key, value] : root.items()) {
        // Texts go into both maps, numbers and booleans only into values, objects and arrays only
        // into jsonValues, and null into neither. So {"A": "x", "B": 2.5, "C": [1]} gives GetValue
        // an "x" and a "2.5", and GetJson an "x" and a "[1]".
        if (value.is_string()) {
            state.values[key] = value.get<std::string>();
            state.jsonValues[key] = value.get<std::string>();
        } else if (value.is_number() || value.is_boolean()) {
            state.values[key] = value.dump();
        } else {
            if (value.is_object() || value.is_array()) state.jsonValues[key] = value.dump();
            engine::Debug::Log(std::string("RemoteConfigService: ") + FILE_NAME + ": the value of \"" + key +
                               "\" is neither a text, a number nor a boolean; skipped as a remote value");
        }
    }
    // Only a file that parsed to an object gets here, even one without members.
    state.available = true;
    state.ready = true;
}

bool RemoteConfigService::IsAvailable() { return Loaded().available; }
bool RemoteConfigService::IsReady() {
    const State& state = Loaded();
    return state.available && state.ready;
}

std::optional<std::string> RemoteConfigService::GetValue(const std::string& key) {
    const State& state = Loaded();
    auto it = state.values.find(key);
    if (it == state.values.end()) return std::nullopt;
    return it->second;
}

// The setters go through Loaded so that the file is read first; a value put into an unread state
// would be wiped by the first read.
void RemoteConfigService::SetAvailable(bool available) { Loaded().available = available; }
void RemoteConfigService::SetReady(bool ready) { Loaded().ready = ready; }
void RemoteConfigService::SetValue(const std::string& key, const std::string& value) { Loaded().values[key] = value; }
// Works on S directly, so no file is read now; the next call through Loaded does that.
void RemoteConfigService::Reset() { S() = State{}; }

int RemoteConfigService::AddFetchCompleted(FetchCompleted handler) {
    State& state = Loaded();
    const int handle = state.nextHandle++;
    state.handlers.emplace_back(handle, std::move(handler));
    return handle;
}

void RemoteConfigService::RemoveFetchCompleted(int handle) {
    auto& handlers = Loaded().handlers;
    // An unknown handle removes nothing.
    std::erase_if(handlers, [handle](const auto& entry) { return entry.first == handle; });
}

void RemoteConfigService::SetEnvironmentId(const std::string& environmentId) {
    Loaded().environmentId = environmentId;
}

// Calls the handlers before it returns. The attributes and the count are stored first, so a
// handler already sees this fetch. An origin set by SetFetchOrigin wins over the one derived from
// availability.
void RemoteConfigService::FetchConfigs(FetchAttributes attributes) {
    State& state = Loaded();
    state.lastFetch = std::move(attributes);
    ++state.fetches;
    const ConfigOrigin origin =
        state.fetchOrigin ? *state.fetchOrigin : (state.available ? ConfigOrigin::Remote : ConfigOrigin::Cached);
    // A copy: a handler may add or remove handlers.
    const auto handlers = state.handlers;
    // A handler removed during the round is still called in it, and one added waits for the next
    // fetch. An exception is logged and the remaining handlers still run.
    for (const auto& [handle, handler] : handlers) {
        if (!handler) continue;
        try {
            handler(origin);
        } catch (...) {
            engine::Debug::LogCurrentException("remote configuration fetch handler");
        }
    }
}

std::string RemoteConfigService::GetJson(const std::string& key, const std::string& defaultValue) {
    const State& state = Loaded();
    const auto it = state.jsonValues.find(key);
    return it == state.jsonValues.end() ? defaultValue : it->second;
}

// The reference points into the shared state, so a later SetEnvironmentId or Reset changes what it
// shows.
const std::string& RemoteConfigService::environmentId() { return Loaded().environmentId; }
const RemoteConfigService::FetchAttributes& RemoteConfigService::lastFetchAttributes() { return Loaded().lastFetch; }
int RemoteConfigService::fetchCount() { return Loaded().fetches; }
void RemoteConfigService::SetJson(const std::string& key, const std::string& json) { Loaded().jsonValues[key] = json; }
void RemoteConfigService::SetFetchOrigin(std::optional<ConfigOrigin> origin) { Loaded().fetchOrigin = origin; }
