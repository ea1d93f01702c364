#pragma once
// ISkill: a skill a character brings into a play: its name and the description the player reads.
#include <string>

class ISkill {
public:
    virtual ~ISkill() = default;
    virtual std::string Name() const = 0;
    virtual std::string Information() const = 0;
};
