#pragma once
// AnalyticsSink: where the frame's event loggers send analytics events, without knowing the
// service behind it (the analytics service sits in a folder above the frame). The service
// installs itself at start-up (AnalyticsService::InstallAsSink); with no sink installed the
// events are dropped.
#include <optional>
#include <string>

enum class ProgressionStatus { Start, Complete, Fail };
// A resource event's direction: currency earned (Source) or spent (Sink).
enum class ResourceFlow { Source, Sink };

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void DesignEvent(const std::string& eventId, std::optional<float> value) = 0;
    virtual void ProgressionEvent(ProgressionStatus status, const std::string& progression,
                                  std::optional<int> score) = 0;
    // Currency moved: its name ("Coin"), the amount, the kind of thing bought or earned and
    // its id. Sinks that keep no resource events leave it empty.
    virtual void ResourceEvent(ResourceFlow /*flow*/, const std::string& /*currency*/, float /*amount*/,
                               const std::string& /*itemType*/, const std::string& /*itemId*/) {}

    // The sink events go to from now on; null drops them. The sink must outlive its use.
    static void Install(AnalyticsSink* sink) { current_ = sink; }
    static AnalyticsSink* Current() { return current_; }

    static void NewDesignEvent(const std::string& eventId) {
        if (current_) current_->DesignEvent(eventId, std::nullopt);
    }
    static void NewDesignEvent(const std::string& eventId, float value) {
        if (current_) current_->DesignEvent(eventId, value);
    }
    static void NewProgressionEvent(ProgressionStatus status, const std::string& progression) {
        if (current_) current_->ProgressionEvent(status, progression, std::nullopt);
    }
    static void NewProgressionEvent(ProgressionStatus status, const std::string& progression, int score) {
        if (current_) current_->ProgressionEvent(status, progression, score);
    }

    static void NewResourceEvent(ResourceFlow flow, const std::string& currency, float amount,
                                 const std::string& itemType, const std::string& itemId) {
        if (current_) current_->ResourceEvent(flow, currency, amount, itemType, itemId);
    }

private:
    static inline AnalyticsSink* current_ = nullptr;
};
