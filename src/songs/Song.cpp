/*
 * Works out what a song answers about itself and converts catalogue entries to and from JSON. Many
 * answers join the song's own fields with outside state: the level state's difficulty picks the
 * download link and the difficulty key, GameSettings supplies the default price and the switches
 * of the two locks, and PlayerPrefs holds the unlocks. Unlocks and the download time are looked up
 * by song id, so a working copy finds the same records as its catalogue entry. One macro list of
 * fields drives both JSON directions, with the link collection handled beside it.
 */
#include "songs/Song.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "frame/core/GameSettings.h"
#include "frame/core/JsonFields.h"
#include "frame/stores/StoreRegistry.h"
#include "frame/text/TextUtils.h"
#include "songs/SwapCharacterSelect.h"
#include "songs/CatalogueJson.h"
#include "songs/LevelController.h"

namespace {

constexpr const char* kSecondCharacterKeyPrefix = "IsUnlockChar2";

const char* BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace

Song::Song(std::string id_, std::string fileId_, std::string songName_, std::string singer_, bool unlock_,
           bool isOnline_, bool hasSongData_, bool hasVocal_)
    : songName(std::move(songName_)),
      singer(std::move(singer_)),
      id(std::move(id_)),
      fileId(std::move(fileId_)),
      hasVocal(hasVocal_),
      unlock(unlock_),
      IsOnline(isOnline_),
      hasSongData(hasSongData_) {
    // Reads the members, because the parameters were moved from in the list above and no longer
    // hold the text.
    songNameUnicode = TextUtils::RemoveDiacritics(songName);
    singerUnicode = TextUtils::RemoveDiacritics(singer);
}

// A member left out of this list takes its initialiser from the class, so a new field that a play
// needs must be added here too. For example, a catalogue song with numCoinUnlock 500 gives a copy
// holding -1, and GetCoinUnlockPrice on that copy answers COIN_UNLOCK_SONG. The link collection is
// copied as a pointer, so editing its links through the copy edits them for the original.
Song::Song(const Song& other)
    : songName(other.songName),
      singer(other.singer),
      id(other.id),
      fileId(other.fileId),
      speedMultipleEasy(other.speedMultipleEasy),
      speedMultiple(other.speedMultiple),
      speedMultipleHard(other.speedMultipleHard),
      speedMultipleHell(other.speedMultipleHell),
      hasVocal(other.hasVocal),
      week(other.week),
      weekId(other.weekId),
      myCharacterIcon(other.myCharacterIcon),
      opCharacterIcon(other.opCharacterIcon),
      isDataSwap(other.isDataSwap),
      isSelectBackground(other.isSelectBackground),
      isIncludeInBuild(other.isIncludeInBuild),
      isFastFollow(other.isFastFollow),
      isInstallTime(other.isInstallTime),
      isMappingNote(other.isMappingNote),
      hasNoteUpMode(other.hasNoteUpMode),
      isFreePlayOnly(other.isFreePlayOnly),
      startTime(other.startTime),
      endTime(other.endTime),
      songType(other.songType),
      songUrlCollection(other.songUrlCollection) {}

// Looked up afresh on each call, so the link, the download answers and the difficulty key can
// change while the song itself does not.
Difficulty Song::gameDifficultMode() const {
    return LevelController::ins ? LevelController::ins->gameDifficultMode : Difficulty::normal;
}

std::string Song::AssetUrl() const {
    return songUrlCollection ? songUrlCollection->GetAssetUrl(gameDifficultMode()) : std::string();
}

// For a song outside the build exactly one of this and NeedToAddDownloadLink is true; for a song
// in the build both are false.
bool Song::NeedToDownloadAsset() const { return !isIncludeInBuild && !AssetUrl().empty(); }

bool Song::NeedToAddDownloadLink() const { return !isIncludeInBuild && AssetUrl().empty(); }

bool Song::IsAssetExpired() const { return StoreRegistry::Instance->GetProfileStore()->IsSongAssetExpired(id); }

std::string Song::GetAssetFile(Difficulty difficulty) const {
    return songUrlCollection ? songUrlCollection->GetAssetFile(id, difficulty) : std::string();
}

std::string Song::GetFileId() const { return fileId.empty() ? id : fileId; }

// With fileId "abc" and a vocal track this gives "abc_Voices" and GetInstFileName gives
// "abc_Inst". Without one, both give "abc", the single audio file.
std::string Song::GetVoicesFileName() const { return hasVocal ? GetFileId() + "_Voices" : GetFileId(); }

std::string Song::GetInstFileName() const { return hasVocal ? GetFileId() + "_Inst" : GetFileId(); }

// Built on id, not GetFileId, so two entries that share audio files still get separate keys.
std::string Song::GetDifficultyKey() const { return id + LevelController::GetDifficultyText(gameDifficultMode()); }

// Only -1 selects the default; a stored 0 is returned as a price of 0.
int Song::GetCoinUnlockPrice() const { return numCoinUnlock == -1 ? GameSettings::COIN_UNLOCK_SONG : numCoinUnlock; }

// Unlike GetCoinUnlockPrice, this does not replace -1, so the caller must apply the default
// itself.
int Song::GetCoinBonus(Difficulty difficulty) const {
    switch (difficulty) {
    case Difficulty::easy: return numCoinBonusEasy;
    case Difficulty::hard: return numCoinBonusHard;
    case Difficulty::hell: return numCoinBonusHell;
    default: return numCoinBonusNormal;
    }
}

float Song::GetSpeedMultiple(Difficulty difficulty) const {
    switch (difficulty) {
    case Difficulty::easy: return speedMultipleEasy;
    case Difficulty::hard: return speedMultipleHard;
    case Difficulty::hell: return speedMultipleHell;
    default: return speedMultiple;
    }
}

// The text is the key under which the unlock is stored, so changing its form would make existing
// unlocks unreadable. FreePlay has no mode prefix: id "abc" gives "unlock-note_up-abc".
std::string Song::GetNoteUpKey(GameMode mode) const {
    if (mode == GameMode::FreePlay) return "unlock-note_up-" + id;
    return ToString(mode) + "-unlock-note_up-" + id;
}

// A setting below 1 switches the lock off for every song and mode. Otherwise a key that was never
// stored reads as 0, which means locked.
bool Song::IsNoteUpUnlocked(GameMode mode) const {
    if (GameSettings::IS_LOCK_NOTE_UP < 1) return true;
    return engine::PlayerPrefs::GetInt(GetNoteUpKey(mode), 0) > 0;
}

void Song::UnlockNoteUp(GameMode mode) const { engine::PlayerPrefs::SetInt(GetNoteUpKey(mode), 1); }

// Any one of three things is enough: the lock is switched off, the player's unlock is stored, or
// the id is in the default list. The default list is not written to PlayerPrefs, so a song removed
// from it is locked again unless its own key was stored.
bool Song::IsSecondCharacterUnlocked() const {
    if (GameSettings::IS_LOCK_SONG_WITH_CHARACTER < 1) return true;
    if (engine::PlayerPrefs::GetInt(kSecondCharacterKeyPrefix + id, 0) > 0) return true;
    const auto& freeSongs = SwapCharacterSelect::defaultUnlockSongIds;
    return std::find(freeSongs.begin(), freeSongs.end(), id) != freeSongs.end();
}

void Song::UnlockSecondCharacter() const { engine::PlayerPrefs::SetInt(kSecondCharacterKeyPrefix + id, 1); }

// The download time is forgotten even when there is no link collection to delete bundles through.
void Song::DeleteCachedAssets() const {
    if (songUrlCollection) songUrlCollection->DeleteLocalBundles(id);
    StoreRegistry::Instance->GetProfileStore()->DeleteSongAssetTime(id);
}

void Song::ToDebugString() const {
    engine::Debug::Log("id :: " + id + " - fileID :: " + fileId + " - songName :: " + songName + " - singer :: " +
                       singer + " - unlock :: " + BoolText(unlock) + " - isOnline :: " + BoolText(IsOnline) +
                       " - hasSongData :: " + BoolText(hasSongData));
}

// The fields in declaration order, one list for both directions.
#define FOURLANE_SONG_JSON_FIELDS(X)                                                                                 \
    X(name) X(modId) X(modName) X(songName) X(singer) X(id) X(fileId) X(speedMultipleEasy) X(speedMultiple)        \
    X(speedMultipleHard) X(speedMultipleHell) X(hasVocal) X(week) X(weekId) X(isDataSwap) X(isSelectBackground)    \
    X(isIncludeInBuild) X(isFastFollow) X(isInstallTime) X(isMappingNote) X(hasNoteUpMode) X(isFreePlayOnly)       \
    X(startTime) X(endTime) X(isConvertData) X(numCoinBonusEasy) X(numCoinBonusNormal) X(numCoinBonusHard)         \
    X(numCoinBonusHell) X(unlockType) X(numCoinUnlock) X(songType) X(songAdsUrl) X(unlock) X(IsOnline)             \
    X(hasSongData) X(costAds) X(songNameUnicode) X(singerUnicode) X(heroIconAssetUrl) X(opIconAssetUrl)            \
    X(StartAnimationTemplateId)

// Anything j held before is dropped. A missing link collection is written as null, which from_json
// passes over, leaving the target's collection as it was.
void to_json(nlohmann::json& j, const Song& song) {
    j = nlohmann::json::object();
// The member's name becomes the JSON key, so renaming a member in the list also changes the key
// that stored catalogues are read by.
#define FOURLANE_WRITE_FIELD(field) JsonFields::Write(j, #field, song.field);
    FOURLANE_SONG_JSON_FIELDS(FOURLANE_WRITE_FIELD)
#undef FOURLANE_WRITE_FIELD
    j["songUrlCollection"] = song.songUrlCollection ? nlohmann::json(*song.songUrlCollection) : nlohmann::json();
}

void from_json(const nlohmann::json& j, Song& song) {
    // Field by field: a value of the wrong kind keeps that field's default and is logged with
    // the song's id, and the song stays in the catalogue.
    CatalogueJson::Read(j, "id", song.id, "Song");
    // The id is read ahead of the list so that this label can name the song in the messages of all
    // later fields. The list contains id too and reads it a second time.
    const std::string record = "Song '" + engine::Debug::Printable(song.id) + "'";
#define FOURLANE_READ_FIELD(field) CatalogueJson::Read(j, #field, song.field, record.c_str());
    FOURLANE_SONG_JSON_FIELDS(FOURLANE_READ_FIELD)
#undef FOURLANE_READ_FIELD
    const auto links = j.is_object() ? j.find("songUrlCollection") : j.end();
    // When j is not an object, links already equals j.end(), and the first test stops before it is
    // dereferenced.
    if (links != j.end() && !links->is_null() && !CatalogueJson::NotAnObject(*links, (record + ".songUrlCollection").c_str())) {
        // A new collection replaces the old one instead of being filled in place, so copies that
        // share the old one keep their links.
        auto collection = std::make_shared<SongUrlCollection>();
        CatalogueJson::Read(*links, "songUrls", collection->songUrls, (record + ".songUrlCollection").c_str());
        song.songUrlCollection = std::move(collection);
    }
}
