#pragma once
// EventData: the event of an event catalogue: its id and name, the rewards each event week
// gives and the settings of each event week. The event screen grants a week's rewards once
// the week is finished and asks whether a reward has been claimed.
//
// A reward's claim is stored under eventId + "_reward_" + week (for example "e1_reward_2");
// its item is unlocked through the progress store with the prefix of its kind: "PT-" for a
// partner, "OP-" for an opponent, "NOTE-" for an arrow theme and none for the player's own
// character.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/Sprite.h"
#include "frame/core/GameMode.h"

enum class EventRewardType : int32_t {
    MyCharacter = 0,
    Partner = 1,
    OpponentCharacter = 2,
    ArrowTheme = 3,
};

struct EventReward {
    // The event week that gives it.
    int weekIndex = 0;
    EventRewardType rewardType = EventRewardType::MyCharacter;
    // Id of the rewarded item.
    std::string rewardId;
    std::string rewardName;
    std::shared_ptr<engine::Sprite> rewardIcon;
    int number = 1;

    // The integer under the reward's claim key is above 0.
    bool IsClaimed(const std::string& eventId) const;
};

struct EventWeekSetting {
    int index = 0;
    std::string weekName;
    Difficulty hardMode = Difficulty::easy;
};

class EventData {
public:
    std::string eventId;
    std::string eventName;
    std::vector<EventReward> listEventReward;
    std::vector<EventWeekSetting> listWeekSetting;

    static constexpr const char* RewardKeyInfix = "_reward_";
    static constexpr const char* PartnerPrefix = "PT-";
    static constexpr const char* OpponentPrefix = "OP-";
    static constexpr const char* ArrowThemePrefix = "NOTE-";

    // eventId + "_reward_" + week.
    static std::string RewardKey(const std::string& eventId, int week);
    // The unlock prefix of a reward kind; empty for the player's own character and any
    // value outside the enumeration.
    static std::string RewardPrefix(EventRewardType type);

    // A new list of the rewards of that week, in list order.
    std::vector<EventReward> GetRewardsOfWeek(int week) const;
    // GrantReward for each reward of the week.
    void GrantRewards(int week) const;
    // Stores 1 under the reward's claim key, then unlocks its item (the unlock saves the
    // store at once, so the claim is on disk with it).
    void GrantReward(const EventReward& reward) const;
    // The first setting with that index, or null.
    const EventWeekSetting* GetWeekSetting(int index) const;
};

// The records are written with their field names as keys (enumerations as numbers); the icon
// is an asset reference and not part of the text form. Absent keys keep the defaults; values
// of the wrong kind are reported and keep them too.
void to_json(nlohmann::json& j, const EventReward& reward);
void from_json(const nlohmann::json& j, EventReward& reward);
void to_json(nlohmann::json& j, const EventWeekSetting& setting);
void from_json(const nlohmann::json& j, EventWeekSetting& setting);
void to_json(nlohmann::json& j, const EventData& event);
void from_json(const nlohmann::json& j, EventData& event);
