/*
 * Reads the deployment settings from a JSON file and keeps one copy for the process, tagged with
 * the persistent data folder it belongs to. Current compares that tag with the present folder at
 * each call and reads again when they differ, which also ends an override.
 */
#include "services/ServiceSettings.h"

#include <fstream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/platform/Application.h"
#include "engine/core/Log.h"

namespace {

struct Cache {
    std::string folder;  // the persistent folder the cached settings were read from
    std::optional<ServiceSettings> settings;
};

Cache& State() {
    static Cache cache;
    return cache;
}

// The warning names the key but never the value, which may be a token. A JSON null counts as not a
// string and is warned about too.
void ReadString(const nlohmann::json& j, const char* key, std::string& field) {
    const auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_string())
        field = it->get<std::string>();
    else
        engine::Debug::LogWarning(std::string("ServiceSettings: \"") + key + "\" is not a string; the default stays");
}

}  // namespace

ServiceSettings ServiceSettings::ReadFile(const std::string& path) {
    ServiceSettings settings;
    std::ifstream in(path, std::ios::binary);
    if (!in) return settings;  // no file: the defaults
    std::ostringstream text;
    text << in.rdbuf();
    // The false argument turns parse exceptions off, so malformed or empty text comes back as a
    // discarded value.
    const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        // The content may hold tokens: only the file is named.
        engine::Debug::LogError("ServiceSettings: " + path + " is not a JSON object; the defaults serve");
        return settings;
    }
    ReadString(j, "leaderboardUrl", settings.leaderboardUrl);
    ReadString(j, "supporterUrl", settings.supporterUrl);
    ReadString(j, "adsBannersUrl", settings.adsBannersUrl);
    ReadString(j, "tokenA", settings.tokenA);
    ReadString(j, "tokenB", settings.tokenB);
    ReadString(j, "geoServiceUrl", settings.geoServiceUrl);
    ReadString(j, "timeServiceUrl", settings.timeServiceUrl);
    ReadString(j, "hitCounterUrl", settings.hitCounterUrl);
    ReadString(j, "configEnvironmentId", settings.configEnvironmentId);
    ReadString(j, "updateApiKey", settings.updateApiKey);
    ReadString(j, "updateCredential", settings.updateCredential);
    ReadString(j, "updateCredentialSecret", settings.updateCredentialSecret);
    ReadString(j, "updateDomain", settings.updateDomain);
    ReadString(j, "updateBackupUrl", settings.updateBackupUrl);
    return settings;
}

const ServiceSettings& ServiceSettings::Current() {
    Cache& c = State();
    const std::string& folder = engine::Application::persistentDataPath();
    if (!c.settings || c.folder != folder) {
        // Defaults from a missing file are cached as well, so a file created later in the same
        // folder is seen only after Reset.
        c.settings = ReadFile(folder + "/" + FILE_NAME);
        c.folder = folder;
    }
    // The reference points into the cache and is valid only until Reset; copy what must last
    // longer.
    return *c.settings;
}

void ServiceSettings::Reset() {
    State() = Cache{};
}

void ServiceSettings::Override(ServiceSettings settings) {
    Cache& c = State();
    c.settings = std::move(settings);
    // Without the folder recorded, the next Current would see a mismatch and replace the override
    // with the file's settings.
    c.folder = engine::Application::persistentDataPath();
}
