#pragma once
// BackendConfig: the game backend's credential (API key, credential name, credential secret)
// and, for deployments that do not set them in GameSettings, its domain and the backup file
// store's address. They are run-time configuration, never compiled in and never kept in the
// key-value store: each comes from the environment when set there, else from "backend.json"
// in the persistent data folder:
//
//   FOURLANE_BACKEND_API_KEY, FOURLANE_BACKEND_CREDENTIAL, FOURLANE_BACKEND_SECRET,
//   FOURLANE_BACKEND_DOMAIN, FOURLANE_BACKUP_SERVER_URL
//   { "apiKey": "...", "credential": "..", "credentialSecret": "...", "domain": "...",
//     "backupServerUrl": "https://..." }
//
// A file that is not a JSON object is ignored with one log line that does not quote it; the
// secret is never written to any log.
#include <string>

struct BackendConfig {
    static constexpr const char* FILE_NAME = "backend.json";

    std::string apiKey;
    std::string credential;
    std::string credentialSecret;
    std::string domain;
    std::string backupServerUrl;

    // The configuration of the current persistent data folder and environment, read now.
    static BackendConfig Read();
};
