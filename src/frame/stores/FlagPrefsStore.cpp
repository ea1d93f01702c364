/*
 * Reads and writes share one key layout, and an absent flag reads as locked.
 */
#include "frame/stores/FlagPrefsStore.h"

void FlagPrefsStore::SetHardModeUnlocked(const std::string& id, bool unlocked) { SetFlag(id + KEY_SUFFIX, unlocked); }

bool FlagPrefsStore::IsHardModeUnlocked(const std::string& id) { return Get(id + KEY_SUFFIX, 0) == 1; }
