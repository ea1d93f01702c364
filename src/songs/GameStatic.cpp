/*
 * Reads and writes small song facts in the key-value store and answers questions about the song
 * list of the live level state. Setters go through two helpers that write and save in one step; id
 * lists are kept as comma-joined text, and song info and the purchase log as JSON text that is
 * parsed without exceptions. The list queries fetch the list anew on each call and fall back to
 * null, 0 or an empty list when there is no level state. The file lookups make a path from an id
 * only after it has passed the id check.
 */
#include "songs/GameStatic.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/platform/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "frame/core/GameModeInfo.h"
#include "frame/core/GameSettings.h"
#include "frame/core/ImageDownloader.h"
#include "frame/core/PathSafety.h"
#include "frame/stores/PlayerProgressStore.h"
#include "menus/ListSongController.h"
#include "songs/LevelController.h"
#include "songs/Song.h"

using engine::PlayerPrefs;

namespace {

// The sizes are compared first because this form of std::equal reads as many characters from b as
// a has. The characters arrive as unsigned char since std::tolower must not be given negative
// values other than EOF. "Abc" equals "aBC"; "abc" and "abcd" differ.
bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// Points into the level state's own list instead of copying it, so the pointer holds only while
// that level state lives. Fetch it inside each call and do not keep it.
const std::vector<std::shared_ptr<Song>>* SongList() {
    return LevelController::ins ? &LevelController::ins->listSong : nullptr;
}

// The index of the song with the id in the list; -1 when it is not there.
int IndexOf(const std::vector<std::shared_ptr<Song>>& list, const std::string& id) {
    // Null entries are passed over but still counted, so the index fits the list as it stands.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] && list[i]->id == id) return static_cast<int>(i);
    return -1;
}

// A null song counts as not unlocked here, which is why getListSongLocked has its own null test
// before it collects a song.
bool IsUnlocked(GameMode mode, const std::shared_ptr<Song>& song) {
    return song && PlayerProgressStore::IsSongUnlocked(mode, song->id);
}

}  // namespace

void GameStatic::SetIntAndSave(const std::string& key, int value) {
    PlayerPrefs::SetInt(key, value);
    PlayerPrefs::Save();
}

void GameStatic::SetStringAndSave(const std::string& key, const std::string& value) {
    PlayerPrefs::SetString(key, value);
    PlayerPrefs::Save();
}

// Cuts at each comma and keeps empty pieces: "a,b" gives two ids, "a," gives "a" and an empty id.
// The early return is needed because the loop would turn an empty text into a list with one empty
// id.
std::vector<std::string> GameStatic::SplitIds(const std::string& text) {
    std::vector<std::string> ids;
    if (text.empty()) return ids;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        ids.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return ids;
}

std::string GameStatic::getLastSongID() {
    return PlayerPrefs::GetString(KEY_LAST_SONG_ID, GameSettings::DEFAULT_LAST_SONG_ID);
}
void GameStatic::setLastSongID(const std::string& id) { SetStringAndSave(KEY_LAST_SONG_ID, id); }

std::vector<std::string> GameStatic::getListLastSongsUnlock() {
    return SplitIds(PlayerPrefs::GetString(KEY_LAST_SONGS_UNLOCK, ""));
}
void GameStatic::setListLastSongsUnlock(const std::string& text) { SetStringAndSave(KEY_LAST_SONGS_UNLOCK, text); }

// With a limit of 3, "a,b,c" and the new id d become "b,c,d", while "a,b" becomes "a,b,d". Ids
// already in the list are not looked for, so the same id unlocked twice takes two places. An id
// must not hold a comma, or it reads back as several.
void GameStatic::setLastSongsUnlock(const std::string& id) {
    const std::vector<std::string> list = getListLastSongsUnlock();
    const int limit = GameSettings::LAST_SONGS_UNLOCK_COUNT;
    // Once the list is full the oldest entry goes; only one per call, so a list that grew
    // longer than a lowered limit shrinks one entry per new unlock.
    const std::size_t first = (!list.empty() && static_cast<int>(list.size()) >= limit) ? 1 : 0;
    std::string text;
    // Each kept id brings its own comma, so the new id can follow directly, whether or not the
    // list was empty.
    for (std::size_t i = first; i < list.size(); ++i) text += list[i] + ",";
    text += id;
    setListLastSongsUnlock(text);
}

std::string GameStatic::getSingerName(const std::string& id) {
    return PlayerPrefs::GetString(KEY_SINGER_NAME_PREFIX + id, "");
}
void GameStatic::setSingerName(const std::string& id, const std::string& name) {
    SetStringAndSave(KEY_SINGER_NAME_PREFIX + id, name);
}
std::string GameStatic::getSongName(const std::string& id) { return PlayerPrefs::GetString(KEY_SONG_NAME_PREFIX + id, ""); }
void GameStatic::setSongName(const std::string& id, const std::string& name) {
    SetStringAndSave(KEY_SONG_NAME_PREFIX + id, name);
}

std::optional<nlohmann::json> GameStatic::getSongInfo(const std::string& id) {
    const std::string key = KEY_SONG_INFO_PREFIX + id;
    const std::string text = PlayerPrefs::GetString(key, "");
    if (text.empty()) return std::nullopt;
    // A damaged value reads as no info instead of failing every screen that shows the song.
    nlohmann::json info = nlohmann::json::parse(text, nullptr, false);
    // Broken text comes back from the parser as a discarded value. Well-formed JSON of another
    // kind, such as a number or an array, is turned away as well, so that a result is sure to be
    // an object.
    if (info.is_discarded() || !info.is_object()) {
        engine::Debug::LogWarning("GameStatic: the song info under \"" + key + "\" is not a JSON object; ignored");
        return std::nullopt;
    }
    return info;
}
void GameStatic::setSongInfo(const std::string& id, const std::string& text) {
    SetStringAndSave(KEY_SONG_INFO_PREFIX + id, text);
}

int GameStatic::getHighScoreStar(const std::string& key) { return PlayerPrefs::GetInt(KEY_HIGH_SCORE_STAR_PREFIX + key, 0); }

bool GameStatic::isBanned() { return PlayerPrefs::GetInt(KEY_IS_BANNED, 0) == 1; }
void GameStatic::setBannedStatus(int status) { SetIntAndSave(KEY_IS_BANNED, status); }
// Here each value above 0 counts as set, unlike the ban flag, which needs exactly 1.
bool GameStatic::isRemoveAds() { return PlayerPrefs::GetInt(KEY_REMOVE_ADS, 0) > 0; }
void GameStatic::setRemoveAdsFlag(int flag) { SetIntAndSave(KEY_REMOVE_ADS, flag); }
// A missing entry reads as version 0. After setupStatusListSong(3) the answer is true for 1, 2 and
// 3 and false for 4.
bool GameStatic::isSetupStatusListSong(int v) { return PlayerPrefs::GetInt(KEY_SETUP_SONG_DATA_VERSION, 0) >= v; }
void GameStatic::setupStatusListSong(int v) { SetIntAndSave(KEY_SETUP_SONG_DATA_VERSION, v); }

int GameStatic::getTotalNumberSongUnlock() { return PlayerPrefs::GetInt(KEY_TOTAL_NUMBER_SONG_UNLOCK, 0); }
void GameStatic::setTotalNumberSongUnlock(int n) { SetIntAndSave(KEY_TOTAL_NUMBER_SONG_UNLOCK, n); }
void GameStatic::countTotalNumberSongUnlock() { setTotalNumberSongUnlock(getTotalNumberSongUnlock() + 1); }

void GameStatic::SetRecentAddNewSongsFlag(int flag) { SetIntAndSave(KEY_RECENT_ADD_NEW_SONGS, flag); }
std::vector<std::string> GameStatic::getListSongsExtra() {
    return SplitIds(PlayerPrefs::GetString(KEY_LIST_SONG_EXTRA_ID, ""));
}
void GameStatic::setListSongsExtra(const std::string& text) { SetStringAndSave(KEY_LIST_SONG_EXTRA_ID, text); }
// The comma goes only between entries: the first id is stored alone, since a leading comma would
// make SplitIds return an empty id in front. Adding an id twice stores it twice.
void GameStatic::addSongExtra(const std::string& id) {
    const std::string list = PlayerPrefs::GetString(KEY_LIST_SONG_EXTRA_ID, "");
    setListSongsExtra(list.empty() ? id : list + "," + id);
    SetRecentAddNewSongsFlag(1);
}

nlohmann::json GameStatic::getLogBuyCoinData() {
    const std::string text = PlayerPrefs::GetString(KEY_LOG_BUY_COIN_DATA, "");
    if (text.empty()) return nlohmann::json::array();
    // A damaged log starts over empty instead of blocking every later purchase entry.
    nlohmann::json log = nlohmann::json::parse(text, nullptr, false);
    if (log.is_discarded() || !log.is_array()) {
        engine::Debug::LogWarning("GameStatic: the purchase log is not a JSON array; read as empty");
        return nlohmann::json::array();
    }
    return log;
}

// Reads the whole log, adds one entry and writes it all back, so the stored text grows with each
// purchase until clearLogBuyCoinData removes it.
void GameStatic::logBuyCoin(const std::string& packId, int coinAdd, int playerCoin, const std::string& transactionId,
                            bool /*unused*/) {
    nlohmann::json log = getLogBuyCoinData();
    // Each inner pair starts with a string, so the braces build one JSON object and not an array
    // of pairs.
    log.push_back({{"pack_id", packId}, {"coin_add", coinAdd}, {"player_coin", playerCoin},
                   {"transaction_id", transactionId}});
    SetStringAndSave(KEY_LOG_BUY_COIN_DATA, log.dump());
}

void GameStatic::clearLogBuyCoinData() {
    PlayerPrefs::DeleteKey(KEY_LOG_BUY_COIN_DATA);
    PlayerPrefs::Save();
}

bool GameStatic::isClickAdsID(int n) { return PlayerPrefs::GetInt(KEY_CLICK_ADS_PREFIX + std::to_string(n), 0) != 0; }
void GameStatic::setClickAdsID(int n, int value) { SetIntAndSave(KEY_CLICK_ADS_PREFIX + std::to_string(n), value); }

// This and the next three makers take the form of the key from the mode's GameModeInfo entry.
// Changing the form there would leave values already saved under the old keys out of reach.
std::string GameStatic::MakeKeyForTwoBrakkanMode(const std::string& key) {
    return GameModeInfo::Of(GameMode::TwoBrakkan).SongKey(key);
}
std::string GameStatic::MakeKeyForTarnwickMode(const std::string& key) {
    return GameModeInfo::Of(GameMode::TarnwickFreePlay).SongKey(key);
}
std::string GameStatic::MakeKeyForShottingGameMode(const std::string& key) {
    return GameModeInfo::Of(GameMode::FreePlayShottingGame).SongKey(key);
}
std::string GameStatic::MakeKeyForCharacterTestMode(const std::string& key, const std::string& second) {
    return GameModeInfo::Of(GameMode::CharacterTest).SongKey(key, second);
}

std::shared_ptr<Song> GameStatic::getSongByID(const std::string& id) {
    const auto* list = SongList();
    if (!list) return nullptr;
    const int index = IndexOf(*list, id);
    return index < 0 ? nullptr : (*list)[index];
}

std::shared_ptr<Song> GameStatic::getNextSong(const std::string& id) {
    const auto* list = SongList();
    if (!list) return nullptr;
    const int index = IndexOf(*list, id);
    // The list does not wrap around: in a list of 3, index 2 gives 2 + 1 >= 3 and so null. An
    // unknown id, with index -1, ends here too.
    if (index < 0 || index + 1 >= static_cast<int>(list->size())) return nullptr;
    return (*list)[index + 1];
}

std::shared_ptr<Song> GameStatic::getPreviousSong(const std::string& id) {
    const auto* list = SongList();
    if (!list) return nullptr;
    const int index = IndexOf(*list, id);
    // One test covers two cases: index 0 has no song before it, and -1 means the id was not found.
    if (index <= 0) return nullptr;
    return (*list)[index - 1];
}

std::vector<std::shared_ptr<Song>> GameStatic::getListSongUnLocked(GameMode mode) {
    std::vector<std::shared_ptr<Song>> songs;
    if (const auto* list = SongList())
        for (const auto& song : *list)
            if (IsUnlocked(mode, song)) songs.push_back(song);
    return songs;
}

std::vector<std::shared_ptr<Song>> GameStatic::getListSongLocked(GameMode mode) {
    std::vector<std::shared_ptr<Song>> songs;
    if (const auto* list = SongList())
        for (const auto& song : *list)
            if (song && !IsUnlocked(mode, song)) songs.push_back(song);
    return songs;
}

// Steps back one from the first entry that is not unlocked: with indexes 0 to 2 unlocked and 3
// locked the answer is 2. A null entry counts as locked. The answer 0 is not proof of a locked
// first song, since it also stands for a missing level state and for a list without locks.
int GameStatic::getFirstSongLock(GameMode mode) {
    const auto* list = SongList();
    if (!list) return 0;
    for (std::size_t i = 0; i < list->size(); ++i)
        if (!IsUnlocked(mode, (*list)[i])) return i == 0 ? 0 : static_cast<int>(i) - 1;
    return 0;
}

std::vector<std::string> GameStatic::getListSongIDToUnlock(GameMode mode, const std::string& excludedId, int count) {
    std::vector<std::string> ids;
    const auto* list = SongList();
    if (!list) return ids;
    for (const auto& song : *list) {
        if (!song || song->id == excludedId) continue;
        if (!IsUnlocked(mode, song)) {
            ids.push_back(song->id);
            // Only a locked song uses up the count: for a count of 2 and songs that are locked,
            // unlocked and locked, the first and third are returned and the walk stops there.
            --count;
        }
        if (count <= 0) break;
    }
    return ids;
}

bool GameStatic::hasSongData(const std::string& id) {
    for (const std::string& shipped : ListSongController::listSongIds)
        if (EqualsIgnoringCase(shipped, id)) return true;
    // The comparison with the shipped ids touches no file, so it can come before this check; from
    // here on the id becomes part of a file name.
    if (!PathSafety::IsSafeId(id)) {
        engine::Debug::LogWarning("GameStatic: not looking up the chart of unsafe song id \"" + id + "\"");
        return false;
    }
    return ImageDownloader::isFileExist("/" + id + ".json");
}

// The empty result is how a refused file id is reported, and HasSongAudioFile relies on it. The
// path is only put together here; whether a file is there is not looked at.
std::string GameStatic::GetSongAudioFilePath(const Song& song) {
    const std::string fileId = song.GetFileId();
    if (!PathSafety::IsSafeId(fileId)) return {};
    return engine::Application::persistentDataPath() + "/MusicData/" + fileId + ".mp3";
}

bool GameStatic::HasSongAudioFile(const Song& song) {
    const std::string path = GetSongAudioFilePath(song);
    if (path.empty()) {
        engine::Debug::LogWarning("GameStatic: not looking up the music of unsafe file id \"" + song.GetFileId() + "\"");
        return false;
    }
    // With an error code the query does not throw when the file system reports a failure; the
    // answer is then false. A folder with that name does not count as a music file either.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

void GameStatic::openStore() { engine::Application::OpenURL(GameSettings::GetStoreUrl()); }
