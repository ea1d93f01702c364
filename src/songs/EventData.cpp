/*
 * Finds the rewards and settings of an event week and records granted rewards. GrantRewards
 * filters the list by week and hands each reward to GrantReward, which writes the claim and
 * unlocks the item; IsClaimed later reads the same key from PlayerPrefs.
 */
#include "songs/EventData.h"

#include <nlohmann/json.hpp>

#include "engine/platform/PlayerPrefs.h"
#include "frame/stores/PlayerProgressStore.h"
#include "songs/CatalogueJson.h"

bool EventReward::IsClaimed(const std::string& eventId) const {
    return engine::PlayerPrefs::GetInt(EventData::RewardKey(eventId, weekIndex), 0) > 0;
}

std::string EventData::RewardKey(const std::string& eventId, int week) {
    return eventId + RewardKeyInfix + std::to_string(week);
}

std::string EventData::RewardPrefix(EventRewardType type) {
    switch (type) {
        case EventRewardType::Partner: return PartnerPrefix;
        case EventRewardType::OpponentCharacter: return OpponentPrefix;
        case EventRewardType::ArrowTheme: return ArrowThemePrefix;
        default: return "";
    }
}

std::vector<EventReward> EventData::GetRewardsOfWeek(int week) const {
    std::vector<EventReward> out;
    for (const auto& reward : listEventReward)
        if (reward.weekIndex == week) out.push_back(reward);
    return out;
}

void EventData::GrantRewards(int week) const {
    for (const auto& reward : GetRewardsOfWeek(week)) GrantReward(reward);
}

void EventData::GrantReward(const EventReward& reward) const {
    // The key holds event and week but no reward id, so rewards of one week share a claim:
    // granting one makes IsClaimed true for the others.
    engine::PlayerPrefs::SetInt(RewardKey(eventId, reward.weekIndex), 1);
    PlayerProgressStore::SetCharacterUnlocked(RewardPrefix(reward.rewardType), reward.rewardId, 1);
}

const EventWeekSetting* EventData::GetWeekSetting(int index) const {
    // The result points into listWeekSetting and is valid only until that vector changes.
    for (const auto& setting : listWeekSetting)
        if (setting.index == index) return &setting;
    return nullptr;
}

// A field is written and read only if it is listed here, so a new member needs an entry too.
#define EVENT_REWARD_FIELDS(X) X(weekIndex) X(rewardType) X(rewardId) X(rewardName) X(number)
CATALOGUE_JSON_RECORD(EventReward, EVENT_REWARD_FIELDS)

#define EVENT_WEEK_SETTING_FIELDS(X) X(index) X(weekName) X(hardMode)
CATALOGUE_JSON_RECORD(EventWeekSetting, EVENT_WEEK_SETTING_FIELDS)

#define EVENT_DATA_FIELDS(X) X(eventId) X(eventName) X(listEventReward) X(listWeekSetting)
CATALOGUE_JSON_RECORD(EventData, EVENT_DATA_FIELDS)
