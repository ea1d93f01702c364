/*
 * Keeps achievement progress as plain preference values: a comma-joined song list per week, a
 * counter and a collected mark per achievement. List changes read the whole text, edit it as a
 * vector and write it all back through StoreList.
 */
#include "frame/stores/AchievementStore.h"

#include "frame/analytics/AnalyticsEvents.h"

#include <algorithm>

std::string AchievementStore::NoMissKey(int week) { return std::string(NO_MISS_KEY) + "_" + std::to_string(week); }

std::vector<std::string> AchievementStore::GetNoMissSongs(const std::string& /*achievementId*/, int week) {
    const std::string text = Get(NoMissKey(week), "");
    std::vector<std::string> ids;
    std::size_t start = 0;
    // "a,,b" yields a and b, as the empty item has end equal to start. Empty text makes one pass,
    // adds nothing and ends with start at 1.
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) ids.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return ids;
}

// Ids are not escaped, so one containing a comma would read back as two. An empty list is stored
// as empty text, which reads back as no ids.
void AchievementStore::StoreList(int week, const std::vector<std::string>& ids) {
    std::string text;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i > 0) text += ',';
        text += ids[i];
    }
    Set(NoMissKey(week), text);
}

std::vector<std::string> AchievementStore::AddNoMissSong(const std::string& achievementId, int week,
                                                         const std::string& songId) {
    std::vector<std::string> ids = GetNoMissSongs(achievementId, week);
    if (songId.empty()) return ids;
    ids.push_back(songId);
    // Also cleans duplicates already stored: "a,b,a" plus b becomes "a,b".
    std::vector<std::string> distinct;
    for (const std::string& id : ids)
        if (std::find(distinct.begin(), distinct.end(), id) == distinct.end()) distinct.push_back(id);
    StoreList(week, distinct);
    return distinct;
}

void AchievementStore::RemoveNoMissSong(const std::string& achievementId, int week, const std::string& songId) {
    if (songId.empty()) return;
    std::vector<std::string> ids = GetNoMissSongs(achievementId, week);
    std::erase(ids, songId);
    StoreList(week, ids);
}

// A counter never written reads as 0, so the first increment stores 1.
int AchievementStore::GetCounter(const std::string& achievementId) { return Get(COUNTER_KEY_PREFIX + achievementId, 0); }

void AchievementStore::IncrementCounter(const std::string& achievementId) {
    Set(COUNTER_KEY_PREFIX + achievementId, GetCounter(achievementId) + 1);
}

void AchievementStore::MarkCollected(const std::string& achievementId) {
    Set(COLLECTED_KEY_PREFIX + achievementId, 1);
    AnalyticsEvents::Instance().CustomGameEvents->OnCollectedAchievement(achievementId);
}

bool AchievementStore::IsCollected(const std::string& achievementId) {
    return Get(COLLECTED_KEY_PREFIX + achievementId, 0) == 1;
}
