/*
 * Keeps the player's chosen items, name, event week progress and cache times as entries of the
 * underlying PrefsStore. Choices fall back to a built-in id when nothing is stored, and clearing
 * one means deleting its key. Event progress goes under keys that contain the id supplied by a
 * source shared by all instances. Expiry checks all run through IsTimeExpired, which compares a
 * saved time with the local clock. Nothing here calls Save, so changes stay pending until the
 * key-value store is saved.
 */
#include "frame/stores/ProfileStore.h"

#include <chrono>

#include "frame/core/GameSettings.h"
#include "frame/stores/StoreClock.h"
#include "frame/stores/StoredDate.h"

namespace {
// A function-local static is built at first use, so a source can be set even while other statics
// are still being initialised.
std::function<std::string()>& EventIdSource() {
    static std::function<std::string()> source;
    return source;
}
}  // namespace

void ProfileStore::SetEventIdSource(std::function<std::string()> source) { EventIdSource() = std::move(source); }

// The source is asked on every call, so event keys follow the running event. Without a source the
// id is empty, and the progress goes under the bare key.
std::string ProfileStore::CurrentEventId() { return EventIdSource() ? EventIdSource()() : std::string(); }

// A missing key gives back the built-in id and so counts as not custom, as does storing the
// built-in id explicitly.
bool ProfileStore::IsCustom(const char* key, const char* builtIn) { return Get(key, builtIn) != builtIn; }

std::string ProfileStore::GetInUseMap() { return Get(MAP_KEY, DEFAULT_MAP); }
std::string ProfileStore::GetInUseSong() { return Get(SONG_KEY, DEFAULT_SONG); }
std::string ProfileStore::GetInUseNote() { return Get(NOTE_KEY, DEFAULT_NOTE); }
bool ProfileStore::IsCustomNoteInUse() { return IsCustom(NOTE_KEY, DEFAULT_NOTE); }
std::string ProfileStore::GetInUseCharacter() { return Get(CHARACTER_KEY, DEFAULT_CHARACTER); }
bool ProfileStore::IsCustomCharacterInUse() { return IsCustom(CHARACTER_KEY, DEFAULT_CHARACTER); }
std::string ProfileStore::GetInUseOpponent() { return Get(OPPONENT_KEY, DEFAULT_OPPONENT); }
bool ProfileStore::IsCustomOpponentInUse() { return IsCustom(OPPONENT_KEY, DEFAULT_OPPONENT); }
std::string ProfileStore::GetInUsePartner() { return Get(PARTNER_KEY, DEFAULT_PARTNER); }
bool ProfileStore::IsCustomPartnerInUse() { return IsCustom(PARTNER_KEY, DEFAULT_PARTNER); }
std::string ProfileStore::GetInUseHealthBar() { return Get(HEALTH_BAR_KEY, DEFAULT_HEALTH_BAR); }
bool ProfileStore::IsCustomHealthBarInUse() { return IsCustom(HEALTH_BAR_KEY, DEFAULT_HEALTH_BAR); }
std::string ProfileStore::GetInUseTouchEffect() { return Get(TOUCH_EFFECT_KEY, DEFAULT_TOUCH_EFFECT); }
bool ProfileStore::IsCustomTouchEffectInUse() { return IsCustom(TOUCH_EFFECT_KEY, DEFAULT_TOUCH_EFFECT); }
std::string ProfileStore::GetInUseComboText() { return Get(COMBO_TEXT_KEY, DEFAULT_COMBO_TEXT); }
bool ProfileStore::IsCustomComboTextInUse() { return IsCustom(COMBO_TEXT_KEY, DEFAULT_COMBO_TEXT); }
std::string ProfileStore::GetInUseCountDown() { return Get(COUNT_DOWN_KEY, DEFAULT_COUNT_DOWN); }
bool ProfileStore::IsCustomCountDownInUse() { return IsCustom(COUNT_DOWN_KEY, DEFAULT_COUNT_DOWN); }

// For event "e1" the key is "e1current-week-unlock", which gives each event its own progress
// without clearing that of the last one.
int ProfileStore::GetEventWeekUnlocked() { return Get(CurrentEventId() + "current-week-unlock", 0); }
void ProfileStore::SetEventWeekUnlocked(int value) { Set(CurrentEventId() + "current-week-unlock", value); }

void ProfileStore::ClearInUseMap() { Delete(MAP_KEY); }
void ProfileStore::ClearInUseSong() { Delete(SONG_KEY); }
void ProfileStore::ClearInUseOpponent() { Delete(OPPONENT_KEY); }

// Removes all three choices together, after which the getters answer with the built-in character,
// opponent and partner.
void ProfileStore::ClearInUseCharacters() {
    Delete(CHARACTER_KEY);
    Delete(OPPONENT_KEY);
    Delete(PARTNER_KEY);
}

// The id sits in the middle here: event "e1" gives "current-week-unlock_e1note-up", separate from
// the key of SetEventWeekUnlocked.
void ProfileStore::SetEventNoteUpWeekUnlocked(int value) {
    Set("current-week-unlock_" + CurrentEventId() + "note-up", value);
}
int ProfileStore::GetEventNoteUpWeekUnlocked() { return Get("current-week-unlock_" + CurrentEventId() + "note-up", 0); }

void ProfileStore::SetPlayerName(const std::string& name) { Set(PLAYER_NAME_KEY, name); }
std::string ProfileStore::GetPlayerName() { return Get(PLAYER_NAME_KEY, DEFAULT_PLAYER_NAME); }
// Entering exactly the default name counts as having no name.
bool ProfileStore::HasPlayerName() { return GetPlayerName() != DEFAULT_PLAYER_NAME; }

bool ProfileStore::IsTimeExpired(const std::string& key, int limitHours, bool expiredWhenEmpty) {
    const std::string text = Get(key, "");
    if (text.empty()) return expiredWhenEmpty;
    const auto saved = ParseTimeText(text);
    // Text that cannot be read counts as expired whatever expiredWhenEmpty says; that argument
    // covers only a missing or empty entry.
    if (!saved) return true;
    // Both times must be local, so the setters need local times as well. The hours keep their
    // fraction: with a limit of 24, an age of exactly 24 hours is still valid and 24.5 is expired.
    // A saved time in the future gives a negative age, which is not expired for a limit of 0 or
    // more.
    const double hours = std::chrono::duration<double, std::ratio<3600>>(StoreClock::LocalNow() - *saved).count();
    return hours > limitHours;
}

bool ProfileStore::IsSongDataCacheExpired() {
    return IsTimeExpired(SONG_DATA_CACHE_KEY, GameSettings::SONG_DATA_EXPIRE_HOURS, true);
}
void ProfileStore::SetSongDataCacheTime(GameDateTime time) { Set(SONG_DATA_CACHE_KEY, TimeText(time)); }

bool ProfileStore::IsSongDataAdsCacheExpired() {
    return IsTimeExpired(SONG_DATA_ADS_CACHE_KEY, GameSettings::SONG_DATA_ADS_EXPIRE_HOURS, true);
}
void ProfileStore::SetSongDataAdsCacheTime(GameDateTime time) { Set(SONG_DATA_ADS_CACHE_KEY, TimeText(time)); }

bool ProfileStore::IsSongAssetExpired(const std::string& key) {
    // Unlike the two catalogue caches, an asset without a recorded time is not expired, so the
    // answer turns false after DeleteSongAssetTime.
    return IsTimeExpired(SONG_ASSET_KEY_PREFIX + key, GameSettings::SONG_ASSET_EXPIRE_HOURS, false);
}
// Pass the key without its prefix, as in the other two asset methods. ParseTimeText reads this
// text back through its older form, with the seconds as 0.
void ProfileStore::SetSongAssetTime(const std::string& key, GameDateTime time) {
    // Song asset times are kept to the minute, as "MM/dd/yyyy HH:mm".
    Set(SONG_ASSET_KEY_PREFIX + key, StoredDate::FormatMinutes(time));
}
void ProfileStore::DeleteSongAssetTime(const std::string& key) { Delete(SONG_ASSET_KEY_PREFIX + key); }
