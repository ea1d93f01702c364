#pragma once
// WeekProgress: what the player has reached in the story weeks, kept in the progress store:
// unlocked and completed weeks per mode (by week id, so a reordered list keeps them), the
// event week counters of the profile, and the move of the old week high-score keys (by
// number) to the new ones (by id).
#include <string>
#include <vector>

#include "frame/core/GameMode.h"
#include "songs/SongData.h"

class WeekProgress {
public:
    // A week the list does not know (null) is neither unlocked nor completed, and is not set.
    static bool IsUnlocked(GameMode mode, const WeekInfo* week);
    static bool IsCompleted(GameMode mode, const WeekInfo* week);
    static void SetUnlocked(GameMode mode, const WeekInfo* week, int value);
    static void SetCompleted(GameMode mode, const WeekInfo* week, int value);
    // The highest unlocked week of the list; 0 when none is.
    static int MaxUnlocked(GameMode mode, const std::vector<WeekInfo>& weeks);
    // Unlocks a week in both story modes.
    static void UnlockStoryWeek(const std::string& weekId);
    // The profile's event week counter, of the rising-note story when `noteUp`.
    static void SetEventWeekUnlocked(bool noteUp, int week);
    static int EventWeekUnlocked(bool noteUp);
    // Copies every week's high score from its old key (prefix + number) to its new one
    // (prefix + id) in both story modes, once.
    static void MigrateWeekHighScores(const std::vector<WeekInfo>& weeks, const std::string& prefix);
};
