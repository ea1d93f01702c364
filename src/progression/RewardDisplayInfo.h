#pragma once
// One received item waiting to be shown in the reward popup.
#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "progression/RewardData.h"

class RewardDisplayInfo {
public:
    RewardType rewardType = RewardType::UNLOCK_SONG_FREE_PLAY;
    std::shared_ptr<engine::Sprite> icon;  // may be empty
    bool flag = false;
    std::string message;  // background and music unlocks
    std::string amountText;
    std::string guideText;
};
