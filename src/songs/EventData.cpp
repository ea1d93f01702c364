#include "songs/EventData.h"

#include <nlohmann/json.hpp>

#include "engine/PlayerPrefs.h"
#include "frame/PlayerProgressStore.h"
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
    engine::PlayerPrefs::SetInt(RewardKey(eventId, reward.weekIndex), 1);
    PlayerProgressStore::SetCharacterUnlocked(RewardPrefix(reward.rewardType), reward.rewardId, 1);
}

const EventWeekSetting* EventData::GetWeekSetting(int index) const {
    for (const auto& setting : listWeekSetting)
        if (setting.index == index) return &setting;
    return nullptr;
}

void to_json(nlohmann::json& j, const EventReward& reward) {
    j = nlohmann::json::object();
    CatalogueJson::Write(j, "weekIndex", reward.weekIndex);
    CatalogueJson::Write(j, "rewardType", reward.rewardType);
    CatalogueJson::Write(j, "rewardId", reward.rewardId);
    CatalogueJson::Write(j, "rewardName", reward.rewardName);
    CatalogueJson::Write(j, "number", reward.number);
}

void from_json(const nlohmann::json& j, EventReward& reward) {
    if (CatalogueJson::NotAnObject(j, "EventReward")) return;
    CatalogueJson::Read(j, "weekIndex", reward.weekIndex, "EventReward");
    CatalogueJson::Read(j, "rewardType", reward.rewardType, "EventReward");
    CatalogueJson::Read(j, "rewardId", reward.rewardId, "EventReward");
    CatalogueJson::Read(j, "rewardName", reward.rewardName, "EventReward");
    CatalogueJson::Read(j, "number", reward.number, "EventReward");
}

void to_json(nlohmann::json& j, const EventWeekSetting& setting) {
    j = nlohmann::json::object();
    CatalogueJson::Write(j, "index", setting.index);
    CatalogueJson::Write(j, "weekName", setting.weekName);
    CatalogueJson::Write(j, "hardMode", setting.hardMode);
}

void from_json(const nlohmann::json& j, EventWeekSetting& setting) {
    if (CatalogueJson::NotAnObject(j, "EventWeekSetting")) return;
    CatalogueJson::Read(j, "index", setting.index, "EventWeekSetting");
    CatalogueJson::Read(j, "weekName", setting.weekName, "EventWeekSetting");
    CatalogueJson::Read(j, "hardMode", setting.hardMode, "EventWeekSetting");
}

void to_json(nlohmann::json& j, const EventData& event) {
    j = nlohmann::json::object();
    CatalogueJson::Write(j, "eventId", event.eventId);
    CatalogueJson::Write(j, "eventName", event.eventName);
    CatalogueJson::Write(j, "listEventReward", event.listEventReward);
    CatalogueJson::Write(j, "listWeekSetting", event.listWeekSetting);
}

void from_json(const nlohmann::json& j, EventData& event) {
    if (CatalogueJson::NotAnObject(j, "EventData")) return;
    CatalogueJson::Read(j, "eventId", event.eventId, "EventData");
    CatalogueJson::Read(j, "eventName", event.eventName, "EventData");
    CatalogueJson::Read(j, "listEventReward", event.listEventReward, "EventData");
    CatalogueJson::Read(j, "listWeekSetting", event.listWeekSetting, "EventData");
}
