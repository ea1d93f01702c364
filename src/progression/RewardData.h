#pragma once
// A reward the player receives: coins, gacha items, or the unlock of characters, note skins,
// song backgrounds or music, touch effects, combo texts or health bars. RewardData is the
// authored record (a JSON data asset, keys as the field names):
//   {"id": "r1", "rewardType": 12, "num": 50, "title": "Coins", "description": "50 coins",
//    "descriptions": ["50 coins", ...], "specialRewardId": "", "icon": "<sprite path>"}
// The rewardType values are stored in the assets and never change.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "nlohmann/json_fwd.hpp"

enum class RewardType {
    UNLOCK_SONG_FREE_PLAY = 0,
    UNLOCK_SONG_TARNWICK = 1,
    UNLOCK_SONG_SHOOTING_GAME = 2,
    UNLOCK_SONG_TWO_BRAKKAN = 3,
    UNLOCK_SONG_CHARACTER_TEST = 4,
    UNLOCK_SONG_RANDOM_MODE = 5,
    UNLOCK_CHARACTER_HERO = 6,
    UNLOCK_CHARACTER_PARTNER = 7,
    UNLOCK_CHARACTER_OP = 8,
    UNLOCK_NOTE = 9,
    UNLOCK_BACKGROUND = 10,
    UNLOCK_MUSIC_SONG = 11,
    GET_COIN = 12,
    GET_ITEM = 13,
    UNLOCK_TOUCH_EFFECT = 14,
    UNLOCK_COMBO_TEXT = 15,
    UNLOCK_HEALTH_BAR = 16,
};

// How the reward system reads a reward.
class IReward {
public:
    virtual ~IReward() = default;
    virtual std::string Id() const = 0;
    virtual ::RewardType RewardType() const = 0;
    virtual int Num() const = 0;
    virtual std::string Title() const = 0;
    // The description in the current language (see RewardData::Description).
    virtual std::string Description() const = 0;
    // Empty, or the one thing to unlock (the item id for GET_ITEM).
    virtual std::string SpecialRewardId() const = 0;
    virtual std::shared_ptr<engine::Sprite> Icon() const = 0;
};

class RewardData : public IReward {
public:
    std::string id;
    ::RewardType rewardType = ::RewardType::UNLOCK_SONG_FREE_PLAY;
    int num = 0;
    std::string title;
    std::string description;
    std::vector<std::string> descriptions;
    std::string specialRewardId;
    std::shared_ptr<engine::Sprite> icon;

    std::string Id() const override { return id; }
    ::RewardType RewardType() const override { return rewardType; }
    int Num() const override { return num; }
    std::string Title() const override { return title; }
    // With language support off, `description`; otherwise the entry of `descriptions` at the
    // current language index when there is one, else `description`.
    std::string Description() const override;
    std::string SpecialRewardId() const override { return specialRewardId; }
    std::shared_ptr<engine::Sprite> Icon() const override { return icon; }

    // From a JSON object with the keys above (missing keys keep their defaults; the icon is a
    // sprite path, loaded from the packaged resources). None for a document that is not an
    // object, with the reason in `error`.
    static std::shared_ptr<RewardData> FromJson(const nlohmann::json& j, std::string* error = nullptr);
};
