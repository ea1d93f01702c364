#pragma once
// ServiceSettings: where the maker's cloud functions live and the tokens they expect. They
// are deployment settings, read from "services.json" in the persistent data folder:
//
//   { "leaderboardUrl": "https://.../leaderboard", "supporterUrl": "https://.../supporter",
//     "adsBannersUrl": "https://.../adsBanners", "tokenA": "<guid>", "tokenB": "<guid>",
//     "geoServiceUrl": "https://geo...", "timeServiceUrl": "https://time...",
//     "hitCounterUrl": "https://hits...", "configEnvironmentId": "<guid>",
//     "updateApiKey": "...", "updateCredential": "...", "updateCredentialSecret": "...",
//     "updateDomain": "backend.example", "updateBackupUrl": "https://storage.../bucket" }
//
// Each key is optional; an absent key, or one that is not a string, keeps its default (an
// address on an ".invalid" host, which never resolves, and an empty token). A file that is
// not a JSON object is ignored with one log line that does not quote it. Token values are
// never written to any log. Token A serves the leaderboard and banner functions, token B the
// supporter function. The forced-update backend's key, credential, secret and domain are
// empty unless the file gives them; without all four its request is never sent. They, and
// any address built from them, are never written to a log either.
#include <string>

struct ServiceSettings {
    static constexpr const char* FILE_NAME = "services.json";

    std::string leaderboardUrl = "https://cloud.example.invalid/leaderboard";
    std::string supporterUrl = "https://cloud.example.invalid/supporter";
    std::string adsBannersUrl = "https://cloud.example.invalid/adsBanners";
    std::string tokenA;
    std::string tokenB;

    // The geo-IP lookup service (its "/json" endpoint gives the country of the caller).
    std::string geoServiceUrl = "https://geo.example.invalid";
    // The time service (its "/api/Time/current/zone" gives a zone's current date).
    std::string timeServiceUrl = "https://time.example.invalid";
    // The web hit counter the banner clicks are counted on.
    std::string hitCounterUrl = "https://hits.example.invalid";
    // The environment of the remote configuration service the banner list is fetched from.
    std::string configEnvironmentId;
    // The forced-update backend: key, credential name and secret, service domain, and the
    // static storage address used instead of it when its backup switch is on.
    std::string updateApiKey;
    std::string updateCredential;
    std::string updateCredentialSecret;
    std::string updateDomain;
    std::string updateBackupUrl;

    // The settings of the current persistent data folder, read on first use there and kept
    // while that folder stays the persistent one.
    static const ServiceSettings& Current();
    // Reads the file again at the next Current (and drops an override).
    static void Reset();
    // Uses these settings instead of the file while the persistent data folder stays the
    // current one (tests point the addresses at a local server; the next test's fresh folder
    // reads its own file).
    static void Override(ServiceSettings settings);

    // The settings in the file at `path` (defaults where it says nothing usable).
    static ServiceSettings ReadFile(const std::string& path);
};
