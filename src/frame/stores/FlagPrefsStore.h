#pragma once
// FlagPrefsStore: "<id>-hard-mode-unlock" holds 1 or 0; unlocked when it holds exactly 1.
#include <string>

#include "frame/stores/IFlagStore.h"
#include "frame/stores/PrefsStore.h"

class FlagPrefsStore : public PrefsStore, public IFlagStore {
public:
    static constexpr const char* KEY_SUFFIX = "-hard-mode-unlock";

    void SetHardModeUnlocked(const std::string& id, bool unlocked) override;
    bool IsHardModeUnlocked(const std::string& id) override;
};
