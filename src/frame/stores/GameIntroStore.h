#pragma once
// GameIntroStore: an intro counts as shown when "gameintro-" + its url holds anything but 0.
#include <string>

#include "frame/stores/IGameIntroStore.h"
#include "frame/stores/PrefsStore.h"

class GameIntroStore : public PrefsStore, public IGameIntroStore {
public:
    static constexpr const char* KEY_PREFIX = "gameintro-";

    bool WasShown(const GameIntroData& intro) override;
    void MarkShown(const GameIntroData& intro) override;
};
