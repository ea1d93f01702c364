/*
 * Each event call builds a small JSON object and passes it to one writer, which serialises it,
 * then opens, appends to, flushes and closes the log for that event alone. Events raised through
 * the frame's AnalyticsSink take the same path once InstallAsSink has run, because the sink
 * forwards them to the static methods here. No file handle or queue is held between events; only
 * the flag that limits the warning survives.
 */
#include "services/AnalyticsService.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/platform/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"

namespace {

// Serialising comes before opening, so an event that cannot be turned into text leaves the file
// untouched and gives no warning.
void Write(nlohmann::json event) {
    std::string line;
    try {
        // Texts with broken UTF-8 are written with replacement characters rather than dropped.
        line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } catch (...) {
        return;
    }
    // dump escapes line breaks inside strings, so this is the only raw newline of the record and
    // one line stays one event.
    line.push_back('\n');
    try {
        std::ofstream out(AnalyticsService::FilePath(), std::ios::out | std::ios::app | std::ios::binary);
        if (out) {
            out.write(line.data(), static_cast<std::streamsize>(line.size()));
            out.flush();
        }
        // Tested after the flush, since a buffered write may only fail there; a failed open ends
        // up here too.
        if (!out) {
            // Once a run: the next run (after a process reset) may write elsewhere.
            static bool warned = false;
            // Registered on the first failure and once per process; the callback re-arms the
            // warning.
            static const bool resetRegistered =
                engine::ProcessReset::Register("AnalyticsService.writeWarning", [] { warned = false; });
            (void)resetRegistered;
            if (!warned) {
                warned = true;
                engine::Debug::LogWarning("Analytics: cannot write " + AnalyticsService::FilePath());
            }
        }
    } catch (...) {
        // An event is never worth a crash.
    }
}

}  // namespace

std::string AnalyticsService::FilePath() { return engine::Application::persistentDataPath() + "/" + FileName; }

const char* AnalyticsService::StatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start: return "Start";
        case ProgressionStatus::Complete: return "Complete";
        case ProgressionStatus::Fail: return "Fail";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "Undefined";
}

void AnalyticsService::NewDesignEvent(const std::string& eventId) {
    Write({{"type", "design"}, {"eventId", eventId}});
}

void AnalyticsService::NewDesignEvent(const std::string& eventId, float value) {
    // The float is stored as a double, so 25 is written as 25.0 but 0.1f as 0.10000000149011612.
    Write({{"type", "design"}, {"eventId", eventId}, {"value", value}});
}

void AnalyticsService::NewAdEvent(const std::string& action, const std::string& adType, const std::string& network,
                                  const std::string& unitId) {
    Write({{"type", "ad"}, {"action", action}, {"adType", adType}, {"network", network}, {"unitId", unitId}});
}

void AnalyticsService::NewProgressionEvent(ProgressionStatus status, const std::string& progression) {
    Write({{"type", "progression"}, {"status", StatusName(status)}, {"progression", progression}});
}

void AnalyticsService::NewProgressionEvent(ProgressionStatus status, const std::string& progression, int score) {
    Write({{"type", "progression"}, {"status", StatusName(status)}, {"progression", progression}, {"score", score}});
}

const char* AnalyticsService::FlowName(ResourceFlow flow) { return flow == ResourceFlow::Source ? "Source" : "Sink"; }

void AnalyticsService::NewResourceEvent(ResourceFlow flow, const std::string& currency, float amount,
                                        const std::string& itemType, const std::string& itemId) {
    Write({{"type", "resource"},
           {"flowType", FlowName(flow)},
           {"currency", currency},
           {"amount", amount},
           {"itemType", itemType},
           {"itemId", itemId}});
}

namespace {
// Forwards the frame's events to the service.
class ServiceSink final : public AnalyticsSink {
public:
    void DesignEvent(const std::string& eventId, std::optional<float> value) override {
        // Tests presence, not the number: a value of 0 is still written as 0.0, and only an empty
        // optional leaves the field out.
        if (value) AnalyticsService::NewDesignEvent(eventId, *value);
        else AnalyticsService::NewDesignEvent(eventId);
    }
    void ProgressionEvent(ProgressionStatus status, const std::string& progression,
                          std::optional<int> score) override {
        if (score) AnalyticsService::NewProgressionEvent(status, progression, *score);
        else AnalyticsService::NewProgressionEvent(status, progression);
    }
    void ResourceEvent(ResourceFlow flow, const std::string& currency, float amount, const std::string& itemType,
                       const std::string& itemId) override {
        AnalyticsService::NewResourceEvent(flow, currency, amount, itemType, itemId);
    }
};
}  // namespace

void AnalyticsService::InstallAsSink() {
    // Static, so the address handed to Install stays valid after this function returns.
    static ServiceSink sink;
    AnalyticsSink::Install(&sink);
}
