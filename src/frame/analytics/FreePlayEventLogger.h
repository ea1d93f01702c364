#pragma once
// FreePlayEventLogger: sends each call as exactly one analytics event; holds no state.
#include <string>

#include "frame/analytics/IFreePlayEvent.h"

class FreePlayEventLogger : public IFreePlayEvent {
public:
    void OnBotPlay(const std::string& text) override;
    void OnCustomTime(const std::string& text) override;
};
