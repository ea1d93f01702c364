/*
 * Loads the song catalogue from packaged or already parsed JSON, writes it back, and answers
 * questions about its cached files. LoadResource finds the packaged asset and hands it to
 * FromJson, which fills a new SongData through from_json. Reading is tolerant: a song that cannot
 * be used is logged and left out while the rest of the catalogue loads. CheckResource is a
 * separate path that reads the file itself and returns the reason it is unusable. Expiry and
 * download times live in the profile store, so StoreRegistry::Instance must be set before those
 * methods are called.
 */
#include "songs/SongData.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/platform/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/Resources.h"
#include "frame/core/GameSettings.h"
#include "frame/core/PathSafety.h"
#include "frame/stores/StoreRegistry.h"
#include "songs/AssetDeliveryDownload.h"
#include "songs/CatalogueJson.h"

// The link from the settings wins; the one carried by the catalogue is used only when the setting
// is empty.
std::string SongData::CloudSongDataUrl() const {
    return GameSettings::SONG_DATA_URL.empty() ? cloudSongDataUrl : GameSettings::SONG_DATA_URL;
}

std::string SongData::CloudSongDataAdsUrl() const {
    return GameSettings::SONG_DATA_ADS_URL.empty() ? cloudSongDataUrl : GameSettings::SONG_DATA_ADS_URL;
}

bool SongData::IsExpired() const { return StoreRegistry::Instance->GetProfileStore()->IsSongDataCacheExpired(); }

bool SongData::IsSongDataAdsExpired() const {
    return StoreRegistry::Instance->GetProfileStore()->IsSongDataAdsCacheExpired();
}

// The result shares the song objects with listSong, so a change made through it reaches the
// catalogue. Null entries are dropped.
std::vector<std::shared_ptr<Song>> SongData::listSongOffline() const {
    std::vector<std::shared_ptr<Song>> out;
    for (const auto& song : listSong) {
        if (!song) continue;
        // Songs of the build are always there; only the others need the delivery's answer.
        if (song->isIncludeInBuild || AssetDeliveryDownload::Instance()->IsDownloaded(*song)) out.push_back(song);
    }
    return out;
}

std::string SongData::AbsoluteCachedSongDataAssetPath() {
    return engine::Application::persistentDataPath() + "/" + ResourceCachedSongDataAssetPath;
}

std::string SongData::AbsoluteCachedSongDataAdsAssetPath() {
    return engine::Application::persistentDataPath() + "/" + ResourceCachedSongDataAdsAssetPath;
}

void SongData::DeleteAllCachedSongAssets() const {
    for (const auto& song : listSong)
        if (song) song->DeleteCachedAssets();
}

// Expiry is judged song by song through the profile store. Only the downloaded files and their
// time go; the songs stay in listSong.
void SongData::DeleteExpiredSongAssets() const {
    for (const auto& song : listSong)
        if (song && song->IsAssetExpired()) song->DeleteCachedAssets();
}

// Never returns null: JSON that is not an object gives a SongData with its default values. The
// origin is used only to label the log message.
std::shared_ptr<SongData> SongData::FromJson(const nlohmann::json& j, const std::string& origin) {
    auto data = std::make_shared<SongData>();
    if (CatalogueJson::NotAnObject(j, ("SongData " + origin).c_str())) return data;
    from_json(j, *data);
    return data;
}

// Null means only that the asset was not found. A non-null result can still hold no songs, so
// callers that need some must look at listSong.
std::shared_ptr<SongData> SongData::LoadResource(const std::string& resourcePath) {
    const auto asset = engine::Resources::Load<engine::JsonAsset>(resourcePath);
    if (!asset) {
        engine::Debug::LogError("SongData: no packaged catalogue '" + resourcePath + "'");
        return nullptr;
    }
    return FromJson(asset->json, resourcePath);
}

// Returns an empty string when the file passes, otherwise the file and the first problem found.
// The tests run from missing file to missing songs, each relying on the one before. Single entries
// are not examined, so a file that passes can still lose songs in from_json, for instance over an
// unsafe id.
std::string SongData::CheckResource(const std::string& resourcePath) {
    const std::string file = engine::Resources::FileOf<engine::JsonAsset>(resourcePath);
    if (file.empty())
        return engine::Application::streamingAssetsPath() + "/" + resourcePath + ".json: no such file";
    std::ifstream in(file, std::ios::binary);
    std::ostringstream buffer;
    if (in) buffer << in.rdbuf();
    // A file of zero bytes gets past this test: copying nothing marks the buffer as failed, not
    // the input stream. The next test then reports it as empty.
    if (!in || in.bad()) return file + ": the file cannot be read (" + std::strerror(errno) + ")";
    const std::string text = buffer.str();
    // Tested before parsing, so that a blank file is reported as empty and not as a JSON syntax
    // error.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return file + ": the file is empty";
    nlohmann::json j;
    try {
        j = engine::JsonText::ParseOrThrow(text);
    } catch (const nlohmann::json::exception& e) {
        return file + ": not valid JSON (" + e.what() + ")";
    }
    if (!j.is_object()) return file + ": not a JSON object";
    const auto songs = j.find("listSong");
    // A missing key, a value that is not an array and an empty array all give the same message.
    if (songs == j.end() || !songs->is_array() || songs->empty()) return file + ": it lists no songs";
    return {};
}

// --- JSON forms ---

#define WEEK_RELATIONSHIP_FIELDS(X) X(weekId) X(nextWeeksId) X(previousWeeksId) X(nextWeeksIdCanUnlock)
CATALOGUE_JSON_RECORD(WeekRelationship, WEEK_RELATIONSHIP_FIELDS)

#define WEEK_INFO_FIELDS(X) X(week) X(weekId) X(weekName)
CATALOGUE_JSON_RECORD(WeekInfo, WEEK_INFO_FIELDS)

#define MOD_INFO_FIELDS(X) X(modId) X(modName) X(tags) X(listWeekId)
CATALOGUE_JSON_RECORD(ModInfo, MOD_INFO_FIELDS)

void to_json(nlohmann::json& j, const SongData& data) {
    // Starts from an empty object, so nothing j held before survives.
    j = nlohmann::json::object();
    nlohmann::json songs = nlohmann::json::array();
    // Null entries are skipped, so positions in the written array can differ from those in
    // listSong.
    for (const auto& song : data.listSong)
        if (song) songs.push_back(*song);
    j["listSong"] = std::move(songs);
    // No event is written as null, which from_json treats like an absent key.
    j["eventData"] = data.eventData ? nlohmann::json(*data.eventData) : nlohmann::json();
    CatalogueJson::Write(j, "listNewSongsID", data.listNewSongsID);
    CatalogueJson::Write(j, "listHotSongsID", data.listHotSongsID);
    CatalogueJson::Write(j, "weeksRelationships", data.weeksRelationships);
    CatalogueJson::Write(j, "modInfos", data.modInfos);
    CatalogueJson::Write(j, "cloudSongDataUrl", data.cloudSongDataUrl);
    CatalogueJson::Write(j, "cloudSongDataGamePackageId", data.cloudSongDataGamePackageId);
    CatalogueJson::Write(j, "cloudSongDataGameVersion", data.cloudSongDataGameVersion);
}

// Fills an existing object: an absent or null listSong or eventData leaves what data already
// holds. The parts are stored one after another, so an exception from a later part would leave the
// earlier ones already replaced.
void from_json(const nlohmann::json& j, SongData& data) {
    if (CatalogueJson::NotAnObject(j, "SongData")) return;

    if (const auto songs = j.find("listSong"); songs != j.end() && !songs->is_null()) {
        if (!songs->is_array()) {
            engine::Debug::LogError(std::string("SongData.listSong: expected an array, found ") + songs->type_name());
        } else {
            // Collected apart and moved in after the loop, so the new songs replace the old list
            // and are not appended to it. Three entries with an unsafe id in the second give a
            // list of two; if all three are refused, the catalogue ends up empty.
            std::vector<std::shared_ptr<Song>> list;
            for (size_t i = 0; i < songs->size(); ++i) {
                auto song = std::make_shared<Song>();
                // The try block sits inside the loop so that a throwing entry costs only itself
                // and the following ones are still read.
                try {
                    from_json((*songs)[i], *song);
                } catch (const nlohmann::json::exception& e) {
                    engine::Debug::LogError("SongData.listSong[" + std::to_string(i) + "] cannot be read and is left out: " +
                                            e.what());
                    continue;
                }
                // Song ids become parts of file paths and stored keys.
                if (!PathSafety::IsSafeId(song->id)) {
                    engine::Debug::LogWarning("SongData.listSong[" + std::to_string(i) + "]: song id '" + song->id +
                                              "' is not a safe file name; the song is left out");
                    continue;
                }
                list.push_back(std::move(song));
            }
            data.listSong = std::move(list);
        }
    }

    if (const auto event = j.find("eventData"); event != j.end() && !event->is_null()) {
        if (!CatalogueJson::NotAnObject(*event, "SongData.eventData")) {
            // Parsed into a fresh object and stored only when complete, so an exception on the way
            // leaves the previous event in place.
            auto parsed = std::make_shared<EventData>();
            from_json(*event, *parsed);
            data.eventData = std::move(parsed);
        }
    }
    CatalogueJson::Read(j, "listNewSongsID", data.listNewSongsID, "SongData");
    CatalogueJson::Read(j, "listHotSongsID", data.listHotSongsID, "SongData");
    CatalogueJson::Read(j, "weeksRelationships", data.weeksRelationships, "SongData");
    CatalogueJson::Read(j, "modInfos", data.modInfos, "SongData");
    CatalogueJson::Read(j, "cloudSongDataUrl", data.cloudSongDataUrl, "SongData");
    CatalogueJson::Read(j, "cloudSongDataGamePackageId", data.cloudSongDataGamePackageId, "SongData");
    CatalogueJson::Read(j, "cloudSongDataGameVersion", data.cloudSongDataGameVersion, "SongData");
}
