/*
 * Stores when each asset was cached and decides from its age whether it has to be fetched again.
 */
#include "frame/stores/AssetCacheStore.h"

#include <chrono>
#include <cstdio>

#include "engine/core/Log.h"
#include "frame/core/GameSettings.h"
#include "frame/core/GameUtils.h"
#include "frame/stores/StoreClock.h"

// Names that differ only in removed characters share one key, for example "a/b" and "ab".
std::string AssetCacheStore::Key(const std::string& name) { return KEY_PREFIX + GameUtils::SanitizeFileName(name); }

bool AssetCacheStore::IsExpired(const std::string& name) { return IsExpired(name, GameSettings::SONG_DATA_EXPIRE_HOURS); }

bool AssetCacheStore::IsExpired(const std::string& name, int hours) {
    const std::string text = Get(Key(name), "");
    if (text.empty()) return true;
    const auto saved = ParseTimeText(text);
    if (!saved) {
        engine::Debug::Log("Cache asset time: " + text + ", unreadable");
        return true;
    }
    // Age is in fractional hours: with a limit of 24, exactly 24.0 is still fresh and 24.5 is
    // expired. A saved time ahead of the clock gives a negative age.
    const double age = std::chrono::duration<double, std::ratio<3600>>(StoreClock::UtcNow() - *saved).count();
    char ageText[32];
    std::snprintf(ageText, sizeof ageText, "%.15g", age);
    engine::Debug::Log("Cache asset time: " + text + ", " + ageText);
    return age > hours;
}

void AssetCacheStore::SetCachedTime(GameDateTime time, const std::string& name) { Set(Key(name), TimeText(time)); }

void AssetCacheStore::DeleteCachedTime(const std::string& name) { Delete(Key(name)); }
