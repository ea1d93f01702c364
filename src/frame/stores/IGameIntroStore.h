#pragma once
// Which home-screen intros the player has already seen.
#include "frame/scenes/GameIntroData.h"

class IGameIntroStore {
public:
    virtual ~IGameIntroStore() = default;

    virtual bool WasShown(const GameIntroData& intro) = 0;
    virtual void MarkShown(const GameIntroData& intro) = 0;
};
