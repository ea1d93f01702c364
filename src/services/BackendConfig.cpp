/*
 * Builds the configuration in two passes over the same five fields: the JSON file fills them
 * first, then the environment overwrites whatever it sets. Both helpers leave a field alone when
 * their source has no usable value, so a field that neither source supplies ends up as an empty
 * string.
 */
#include "services/BackendConfig.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/platform/Application.h"
#include "engine/core/Log.h"

namespace {

void FromFile(const nlohmann::json& j, const char* key, std::string& field) {
    const auto it = j.find(key);
    // Testing the type first keeps get from throwing; a number or null under the key leaves the
    // field as it was.
    if (it != j.end() && it->is_string()) field = it->get<std::string>();
}

void FromEnvironment(const char* name, std::string& field) {
    // A variable that is set but empty counts as unset, so it cannot blank a value read from the
    // file.
    if (const char* value = std::getenv(name); value && *value) field = value;
}

}  // namespace

BackendConfig BackendConfig::Read() {
    BackendConfig config;
    const std::string path = engine::Application::persistentDataPath() + "/" + FILE_NAME;
    if (std::ifstream in(path, std::ios::binary); in) {
        std::ostringstream text;
        text << in.rdbuf();
        // The false turns parse exceptions off: malformed or empty text comes back as a discarded
        // value, which the next test catches.
        const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            engine::Debug::LogError("BackendConfig: " + path + " is not a JSON object; it is ignored");
        } else {
            FromFile(j, "apiKey", config.apiKey);
            FromFile(j, "credential", config.credential);
            FromFile(j, "credentialSecret", config.credentialSecret);
            FromFile(j, "domain", config.domain);
            FromFile(j, "backupServerUrl", config.backupServerUrl);
        }
    }
    FromEnvironment("FOURLANE_BACKEND_API_KEY", config.apiKey);
    FromEnvironment("FOURLANE_BACKEND_CREDENTIAL", config.credential);
    FromEnvironment("FOURLANE_BACKEND_SECRET", config.credentialSecret);
    FromEnvironment("FOURLANE_BACKEND_DOMAIN", config.domain);
    FromEnvironment("FOURLANE_BACKUP_SERVER_URL", config.backupServerUrl);
    return config;
}
