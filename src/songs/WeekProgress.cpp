/*
 * Translates week records into calls on the progress and profile stores, and holds no state of its
 * own. Story progress is stored by mode and week id, while the event counters are plain week
 * numbers in the profile. The high-score migration guards itself with a stored flag, so calling it
 * again does nothing.
 */
#include "songs/WeekProgress.h"

#include "frame/stores/PlayerProgressStore.h"
#include "frame/stores/ProfileStore.h"
#include "frame/stores/StoreRegistry.h"

bool WeekProgress::IsUnlocked(GameMode mode, const WeekInfo* week) {
    return week && PlayerProgressStore::IsWeekUnlocked(mode, week->weekId);
}

bool WeekProgress::IsCompleted(GameMode mode, const WeekInfo* week) {
    return week && PlayerProgressStore::IsWeekCompleted(mode, week->weekId);
}

void WeekProgress::SetUnlocked(GameMode mode, const WeekInfo* week, int value) {
    if (week) PlayerProgressStore::SetWeekUnlocked(mode, week->weekId, value);
}

void WeekProgress::SetCompleted(GameMode mode, const WeekInfo* week, int value) {
    if (week) PlayerProgressStore::SetWeekCompleted(mode, week->weekId, value);
}

// Searches from the back and stops at the first unlocked week, so the list must be in ascending
// week order, as WeekGraph::WeeksOf returns it. The result is the week's number, not its index; 0
// can therefore mean week 0 or no unlocked week.
int WeekProgress::MaxUnlocked(GameMode mode, const std::vector<WeekInfo>& weeks) {
    for (auto it = weeks.rbegin(); it != weeks.rend(); ++it)
        if (PlayerProgressStore::IsWeekUnlocked(mode, it->weekId)) return it->week;
    return 0;
}

void WeekProgress::UnlockStoryWeek(const std::string& weekId) {
    PlayerProgressStore::SetWeekUnlocked(GameMode::StoryMode, weekId, 1);
    PlayerProgressStore::SetWeekUnlocked(GameMode::StoryModeNoteUp, weekId, 1);
}

void WeekProgress::SetEventWeekUnlocked(bool noteUp, int week) {
    IProfileStore* profile = StoreRegistry::Instance->GetProfileStore();
    if (noteUp)
        profile->SetEventNoteUpWeekUnlocked(week);
    else
        profile->SetEventWeekUnlocked(week);
}

int WeekProgress::EventWeekUnlocked(bool noteUp) {
    IProfileStore* profile = StoreRegistry::Instance->GetProfileStore();
    return noteUp ? profile->GetEventNoteUpWeekUnlocked() : profile->GetEventWeekUnlocked();
}

void WeekProgress::MigrateWeekHighScores(const std::vector<WeekInfo>& weeks, const std::string& prefix) {
    // The flag is set after the loop, so a run cut short starts over on the next call.
    if (PlayerProgressStore::IsHighScoreMigrated()) return;
    // The old week key counted weeks by number; the new one by id, which survives reordering.
    for (const auto& info : weeks)
        for (GameMode mode : {GameMode::StoryMode, GameMode::StoryModeNoteUp})
            PlayerProgressStore::UpdateHighScore(mode, prefix + info.weekId,
                                                 PlayerProgressStore::GetHighScore(mode, prefix + std::to_string(info.week)));
    PlayerProgressStore::SetHighScoreMigrated(true);
}
