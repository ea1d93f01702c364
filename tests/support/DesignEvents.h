#pragma once
// The design events a test run has sent, in order: the "eventId" of each design line of the
// analytics file in a data folder.
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/AnalyticsService.h"

namespace testsupport {

inline std::vector<std::string> DesignEvents(const std::string& dataDir) {
    std::vector<std::string> out;
    std::ifstream in(dataDir + "/" + AnalyticsService::FileName);
    for (std::string line; std::getline(in, line);) {
        const auto event = nlohmann::json::parse(line, nullptr, false);
        if (event.is_object() && event.value("type", "") == "design") out.push_back(event.value("eventId", ""));
    }
    return out;
}

// Every line of the analytics file, of whatever kind.
inline std::vector<std::string> AnalyticsLines(const std::string& dataDir) {
    std::vector<std::string> out;
    std::ifstream in(dataDir + "/" + AnalyticsService::FileName);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Whether any event of the analytics file carries this id.
inline bool HasEventId(const std::string& dataDir, const std::string& id) {
    for (const auto& line : AnalyticsLines(dataDir))
        if (line.find("\"eventId\":\"" + id + "\"") != std::string::npos) return true;
    return false;
}

}  // namespace testsupport
