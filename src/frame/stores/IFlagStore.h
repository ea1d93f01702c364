#pragma once
// Hard-mode unlock flags by song or week id.
#include <string>

class IFlagStore {
public:
    virtual ~IFlagStore() = default;

    virtual void SetHardModeUnlocked(const std::string& id, bool unlocked) = 0;
    virtual bool IsHardModeUnlocked(const std::string& id) = 0;
};
