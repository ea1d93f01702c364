#pragma once
// PlayerProgressStore: the player's progress in the key-value store: coins, play counters,
// unlocked songs, characters and weeks, high scores, favourites, song options, gacha items,
// login-bonus days, the gun in use, custom note colours, the addresses of the downloaded song
// catalogues and a few flags. Every operation builds its key, reads or writes one value and,
// for the writes that must survive a crash (play counters, song unlocks, ad counts, high
// scores, favourites, character unlocks), saves the store to disk at once; the other writes
// become durable with the next save.
//
// Keys written by older versions are still read: the song unlock, ad count and high score
// readers also look at the older key of the song and take the larger value. Writers write only
// the current key.
//
// Stored dates use the fixed StoredDate form; an empty or unreadable date reads as the
// earliest date.
#include <string>

#include "engine/core/Math.h"
#include "frame/core/GameDateTime.h"
#include "frame/core/GameMode.h"

class Song;

class PlayerProgressStore {
public:
    static constexpr const char* PLAYER_EXP_KEY = "player_exp";

    // --- in-memory flags, for one run of the app ---
    // The revival screen has been shown once in this run.
    static inline bool replayScreenShown = false;
    // Cleared by the home boot after its first pass.
    static inline bool isFirstHomeBoot = true;
    static inline bool loginBonusShown = false;
    // Set while the tutorial song is played.
    static inline bool isPlayingTutorial = false;
    // The gun in use, kept in step with "current_gun_id" by the gun selection; starts as the
    // stored gun at its first use.
    static std::string& currentGunId();

    // --- coins and counters ---
    static int GetCoins();
    static void SetCoins(int coins);
    static void AddCoins(int amount);
    // No lower bound: callers check the balance first.
    static void SpendCoins(int amount);
    static void SetLastCoinAdTime(const std::string& date);
    static void SetLastCoinAdTime(GameDateTime date);
    static GameDateTime GetLastCoinAdTime();
    static void SetCoinAdsCountToday(int count);
    static int GetCoinAdsCountToday();
    static int GetGamePlayCount();
    static void SetGamePlayCount(int count);
    static void IncrementGamePlayCount();
    static int GetSongPlayCount();
    static void SetSongPlayCount(int count);
    static void IncrementSongPlayCount();
    static std::string GetCountryCode();
    static void SetCountryCode(const std::string& code);
    static int GetPlayerExp();

    // --- songs ---
    // Songs unlocked by ads (or free) need nothing while GameSettings::ADS_TO_UNLOCK_SONG is 0
    // or less; otherwise the song's unlock key, or its older key, decides.
    static bool IsSongUnlocked(GameMode mode, const Song& song);
    // The same without the unlock-type test: every song is unlocked while no ads are demanded.
    static bool IsSongUnlocked(GameMode mode, const std::string& songId);
    static void SetSongUnlock(GameMode mode, const std::string& songId, int value);
    static void SetSongUnlockForCharacter(const std::string& songId, const std::string& charId, int value);
    static bool IsSongUnlockedForCharacter(const std::string& songId, const std::string& charId);
    static int GetSongAdsWatched(GameMode mode, const std::string& songId);
    static void SetSongAdsWatched(GameMode mode, const std::string& songId, int count);
    static int GetSongAdsWatchedForCharacter(const std::string& songId, const std::string& charId);
    static void SetSongAdsWatchedForCharacter(const std::string& songId, const std::string& charId, int count);
    static int GetHighScore(GameMode mode, const std::string& songId);
    // Stores the score (and saves) only when it beats the high score; true when stored.
    static bool UpdateHighScore(GameMode mode, const std::string& songId, int score);
    static void SetHighScoreMigrated(bool done);
    static bool IsHighScoreMigrated();
    static void SetFavoriteSong(GameMode mode, const std::string& songId, int value);
    static bool IsFavoriteSong(GameMode mode, const std::string& songId);
    static void SetSongOption(GameMode mode, const std::string& option, int value);
    static bool GetSongOption(GameMode mode, const std::string& option);

    // The song part of the older unlock and ad-count keys, and of the older score key.
    static std::string LegacySongKey(GameMode mode, const std::string& songId);
    static std::string LegacyScoreKey(GameMode mode, const std::string& songId);

    // --- characters, weeks, items ---
    static void SetCharacterUnlockFlag(const std::string& charId, bool unlocked);
    static bool IsCharacterUnlocked(const std::string& charId);
    // Key: type + "UnlockCharacter" + id.
    static void SetCharacterUnlocked(const std::string& type, const std::string& id, int value);
    static bool IsCharacterOfTypeUnlocked(const std::string& type, const std::string& id);
    static void SetWeekUnlocked(GameMode mode, const std::string& weekId, int value);
    static bool IsWeekUnlocked(GameMode mode, const std::string& weekId);
    static void SetWeekCompleted(GameMode mode, const std::string& weekId, int value);
    static bool IsWeekCompleted(GameMode mode, const std::string& weekId);
    static int GetGachaItemCount(const std::string& id);
    static void SetGachaItemCount(const std::string& id, int count);
    static void AddGachaItemCount(const std::string& id, int amount);
    static void SetGachaShown(const std::string& id, int value);
    static bool IsGachaShown(const std::string& id);
    static std::string GetCurrentGunId();
    static void SetCurrentGunId(const std::string& gunId);
    // Red, green and blue are stored; the colour read back always has alpha 1.
    static void SetNoteColor(const std::string& id, engine::Color colour);
    static engine::Color GetNoteColor(const std::string& id);

    // --- login bonus ---
    static int GetLoginDay(const std::string& id);
    static void SetLoginDay(const std::string& id, int day);
    static bool IsLoginBonusRewardClaimed(const std::string& id, int day);
    static void SetLoginBonusRewardClaimed(const std::string& id, int day, int value);
    static void SetLastLoginTime(const std::string& time);
    static void SetLastLoginTime(GameDateTime time);
    static GameDateTime GetLastLoginTime();

    // --- song catalogue and switches ---
    static std::string GetDownloadedSongDataUrl();
    static void SetDownloadedSongDataUrl(const std::string& url);
    static std::string GetDownloadedAdsSongDataUrl();
    static void SetDownloadedAdsSongDataUrl(const std::string& url);
    // The debug address is stored but never used: the reader always gives the empty text.
    static void SetDebugSongDataUrl(const std::string& url);
    static std::string GetDebugSongDataUrl() { return {}; }
    // Debug switches of the settings screen: stored, while their readers always answer true.
    static void SetRemoteConfigEnabled(bool on);
    static void SetCharacterCloudUrlEnabled(bool on);
    static void SetLoadSongDataEnabled(bool on);
    static bool IsRemoteConfigEnabled() { return true; }
    static bool IsCharacterCloudUrlEnabled() { return true; }
    static bool IsLoadSongDataEnabled() { return true; }
    static void SetLatencyDialogShown(bool shown);
    static bool IsLatencyDialogShown();
    // False (after storing the app's version) the first time after an install or update; true
    // while the stored version is the app's.
    static bool CheckAndLogAppVersion();
    // Ticks of the debug clock offset, as decimal text.
    static void SetDebugTimeOffset(const std::string& ticks);
};
