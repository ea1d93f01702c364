#pragma once
// Song: one entry of the song catalogue: ids, names, icons, per-difficulty tuning, unlock terms,
// flags and download links, and the small questions a song answers about itself (its audio file
// names, coin price and bonuses, note-up and second-character unlocks, where its downloadable
// asset lives and whether the cached copy has expired).
//
// The catalogue owns its songs; the level state's lists share the same objects, so a change made
// through a list (week renumbering, prices, song type) is a change of the catalogue entry.
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/Sprite.h"
#include "frame/core/GameMode.h"
#include "songs/SongUrlCollection.h"

// How a locked song is unlocked.
enum class SongUnlockType : int32_t {
    ALL = 0,
    BY_ADS = 1,
    BY_COIN = 2,
    BY_EVENT = 3,
};

enum class SongType : int32_t {
    NORMAL = 0,
    ADS = 1,  // a song of the ad-song catalogue
};

class Song {
public:
    // The id of the tutorial song.
    static constexpr const char* TutorialId = "tutorial";

    std::string name;
    std::string modId;
    std::string modName;
    std::string songName;
    std::string singer;
    std::string id;
    // Base name of the audio and chart files; `id` stands in when empty.
    std::string fileId;
    float speedMultipleEasy = 1.0f;
    float speedMultiple = 1.0f;  // normal, and any value outside the four difficulties
    float speedMultipleHard = 1.0f;
    float speedMultipleHell = 1.0f;
    // The audio comes as a vocal track and an instrumental track.
    bool hasVocal = true;
    int week = 1;
    std::string weekId;
    std::shared_ptr<engine::Sprite> myCharacterIcon;
    std::shared_ptr<engine::Sprite> opCharacterIcon;
    std::shared_ptr<engine::Sprite> modIcon;
    bool isDataSwap = false;
    bool isSelectBackground = true;
    bool isIncludeInBuild = true;
    bool isFastFollow = false;
    bool isInstallTime = false;
    bool isMappingNote = false;
    bool hasNoteUpMode = true;
    bool isFreePlayOnly = false;
    float startTime = 0.0f;
    float endTime = 0.0f;
    bool isConvertData = false;
    // Coins per difficulty; -1 means the game's default applies.
    int numCoinBonusEasy = -1;
    int numCoinBonusNormal = -1;
    int numCoinBonusHard = -1;
    int numCoinBonusHell = -1;
    SongUnlockType unlockType = SongUnlockType::BY_ADS;
    // Coin price; -1 means GameSettings::COIN_UNLOCK_SONG.
    int numCoinUnlock = -1;
    SongType songType = SongType::NORMAL;
    std::string songAdsUrl;
    bool unlock = false;
    bool IsOnline = false;
    bool hasSongData = true;
    int costAds = 0;
    std::string songNameUnicode;
    std::string singerUnicode;
    std::string heroIconAssetUrl;
    std::string opIconAssetUrl;
    // Shared with every copy made for a play.
    std::shared_ptr<::SongUrlCollection> songUrlCollection = std::make_shared<::SongUrlCollection>();
    std::string StartAnimationTemplateId;

    Song() = default;
    // A placeholder entry: the eight fields, then the accent-free name and singer.
    Song(std::string id, std::string fileId, std::string songName, std::string singer, bool unlock, bool isOnline,
         bool hasSongData, bool hasVocal);
    // The working copy of a song for one play: names, ids, speed multipliers, vocal flag, week,
    // character icons, the flags from isDataSwap to isFreePlayOnly, start and end time, song type
    // and the shared link collection. Everything else (coins, unlock terms, ad data, mod data,
    // accent-free names, icon links, start animation) keeps its default.
    // Copies of a song (by this constructor, so also when a container copies songs) are such
    // working copies; keep catalogue songs behind shared pointers.
    Song(const Song& other);
    // Moving keeps every field.
    Song(Song&& other) = default;
    Song& operator=(Song&& other) = default;
    // No assignment from a copy: it could not be both a full copy and a working copy.
    Song& operator=(const Song& other) = delete;

    // The level state's current difficulty; normal when there is no level state.
    Difficulty gameDifficultMode() const;
    // The link of the current difficulty (normal link as the fallback).
    std::string AssetUrl() const;
    // Not in the build and a link to download exists.
    bool NeedToDownloadAsset() const;
    // Not in the build and no link exists.
    bool NeedToAddDownloadLink() const;
    const std::shared_ptr<::SongUrlCollection>& SongUrlCollection() const { return songUrlCollection; }
    // The downloaded asset is older than GameSettings::SONG_ASSET_EXPIRE_HOURS.
    bool IsAssetExpired() const;

    // The local file of the song's downloaded asset at that difficulty; empty for an id that is
    // not safe in a file name.
    std::string GetAssetFile(Difficulty difficulty) const;
    std::string GetFileId() const;
    // GetFileId + "_Voices" / "_Inst" when the song has a vocal track, else GetFileId alone.
    std::string GetVoicesFileName() const;
    std::string GetInstFileName() const;
    // id + the level state's difficulty text ("-easy", "", "-hard" for hard and hell).
    std::string GetDifficultyKey() const;
    int GetCoinUnlockPrice() const;
    // The raw stored bonus, -1 included.
    int GetCoinBonus(Difficulty difficulty) const;
    float GetSpeedMultiple(Difficulty difficulty) const;

    // "unlock-note_up-" + id for FreePlay; mode name + "-unlock-note_up-" + id for any other mode.
    std::string GetNoteUpKey(GameMode mode) const;
    bool IsNoteUpUnlocked(GameMode mode) const;
    // Stores 1 under the note-up key; left for the next save.
    void UnlockNoteUp(GameMode mode) const;
    bool IsSecondCharacterUnlocked() const;
    void UnlockSecondCharacter() const;
    // Deletes the downloaded bundles and forgets their download time.
    void DeleteCachedAssets() const;
    // One line to the engine's log with the ids, names and unlock flags.
    void ToDebugString() const;
};

// Serialised with the field names as keys; the three icons are asset references and are not
// part of the text form. Absent or null keys keep the defaults; a value of the wrong kind
// keeps its field's default and is logged with the song's id and the field.
void to_json(nlohmann::json& j, const Song& song);
void from_json(const nlohmann::json& j, Song& song);
