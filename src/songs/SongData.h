#pragma once
// SongData: a song catalogue: the playable songs in catalogue order, the story-week graph,
// the ids of new and hot songs, mod descriptions, the event of an event catalogue, and the
// address a newer copy of the catalogue can be downloaded from. The level state holds four
// of them (main, ad songs, character test, event) and builds every song list from them.
//
// A catalogue is a JSON document whose keys are the field names below (the songs in the
// form of Song's JSON functions):
//   { "listSong": [ {"id": "tutorial", ...}, ... ], "eventData": null,
//     "listNewSongsID": ["finale"], "listHotSongsID": ["pulse"],
//     "weeksRelationships": [ {"weekId": "week1", "nextWeeksId": [...], ...} ],
//     "modInfos": [ {"modId": "...", ...} ], "cloudSongDataUrl": "",
//     "cloudSongDataGamePackageId": "", "cloudSongDataGameVersion": "" }
// The packaged catalogues are assets/SongData.json, SongDataAds.json,
// SongDataCharacterTest.json and the event catalogue SongDataEvent.json; a downloaded catalogue is the same document inside an asset
// bundle. Absent keys keep their defaults; a value of the wrong kind is reported and keeps
// the default, field by field (a song with one bad field stays, with that field's default);
// a song whose id is not safe in a file name is left out (it is reported too).
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/Sprite.h"
#include "songs/EventData.h"
#include "songs/Song.h"

// One week of the story-week graph.
struct WeekRelationship {
    std::string weekId;
    // Weeks shown after this one.
    std::vector<std::string> nextWeeksId;
    std::vector<std::string> previousWeeksId;
    // Weeks that finishing this one unlocks.
    std::vector<std::string> nextWeeksIdCanUnlock;
};

// A story week as the level state builds it from the songs; not part of a catalogue.
struct WeekInfo {
    int week = 0;
    std::string weekId;
    std::string weekName;
    std::shared_ptr<engine::Sprite> iconMyPlayer;  // never filled
    std::shared_ptr<engine::Sprite> iconOP;
};

// A mod description; carried with the catalogue, not read by the game.
struct ModInfo {
    std::string modId;
    std::string modName;
    std::shared_ptr<engine::Sprite> icon;
    std::vector<std::string> tags;
    std::vector<std::string> listWeekId;
};

class SongData {
public:
    // Cached downloads, relative to the persistent data folder.
    static constexpr const char* ResourceCachedSongDataAssetPath = "Cached/SongData/cachedSongData";
    static constexpr const char* ResourceCachedSongDataAdsAssetPath = "Cached/SongDataAds/cachedSongDataAds";
    // Names of the packaged catalogues (resources).
    static constexpr const char* MainResource = "SongData";
    static constexpr const char* AdsResource = "SongDataAds";
    static constexpr const char* CharacterTestResource = "SongDataCharacterTest";
    static constexpr const char* EventResource = "SongDataEvent";

    // The catalogue's songs; the level state's lists share these objects.
    std::vector<std::shared_ptr<Song>> listSong;
    // The event of an event catalogue; null in the others.
    std::shared_ptr<EventData> eventData;
    std::vector<std::string> listNewSongsID;
    std::vector<std::string> listHotSongsID;
    // Weeks missing here get a linear default from the level state.
    std::vector<WeekRelationship> weeksRelationships;
    std::vector<ModInfo> modInfos;
    // Where this catalogue's replacement is downloaded from when the settings name none.
    std::string cloudSongDataUrl;
    std::string cloudSongDataGamePackageId;
    std::string cloudSongDataGameVersion;

    // GameSettings::SONG_DATA_URL when not empty, else cloudSongDataUrl.
    std::string CloudSongDataUrl() const;
    // GameSettings::SONG_DATA_ADS_URL when not empty, else cloudSongDataUrl.
    std::string CloudSongDataAdsUrl() const;
    // No cache time stored, or older than GameSettings::SONG_DATA_EXPIRE_HOURS.
    bool IsExpired() const;
    // The same for the ad-song catalogue (GameSettings::SONG_DATA_ADS_EXPIRE_HOURS).
    bool IsSongDataAdsExpired() const;
    // A new list of the songs, in order, that are in the build or whose asset has been
    // downloaded.
    std::vector<std::shared_ptr<Song>> listSongOffline() const;

    // The persistent data folder, "/" and the relative path.
    static std::string AbsoluteCachedSongDataAssetPath();
    static std::string AbsoluteCachedSongDataAdsAssetPath();

    // Song::DeleteCachedAssets on every song.
    void DeleteAllCachedSongAssets() const;
    // Song::DeleteCachedAssets on every song whose asset has expired.
    void DeleteExpiredSongAssets() const;

    // A catalogue read from its JSON form; `origin` names it in log lines. Never null.
    static std::shared_ptr<SongData> FromJson(const nlohmann::json& j, const std::string& origin);
    // A packaged catalogue by resource name ("SongData"), or null (logged) when there is
    // none or it is not a JSON document. Each load reads a fresh catalogue.
    static std::shared_ptr<SongData> LoadResource(const std::string& resourcePath);
    // Why a packaged catalogue cannot serve a play, as "<file>: <reason>" (missing, unreadable,
    // empty, not JSON, not an object, or no songs); empty when it reads and lists songs.
    static std::string CheckResource(const std::string& resourcePath);
};

// Field names as keys; sprites are asset references and are not part of the text form.
void to_json(nlohmann::json& j, const WeekRelationship& week);
void from_json(const nlohmann::json& j, WeekRelationship& week);
void to_json(nlohmann::json& j, const WeekInfo& week);
void from_json(const nlohmann::json& j, WeekInfo& week);
void to_json(nlohmann::json& j, const ModInfo& mod);
void from_json(const nlohmann::json& j, ModInfo& mod);
// from_json leaves out songs with unsafe ids (see the class comment).
void to_json(nlohmann::json& j, const SongData& data);
void from_json(const nlohmann::json& j, SongData& data);
