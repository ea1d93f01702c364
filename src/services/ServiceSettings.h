#pragma once
// ServiceSettings: where the maker's cloud functions live and the tokens they expect. They
// are deployment settings, read from "services.json" in the persistent data folder:
//
//   { "leaderboardUrl": "https://.../leaderboard", "supporterUrl": "https://.../supporter",
//     "adsBannersUrl": "https://.../adsBanners", "tokenA": "<guid>", "tokenB": "<guid>" }
//
// Each key is optional; an absent key, or one that is not a string, keeps its default (an
// address on an ".invalid" host, which never resolves, and an empty token). A file that is
// not a JSON object is ignored with one log line that does not quote it. Token values are
// never written to any log. Token A serves the leaderboard and banner functions, token B the
// supporter function.
#include <string>

struct ServiceSettings {
    static constexpr const char* FILE_NAME = "services.json";

    std::string leaderboardUrl = "https://cloud.example.invalid/leaderboard";
    std::string supporterUrl = "https://cloud.example.invalid/supporter";
    std::string adsBannersUrl = "https://cloud.example.invalid/adsBanners";
    std::string tokenA;
    std::string tokenB;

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
