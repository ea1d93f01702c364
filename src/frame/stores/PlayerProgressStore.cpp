/*
 * Answers questions about the player's progress by reading and writing PlayerPrefs under keys
 * joined from fixed text, the game mode and ids. That key text is the storage format: changing a
 * prefix, a separator or the order of its parts cuts players off from what they have saved.
 * Helpers in the unnamed namespace build the song keys and merge a current key with its older
 * form, and the public methods sit on top of them. Writes either go through SetIntSaved, which
 * saves at once, or stay pending in PlayerPrefs. The gun in use is also cached in memory, apart
 * from its stored value.
 */
#include "frame/stores/PlayerProgressStore.h"

#include <algorithm>

#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/core/ProcessReset.h"
#include "frame/core/GameModeInfo.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/StoredDate.h"
#include "songs/Song.h"

using engine::PlayerPrefs;

namespace {

// Writes that must survive a crash go to disk at once.
void SetIntSaved(const std::string& key, int value) {
    // The value must be set before the save, or the save would miss it. Save covers the whole
    // key-value store, so plain writes made earlier become durable here too: SpendCoins followed
    // by SetSongUnlock puts both on disk, while the opposite order leaves the coin change pending.
    PlayerPrefs::SetInt(key, value);
    PlayerPrefs::Save();
}

// A missing key reads as 0 and so as false. Flags stored through an int value therefore count as
// set for 1 or more, and 0 or a negative number clears them.
bool IsPositive(const std::string& key) { return PlayerPrefs::GetInt(key, 0) > 0; }

// Merges progress kept under two keys without copying it over. With 3 under the older key and
// nothing under the current one the result is 3; once 4 is written to the current key the result
// is 4. Writing a smaller number to the current key does not lower the result while the older key
// holds more: 2 and 5 give 5.
int LargerOf(const std::string& key, const std::string& legacyKey) {
    return std::max(PlayerPrefs::GetInt(key, 0), PlayerPrefs::GetInt(legacyKey, 0));
}

// Gives, for the prefix "ads_song_", "ads_song_" + mode name + "_" + song id. The mode's ToString
// text is thus part of the saved data, and renaming a mode there would lose its songs' progress.
std::string ModeSongKey(const char* prefix, GameMode mode, const std::string& songId) {
    return prefix + ToString(mode) + "_" + songId;
}

// The character id comes before the song id in the key, although the parameters are in the other
// order. Both are strings, so swapped arguments compile and silently address a different key.
std::string CharacterSongKey(const char* prefix, const std::string& songId, const std::string& charId) {
    return prefix + ToString(GameMode::CharacterTest) + "_" + charId + "_" + songId;
}

// The character test's older key of a song and character (GameStatic::MakeKeyForCharacterTestMode).
std::string CharacterTestSongKey(const std::string& songId, const std::string& charId) {
    return GameModeInfo::Of(GameMode::CharacterTest).SongKey(songId, charId);
}

// With a demand of 0 or less there is nothing to watch, so the unlock checks that ask this can
// answer yes without a stored unlock.
bool NoAdsDemanded() { return GameSettings::ADS_TO_UNLOCK_SONG <= 0; }

// The stored unlock of a song, by its current key or its older one.
bool HasSongUnlockKey(GameMode mode, const std::string& songId) {
    // Either key is enough: a song unlocked under the older key stays unlocked although nothing
    // has been written under the current one. Both tests accept 1 and above, since the values are
    // whole numbers.
    return PlayerPrefs::GetInt(ModeSongKey("unlock_song_", mode, songId), 0) >= 1 ||
           PlayerPrefs::GetInt("unlock_song_" + PlayerProgressStore::LegacySongKey(mode, songId), 0) > 0;
}

constexpr const char* kLastCoinAdTimeKey = "lastTimeGetMoreCoin";
constexpr const char* kLastLoginTimeKey = "last-time-login";

}  // namespace

// The gun in use, read from the store at its first use after start or after a process reset.
std::string& PlayerProgressStore::currentGunId() {
    // The text object itself stays, so a reference taken before a reset stays valid.
    static std::string gunId;
    // Marks whether gunId holds the stored gun. A process reset clears only this flag, so the next
    // call reads the store again into the same string object.
    static bool read = false;
    // Initialising a function-local static runs once, so the reset action is registered on the
    // first call and not again on later ones.
    static const bool resetRegistered =
        engine::ProcessReset::Register("PlayerProgressStore.currentGunId", [] { read = false; });
    (void)resetRegistered;
    // The text is loaded before the flag is set, so if the read throws, the next call tries again
    // instead of handing out an unloaded text.
    if (!read) {
        gunId = GetCurrentGunId();
        read = true;
    }
    return gunId;
}

// --- coins and counters ---

int PlayerProgressStore::GetCoins() { return PlayerPrefs::GetInt("PlayerCoin", GameSettings::START_COIN); }
// Coins are written without a save, unlike the play counters below. Until the first write GetCoins
// answers START_COIN, so adding 50 to an untouched balance stores START_COIN + 50, not 50.
void PlayerProgressStore::SetCoins(int coins) { PlayerPrefs::SetInt("PlayerCoin", coins); }
void PlayerProgressStore::AddCoins(int amount) { SetCoins(GetCoins() + amount); }
void PlayerProgressStore::SpendCoins(int amount) { SetCoins(GetCoins() - amount); }

void PlayerProgressStore::SetLastCoinAdTime(const std::string& date) { PlayerPrefs::SetString(kLastCoinAdTimeKey, date); }
// Formats the date and hands it to the text overload, so both end in the same key. Text passed
// directly to that overload is stored as it is and has to be in a form StoredDate can parse,
// because GetLastCoinAdTime parses it back.
void PlayerProgressStore::SetLastCoinAdTime(GameDateTime date) { SetLastCoinAdTime(StoredDate::Format(date)); }
GameDateTime PlayerProgressStore::GetLastCoinAdTime() { return StoredDate::Parse(PlayerPrefs::GetString(kLastCoinAdTimeKey, "")); }

// Holds a plain number with no day attached. Nothing in this class sets it back when the day
// changes, so the caller has to do that, for instance by comparing GetLastCoinAdTime with today.
void PlayerProgressStore::SetCoinAdsCountToday(int count) { PlayerPrefs::SetInt("NumTimeGetMoreCoinByAdsInDay", count); }
int PlayerProgressStore::GetCoinAdsCountToday() { return PlayerPrefs::GetInt("NumTimeGetMoreCoinByAdsInDay", 0); }

int PlayerProgressStore::GetGamePlayCount() { return PlayerPrefs::GetInt("number_time_play_game", 0); }
void PlayerProgressStore::SetGamePlayCount(int count) { SetIntSaved("number_time_play_game", count); }
// Reads, adds one and saves, so each call costs a disk write. The count starts from 0 when the key
// is missing, which makes the first call store 1.
void PlayerProgressStore::IncrementGamePlayCount() { SetGamePlayCount(GetGamePlayCount() + 1); }

int PlayerProgressStore::GetSongPlayCount() { return PlayerPrefs::GetInt("number_time_play_song", 0); }
void PlayerProgressStore::SetSongPlayCount(int count) { SetIntSaved("number_time_play_song", count); }
void PlayerProgressStore::IncrementSongPlayCount() { SetSongPlayCount(GetSongPlayCount() + 1); }

std::string PlayerProgressStore::GetCountryCode() { return PlayerPrefs::GetString("country_code", ""); }
void PlayerProgressStore::SetCountryCode(const std::string& code) { PlayerPrefs::SetString("country_code", code); }

int PlayerProgressStore::GetPlayerExp() { return PlayerPrefs::GetInt(PLAYER_EXP_KEY, 0); }

// --- songs ---

std::string PlayerProgressStore::LegacySongKey(GameMode mode, const std::string& songId) {
    // Takes the key from the mode's GameModeInfo entry, not from ModeSongKey. Callers put
    // "unlock_song_" or "ads_song_" in front, so changing what SongKey returns would hide older
    // unlocks and ad counts.
    return GameModeInfo::Of(mode).SongKey(songId);
}

std::string PlayerProgressStore::LegacyScoreKey(GameMode mode, const std::string& songId) {
    return GameModeInfo::Of(mode).ScoreKey(songId);
}

bool PlayerProgressStore::IsSongUnlocked(GameMode mode, const Song& song) {
    // Only these two unlock types are opened by a zero ad demand. A song of another type still
    // needs its stored unlock, even when ADS_TO_UNLOCK_SONG is 0.
    const bool freeKind = song.unlockType == SongUnlockType::ALL || song.unlockType == SongUnlockType::BY_ADS;
    if (freeKind && NoAdsDemanded()) return true;
    return HasSongUnlockKey(mode, song.id);
}

bool PlayerProgressStore::IsSongUnlocked(GameMode mode, const std::string& songId) {
    // An id alone carries no unlock type, so with no ads demanded this answers true even for a
    // song that the Song overload would report as locked. Use the Song overload wherever the type
    // matters.
    return NoAdsDemanded() || HasSongUnlockKey(mode, songId);
}

void PlayerProgressStore::SetSongUnlock(GameMode mode, const std::string& songId, int value) {
    SetIntSaved(ModeSongKey("unlock_song_", mode, songId), value);
}

void PlayerProgressStore::SetSongUnlockForCharacter(const std::string& songId, const std::string& charId, int value) {
    SetIntSaved(CharacterSongKey("unlock_song_", songId, charId), value);
}

bool PlayerProgressStore::IsSongUnlockedForCharacter(const std::string& songId, const std::string& charId) {
    // Follows the same rule as the id overload of IsSongUnlocked, but with keys that hold both the
    // character and the song. Unlocking a song for one character therefore does not unlock it for
    // another.
    if (NoAdsDemanded()) return true;
    return PlayerPrefs::GetInt(CharacterSongKey("unlock_song_", songId, charId), 0) >= 1 ||
           PlayerPrefs::GetInt("unlock_song_" + CharacterTestSongKey(songId, charId), 0) > 0;
}

int PlayerProgressStore::GetSongAdsWatched(GameMode mode, const std::string& songId) {
    return LargerOf(ModeSongKey("ads_song_", mode, songId), "ads_song_" + LegacySongKey(mode, songId));
}

void PlayerProgressStore::SetSongAdsWatched(GameMode mode, const std::string& songId, int count) {
    // Stores a total, not an increment. To count one more ad, pass GetSongAdsWatched + 1, which
    // also carries the older key's count over to the current key.
    SetIntSaved(ModeSongKey("ads_song_", mode, songId), count);
}

int PlayerProgressStore::GetSongAdsWatchedForCharacter(const std::string& songId, const std::string& charId) {
    return LargerOf(CharacterSongKey("ads_song_", songId, charId),
                    "ads_song_" + CharacterTestSongKey(songId, charId));
}

void PlayerProgressStore::SetSongAdsWatchedForCharacter(const std::string& songId, const std::string& charId,
                                                        int count) {
    SetIntSaved(CharacterSongKey("ads_song_", songId, charId), count);
}

int PlayerProgressStore::GetHighScore(GameMode mode, const std::string& songId) {
    return LargerOf(ModeSongKey("high_score_", mode, songId), "high_score_" + LegacyScoreKey(mode, songId));
}

bool PlayerProgressStore::UpdateHighScore(GameMode mode, const std::string& songId, int score) {
    // The comparison uses the larger of the current and older scores. With 900 under the older key
    // and no current one, 850 and 900 are both turned down without a write, and 901 is stored
    // under the current key. A first score of 0 is not stored either, because a missing score
    // reads as 0.
    if (GetHighScore(mode, songId) >= score) return false;
    SetIntSaved(ModeSongKey("high_score_", mode, songId), score);
    return true;
}

// Only records that the conversion is done. GetHighScore does not consult this flag and looks at
// both keys whatever it says.
void PlayerProgressStore::SetHighScoreMigrated(bool done) { PlayerPrefs::SetInt("IsConvertHighScoreOldToNew", done ? 1 : 0); }
bool PlayerProgressStore::IsHighScoreMigrated() { return IsPositive("IsConvertHighScoreOldToNew"); }

void PlayerProgressStore::SetFavoriteSong(GameMode mode, const std::string& songId, int value) {
    SetIntSaved(ModeSongKey("favorite_song_", mode, songId), value);
}
// Reads the current key alone; favourites have no older form to merge, unlike unlocks, ad counts
// and scores.
bool PlayerProgressStore::IsFavoriteSong(GameMode mode, const std::string& songId) {
    return IsPositive(ModeSongKey("favorite_song_", mode, songId));
}

void PlayerProgressStore::SetSongOption(GameMode mode, const std::string& option, int value) {
    // The mode is part of the key, so the same option can be on in one mode and off in another. An
    // option that was never stored reads as off.
    PlayerPrefs::SetInt("SongOption-" + ToString(mode) + "-" + option, value);
}
bool PlayerProgressStore::GetSongOption(GameMode mode, const std::string& option) {
    return IsPositive("SongOption-" + ToString(mode) + "-" + option);
}

// --- characters, weeks, items ---

void PlayerProgressStore::SetCharacterUnlockFlag(const std::string& charId, bool unlocked) {
    SetIntSaved("unlock_char_" + charId, unlocked ? 1 : 0);
}
// Looks at the "unlock_char_" key only. Unlocks recorded by SetCharacterUnlocked live under a key
// that includes the type, so neither check sees what the other's setter wrote.
bool PlayerProgressStore::IsCharacterUnlocked(const std::string& charId) { return IsPositive("unlock_char_" + charId); }

void PlayerProgressStore::SetCharacterUnlocked(const std::string& type, const std::string& id, int value) {
    PlayerPrefs::SetInt(type + "UnlockCharacter" + id, value);
}
bool PlayerProgressStore::IsCharacterOfTypeUnlocked(const std::string& type, const std::string& id) {
    return IsPositive(type + "UnlockCharacter" + id);
}

void PlayerProgressStore::SetWeekUnlocked(GameMode mode, const std::string& weekId, int value) {
    // Here the week id comes before the mode, the reverse of the song keys. Unlocked and completed
    // are separate keys, and setting one leaves the other alone.
    PlayerPrefs::SetInt("WeekUnlock-" + weekId + "-" + ToString(mode), value);
}
bool PlayerProgressStore::IsWeekUnlocked(GameMode mode, const std::string& weekId) {
    return IsPositive("WeekUnlock-" + weekId + "-" + ToString(mode));
}
void PlayerProgressStore::SetWeekCompleted(GameMode mode, const std::string& weekId, int value) {
    PlayerPrefs::SetInt("WeekComplete-" + weekId + "-" + ToString(mode), value);
}
bool PlayerProgressStore::IsWeekCompleted(GameMode mode, const std::string& weekId) {
    return IsPositive("WeekComplete-" + weekId + "-" + ToString(mode));
}

int PlayerProgressStore::GetGachaItemCount(const std::string& id) { return PlayerPrefs::GetInt("gachaItem_" + id, 0); }
void PlayerProgressStore::SetGachaItemCount(const std::string& id, int count) { PlayerPrefs::SetInt("gachaItem_" + id, count); }
void PlayerProgressStore::AddGachaItemCount(const std::string& id, int amount) {
    // A negative amount takes items away. No lower bound is applied, so the caller checks the
    // count first.
    SetGachaItemCount(id, GetGachaItemCount(id) + amount);
}
void PlayerProgressStore::SetGachaShown(const std::string& id, int value) { PlayerPrefs::SetInt("show_gacha_" + id, value); }
bool PlayerProgressStore::IsGachaShown(const std::string& id) { return IsPositive("show_gacha_" + id); }

std::string PlayerProgressStore::GetCurrentGunId() {
    return PlayerPrefs::GetString("current_gun_id", GameSettings::DEFAULT_GUN_ID);
}
// Changes the stored gun only. Once currentGunId has been read, its text keeps the old id until it
// is assigned or a process reset makes it load again, so a gun change has to update both.
void PlayerProgressStore::SetCurrentGunId(const std::string& gunId) { PlayerPrefs::SetString("current_gun_id", gunId); }

void PlayerProgressStore::SetNoteColor(const std::string& id, engine::Color colour) {
    PlayerPrefs::SetFloat("NOTE-Color-R-" + id, colour.r);
    PlayerPrefs::SetFloat("NOTE-Color-G-" + id, colour.g);
    PlayerPrefs::SetFloat("NOTE-Color-B-" + id, colour.b);
}
engine::Color PlayerProgressStore::GetNoteColor(const std::string& id) {
    // Each missing channel reads as 1, so a note whose colour was never stored comes out as opaque
    // white.
    return engine::Color(PlayerPrefs::GetFloat("NOTE-Color-R-" + id, 1.0f), PlayerPrefs::GetFloat("NOTE-Color-G-" + id, 1.0f),
                         PlayerPrefs::GetFloat("NOTE-Color-B-" + id, 1.0f), 1.0f);
}

// --- login bonus ---

int PlayerProgressStore::GetLoginDay(const std::string& id) { return PlayerPrefs::GetInt("login-day-" + id, 0); }
void PlayerProgressStore::SetLoginDay(const std::string& id, int day) { PlayerPrefs::SetInt("login-day-" + id, day); }
bool PlayerProgressStore::IsLoginBonusRewardClaimed(const std::string& id, int day) {
    // Each day of each bonus has its own key, so claims are independent: for id "a" and day 3 the
    // key is "login-bonus-claimed-reward-a-3". The setter must build exactly the same text.
    return IsPositive("login-bonus-claimed-reward-" + id + "-" + std::to_string(day));
}
void PlayerProgressStore::SetLoginBonusRewardClaimed(const std::string& id, int day, int value) {
    PlayerPrefs::SetInt("login-bonus-claimed-reward-" + id + "-" + std::to_string(day), value);
}
void PlayerProgressStore::SetLastLoginTime(const std::string& time) { PlayerPrefs::SetString(kLastLoginTimeKey, time); }
void PlayerProgressStore::SetLastLoginTime(GameDateTime time) { SetLastLoginTime(StoredDate::Format(time)); }
GameDateTime PlayerProgressStore::GetLastLoginTime() { return StoredDate::Parse(PlayerPrefs::GetString(kLastLoginTimeKey, "")); }

// --- song catalogue and switches ---

std::string PlayerProgressStore::GetDownloadedSongDataUrl() { return PlayerPrefs::GetString("SongDataUrlDownloaded", ""); }
void PlayerProgressStore::SetDownloadedSongDataUrl(const std::string& url) { PlayerPrefs::SetString("SongDataUrlDownloaded", url); }
std::string PlayerProgressStore::GetDownloadedAdsSongDataUrl() {
    return PlayerPrefs::GetString("SongDataAdsUrlDownloaded", "");
}
void PlayerProgressStore::SetDownloadedAdsSongDataUrl(const std::string& url) {
    PlayerPrefs::SetString("SongDataAdsUrlDownloaded", url);
}
void PlayerProgressStore::SetDebugSongDataUrl(const std::string& url) { PlayerPrefs::SetString("DEBUG_SONGDATAURL", url); }
void PlayerProgressStore::SetRemoteConfigEnabled(bool on) { PlayerPrefs::SetInt("is_enable_remote_config", on ? 1 : 0); }
void PlayerProgressStore::SetCharacterCloudUrlEnabled(bool on) {
    PlayerPrefs::SetInt("IsEnableRemoteConfig_CHARACTER_CLOUD_URL", on ? 1 : 0);
}
void PlayerProgressStore::SetLoadSongDataEnabled(bool on) {
    PlayerPrefs::SetInt("IsEnableRemoteConfig_ENABLE_TO_LOAD_SONG_DATA", on ? 1 : 0);
}
void PlayerProgressStore::SetLatencyDialogShown(bool shown) {
    PlayerPrefs::SetInt("is-show-dialog-adjust-latency-audio", shown ? 1 : 0);
}
bool PlayerProgressStore::IsLatencyDialogShown() { return IsPositive("is-show-dialog-adjust-latency-audio"); }

bool PlayerProgressStore::CheckAndLogAppVersion() {
    const std::string version = engine::Application::version();
    // Asking also changes the answer: after a mismatch the new version is stored, and a second
    // call in the same run returns true. A caller that needs the first answer in several places
    // must keep it. The write is not saved at once, so a crash before the next save makes the next
    // start answer false again.
    if (PlayerPrefs::GetString("LogCurrentEngineVersion", "") == version) return true;
    PlayerPrefs::SetString("LogCurrentEngineVersion", version);
    return false;
}

void PlayerProgressStore::SetDebugTimeOffset(const std::string& ticks) { PlayerPrefs::SetString("debug-offset-time", ticks); }
