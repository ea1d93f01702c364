#pragma once
// An analytics sink for tests: keeps the id of every design event sent while installed
// (AnalyticsSink::Install, after the fixture's reset); it uninstalls itself when it goes.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "frame/analytics/AnalyticsSink.h"

class RecordingSink : public AnalyticsSink {
public:
    RecordingSink() = default;
    ~RecordingSink() override {
        if (Current() == this) Install(nullptr);
    }
    std::vector<std::string> designs;
    void DesignEvent(const std::string& id, std::optional<float>) override { designs.push_back(id); }
    void ProgressionEvent(ProgressionStatus, const std::string&, std::optional<int>) override {}
    int Count(const std::string& id) const { return static_cast<int>(std::count(designs.begin(), designs.end(), id)); }
};
