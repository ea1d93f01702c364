#pragma once
// PlayerInfoController: keeps the coin headers (PlayerInfo) of every screen in step with the
// player's coins; lives across scenes.
#include <vector>

#include "engine/core/Object.h"
#include "frame/core/Singleton.h"

class PlayerInfo;

class PlayerInfoController : public Singleton<PlayerInfoController> {
public:
    // The live instance, without making one (for views going away).
    static PlayerInfoController* Current() { return instance.get(); }

    // Adds the view once; Unregister removes it.
    void Register(PlayerInfo* view);
    void Unregister(PlayerInfo* view);
    // UpdateCoinInfo on every registered view.
    void UpdatePlayerCoin();
    // UpdateInfo (the whole display) on every registered view.
    void UpdatePlayerInfo();
    int viewCount() const { return static_cast<int>(views_.size()); }

private:
    std::vector<engine::Ref<PlayerInfo>> views_;
};
