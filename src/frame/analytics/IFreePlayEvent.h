/*
 * Interface for reporting bot play and custom time, each as free text.
 */
#pragma once
// IFreePlayEvent: Free-play options.
#include <string>

class IFreePlayEvent {
public:
    virtual ~IFreePlayEvent() = default;
    virtual void OnBotPlay(const std::string& text) = 0;
    virtual void OnCustomTime(const std::string& text) = 0;
};
