#pragma once
// ActionEvent: a named event that a stage's animation fires during play; achievements count
// them by id.
#include <string>

class ActionEvent {
public:
    std::string eventId;

    ActionEvent() = default;
    explicit ActionEvent(std::string id) : eventId(std::move(id)) {}
};
