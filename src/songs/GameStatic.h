#pragma once
// GameStatic: small persistent facts about songs that are not the player's progress: the last
// song played, recent unlocks, per-song names and info, extra songs, the log of coin purchases,
// a few flags, and the key makers that give each game mode its own namespace of save keys.
// The store operations are class-wide and work directly on the key-value store; every setter
// saves the store right after it writes.
//
// The class is also a scene component: the game scene holds one, `ins`, whose gameController
// is how the song event track and the note event dispatcher reach the active game controller.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "frame/core/GameMode.h"
#include "songs/RunningPlay.h"

class Song;

class GameStatic : public engine::Component {
public:
    static constexpr const char* KEY_LAST_SONG_ID = "last_song_id";
    static constexpr const char* KEY_LAST_SONGS_UNLOCK = "last_songs_unlock";
    static constexpr const char* KEY_SINGER_NAME_PREFIX = "singer_name_";
    static constexpr const char* KEY_SONG_NAME_PREFIX = "song_name_";
    static constexpr const char* KEY_SONG_INFO_PREFIX = "song_info_";
    static constexpr const char* KEY_HIGH_SCORE_STAR_PREFIX = "high_score_star_";
    static constexpr const char* KEY_IS_BANNED = "is_banned";
    static constexpr const char* KEY_REMOVE_ADS = "remove_ads";
    static constexpr const char* KEY_SETUP_SONG_DATA_VERSION = "setup_song_data_version";
    static constexpr const char* KEY_TOTAL_NUMBER_SONG_UNLOCK = "total_number_song_unlock";
    static constexpr const char* KEY_RECENT_ADD_NEW_SONGS = "recent_add_new_songs";
    static constexpr const char* KEY_LIST_SONG_EXTRA_ID = "list_song_extra_id";
    static constexpr const char* KEY_LOG_BUY_COIN_DATA = "log_buy_coin_data";
    static constexpr const char* KEY_CLICK_ADS_PREFIX = "click_ads_";

    // The instance of the current scene.
    static inline GameStatic* ins = nullptr;
    // The play of the scene (the game controller).
    engine::Ref<RunningPlay> gameController;

    void Awake() override { ins = this; }
    void OnDestroy() override {
        if (ins == this) ins = nullptr;
    }

    // --- stored facts ---
    static std::string getLastSongID();
    static void setLastSongID(const std::string& id);

    // Song ids joined by ","; an empty text is an empty list.
    static std::vector<std::string> getListLastSongsUnlock();
    static void setListLastSongsUnlock(const std::string& text);
    // Appends the id to the recent unlocks, dropping the oldest entry once the list holds
    // GameSettings::LAST_SONGS_UNLOCK_COUNT entries (at most one entry per call).
    static void setLastSongsUnlock(const std::string& id);

    static std::string getSingerName(const std::string& id);
    static void setSingerName(const std::string& id, const std::string& name);
    static std::string getSongName(const std::string& id);
    static void setSongName(const std::string& id, const std::string& name);
    // The stored JSON object; none when nothing is stored, and none (with a line in the
    // engine's log) when the stored text is not a JSON object.
    static std::optional<nlohmann::json> getSongInfo(const std::string& id);
    static void setSongInfo(const std::string& id, const std::string& text);

    static int getHighScoreStar(const std::string& key);

    // Banned only for a stored 1.
    static bool isBanned();
    static void setBannedStatus(int status);
    static bool isRemoveAds();
    static void setRemoveAdsFlag(int flag);
    // The catalogue set-up stored is at least version v.
    static bool isSetupStatusListSong(int v);
    static void setupStatusListSong(int v);

    static int getTotalNumberSongUnlock();
    static void setTotalNumberSongUnlock(int n);
    static void countTotalNumberSongUnlock();

    static void SetRecentAddNewSongsFlag(int flag);
    static std::vector<std::string> getListSongsExtra();
    static void setListSongsExtra(const std::string& text);
    // Appends the id to the extra songs and raises the recent-songs flag.
    static void addSongExtra(const std::string& id);

    // The purchase log: a JSON array of {"pack_id", "coin_add", "player_coin", "transaction_id"}.
    // Absent, empty or damaged (not a JSON array) reads as an empty array.
    static nlohmann::json getLogBuyCoinData();
    static void logBuyCoin(const std::string& packId, int coinAdd, int playerCoin, const std::string& transactionId,
                           bool unused);
    static void clearLogBuyCoinData();

    static bool isClickAdsID(int n);
    static void setClickAdsID(int n, int value);

    // --- mode key makers ---
    // key + "-2brakkan".
    static std::string MakeKeyForTwoBrakkanMode(const std::string& key);
    // "-2brakkan" + key: the ball-hopping mode keeps the battle-mode text as its prefix, the form
    // its keys already have on players' devices.
    static std::string MakeKeyForTarnwickMode(const std::string& key);
    // "shotting-" + key.
    static std::string MakeKeyForShottingGameMode(const std::string& key);
    // "ctest-" + second + "-" + key.
    static std::string MakeKeyForCharacterTestMode(const std::string& key, const std::string& second);

    // --- the level state's song list ---
    // None when there is no level state or no song with the id.
    static std::shared_ptr<Song> getSongByID(const std::string& id);
    static std::shared_ptr<Song> getNextSong(const std::string& id);
    static std::shared_ptr<Song> getPreviousSong(const std::string& id);
    static std::vector<std::shared_ptr<Song>> getListSongUnLocked(GameMode mode);
    static std::vector<std::shared_ptr<Song>> getListSongLocked(GameMode mode);
    // The index of the song just before the first locked one; 0 when the first song is locked
    // or none is.
    static int getFirstSongLock(GameMode mode);
    // Up to `count` ids of locked songs in list order, leaving out excludedId.
    static std::vector<std::string> getListSongIDToUnlock(GameMode mode, const std::string& excludedId, int count);

    // The song's chart ships with the app (ids compared without letter case) or has been
    // downloaded as "/" + id + ".json". False, touching nothing, for an id that is not safe in
    // a file name.
    static bool hasSongData(const std::string& id);
    // persistent data folder + "/MusicData/" + file id + ".mp3" exists (the file id is the id
    // when empty). False, touching nothing, for a file id that is not safe in a file name.
    static bool HasSongAudioFile(const Song& song);
    // The music file's path; empty for a file id that is not safe in a file name.
    static std::string GetSongAudioFilePath(const Song& song);

    // Opens the app's store page.
    static void openStore();
    static void postScore(int, int) {}
    static void addListSongExtends(const std::string&) {}

private:
    static std::vector<std::string> SplitIds(const std::string& text);
    static void SetIntAndSave(const std::string& key, int value);
    static void SetStringAndSave(const std::string& key, const std::string& value);
};
