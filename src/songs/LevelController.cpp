/*
 * Keeps the song list, the place in it, the mode and the difficulty across scenes. Awake loads the
 * catalogues, builds the list, then the week infos and their graph, then the first unlock, each
 * step reading the one before. A change of mode or catalogue rebuilds listSong and pulls
 * currentSongId back into range; navigation moves that index, and the game scene's name follows
 * from the mode. Week lookups go through the graph, while scores and unlocks go to the progress
 * stores. The static steps work on ins and do nothing, or give a default, without it.
 */
#include "songs/LevelController.h"
#include "frame/text/TextUtils.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/Time.h"
#include "frame/audio/AudioManager2.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameModeInfo.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/stores/ProfileStore.h"
#include "frame/scenes/SceneController.h"
#include "frame/scenes/SceneNavigation.h"
#include "frame/core/SharedRandom.h"
#include "progression/WeekSelect.h"
#include "songs/AssetDeliveryDownload.h"
#include "services/BannerAds.h"
#include "services/RemoteConfig.h"
#include "songs/GameStatic.h"
#include "songs/WeekGraph.h"
#include "songs/WeekProgress.h"

namespace {

using SongPtr = std::shared_ptr<Song>;
using SongList = std::vector<SongPtr>;

// Each search resumes where the last piece was cut out, so "a(Clone)(Clone)" becomes "a". The part
// must not be empty: an empty one is found at the same place again and the loop would not end.
std::string RemoveAll(std::string text, const std::string& part) {
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
    return text;
}

// The new list shares the songs but not the vector, so replacing a week in listSong leaves the
// catalogue's own order alone. A missing catalogue gives an empty list.
SongList CopyWithoutNulls(const std::shared_ptr<SongData>& catalogue) {
    SongList list;
    if (!catalogue) return list;
    for (const auto& song : catalogue->listSong)
        if (song) list.push_back(song);
    return list;
}

// Keeps the order of the input and drops null entries before the test, which lets a predicate take
// the song by reference.
template <class Pred>
SongList Filter(const SongList& songs, Pred pred) {
    SongList out;
    for (const auto& song : songs)
        if (song && pred(*song)) out.push_back(song);
    return out;
}

bool IsStory(GameMode mode) { return GameModeInfo::Of(mode).story; }

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The instrumental clip of the stage template's MapData (its preview music), if it names one.
std::shared_ptr<engine::AudioClip> StageMusic(const nlohmann::json& node) {
    // Looks at the node's own components before its children, and goes down each child fully
    // before the next one, so the first MapData in that order that names a clip wins.
    if (!node.is_object()) return nullptr;
    if (const auto comps = node.find("components"); comps != node.end() && comps->is_array()) {
        for (const auto& c : *comps) {
            if (!c.is_object() || c.value("type", std::string()) != "MapData") continue;
            const auto music = c.find("musicInst");
            if (music == c.end()) continue;
            // The clip may be named by a plain string or by an object with the path under
            // "resource". With any other shape the path stays empty and the search goes on.
            std::string path;
            if (music->is_string())
                path = music->get<std::string>();
            else if (music->is_object())
                path = music->value("resource", std::string());
            // The first path ends the search in this node and below it, even when the load gives
            // no clip; the level above then tries its next child.
            if (!path.empty()) return engine::Resources::Load<engine::AudioClip>(path);
        }
    }
    if (const auto children = node.find("children"); children != node.end() && children->is_array())
        for (const auto& child : *children)
            if (auto clip = StageMusic(child)) return clip;
    return nullptr;
}

}  // namespace

// ================================================================ lifecycle

LevelController::~LevelController() {
    // Does the same clean-up as OnDestroy and can follow it without harm, because by then ins no
    // longer points here and the subscription is empty. The listener captures this, so it has to
    // be removed before the object is gone.
    if (ins == this) ins = nullptr;
    Unsubscribe();
}

void LevelController::Awake() {
    if (ins && ins != this && !ins->isDestroyed()) {
        // A later copy: its catalogues go to the live level state, then it goes away.
        if (eventSongData) ins->eventSongData = eventSongData;
        // The event catalogue of the later copy replaces the live one, but these two only fill a
        // gap.
        if (!ins->songData && songData) ins->songData = songData;
        if (!ins->songDataAds && songDataAds) ins->songDataAds = songDataAds;
        engine::Object::Destroy(gameObject());
        return;
    }
    engine::Object::DontDestroyOnLoad(gameObject());
    ins = this;
    // The source looks up ins at each call instead of capturing this, so it can outlive this
    // object and then answers with an empty id.
    ProfileStore::SetEventIdSource([] { return ins ? ins->eventId : std::string(); });

    songDataCharacterTest = ::SongData::LoadResource(::SongData::CharacterTestResource);
    songDataAds = ::SongData::LoadResource(::SongData::AdsResource);
    if (!songData) songData = ::SongData::LoadResource(::SongData::MainResource);
    // The packaged event, when the build has one.
    if (!eventSongData && !engine::Resources::FileOf<engine::JsonAsset>(::SongData::EventResource).empty())
        eventSongData = ::SongData::LoadResource(::SongData::EventResource);

    // The order matters: the week infos are read from listSong, the first unlock needs the list's
    // first song, and the score conversion walks weeksInfo.
    PrepareListSong();
    BuildWeekRelationships();
    ApplyDefaultDifficulty();
    UnlockFirstWeek();
    ConvertHighScoreOldToNew();

    // If the service is not up yet, Update keeps looking for it and subscribes later.
    if (RemoteConfig* remote = RemoteConfig::ins.get()) SubscribeToRemoteConfig(remote);
}

void LevelController::Update() {
    // Once a subscription is held, or for a copy that is not the live level state, the frame's
    // work ends here.
    if (ins != this || subscriptions_.remoteConfig) return;
    RemoteConfig* remote = RemoteConfig::ins.get();
    if (!remote) return;
    // The service came up after this level state: its values were applied when it was
    // created, and only its later notifications reach the subscription, so take them now.
    SubscribeToRemoteConfig(remote);
    OnRemoteConfigLoaded();
}

void LevelController::OnDestroy() {
    if (ins == this) ins = nullptr;
    Unsubscribe();
}

// An older subscription goes first, so that one notification does not run the handler twice. The
// listener's id is stored beside the service that gave it out, since both are needed to remove it.
void LevelController::SubscribeToRemoteConfig(RemoteConfig* remote) {
    if (RemoteConfig* old = subscriptions_.remoteConfig.get())
        old->onRemoteConfigLoad.RemoveListener(subscriptions_.remoteConfigLoaded);
    subscriptions_.remoteConfig = remote;
    subscriptions_.remoteConfigLoaded = remote->onRemoteConfigLoad.AddListener([this] { OnRemoteConfigLoaded(); });
}

void LevelController::OnRemoteConfigLoaded() {
    if (ins != this) return;
    PrepareListSong();
    // The remote week order may renumber the weeks; the week infos and the graph follow.
    BuildWeekRelationships();
    // Puts the difficulty back to the current GameSettings value, over one chosen before the
    // notification.
    ApplyDefaultDifficulty();
}

void LevelController::Unsubscribe() {
    if (RemoteConfig* remote = subscriptions_.remoteConfig.get())
        remote->onRemoteConfigLoad.RemoveListener(subscriptions_.remoteConfigLoaded);
    subscriptions_.remoteConfigLoaded = 0;
    subscriptions_.remoteConfig = nullptr;
}

// ================================================================ catalogues and lists

void LevelController::PrepareListSong() {
    // Without a main catalogue orderedSongs keeps its last content. The list is rebuilt all the
    // same, because the event and character test modes draw on catalogues of their own.
    if (songData) orderedSongs = ordered_.Build(songData->listSong);
    UpdateListSong();
}

void LevelController::PrepareListSong(std::shared_ptr<::SongData> catalogue) {
    songData = std::move(catalogue);
    PrepareListSong();
    BuildWeekRelationships();
}

// listSong is made anew from the mode's source, so a replacement by ChangeListSongWeek lasts only
// until the next rebuild.
void LevelController::UpdateListSong() {
    const ModeSongList& list = GameModeInfo::Of(gameMode).songList;
    switch (list.source) {
    case ModeSongSource::EventCatalogue: listSong = CopyWithoutNulls(eventSongData); break;
    case ModeSongSource::CharacterTestCatalogue: listSong = CopyWithoutNulls(songDataCharacterTest); break;
    case ModeSongSource::OrderedSongs:
        if (list.noteUpSongsOnly || list.leavesOutFreePlayOnly)
            listSong = Filter(orderedSongs, [&list](const Song& s) {
                // Each flag narrows the list on its own, and a flag that is not set lets the song
                // pass. With just noteUpSongsOnly set, a song needs hasNoteUpMode and its
                // isFreePlayOnly plays no part.
                return (!list.noteUpSongsOnly || s.hasNoteUpMode) && (!list.leavesOutFreePlayOnly || !s.isFreePlayOnly);
            });
        else
            listSong = orderedSongs;
        break;
    }
    KeepCurrentSongInList();
}

// An index of 7 in a list that now has 5 songs becomes 4. What is kept is the position, not the
// song, so after a rebuild the same index may name another one. The empty list is handled apart
// because std::clamp must not get an upper bound of -1.
void LevelController::KeepCurrentSongInList() {
    const int size = static_cast<int>(listSong.size());
    if (size == 0)
        currentSongId = 0;
    else
        currentSongId = std::clamp(currentSongId, 0, size - 1);
}

// The rebuild waits while a play or its result is on screen, since a new list could put another
// song under currentSongId.
bool LevelController::CanUpdateNeedSongInScene(const std::string& sceneName) const {
    return needUpdateListSong && sceneName != SceneController::SCENE_GAME() &&
           sceneName != SceneController::SCENE_GAME_NOTE_UP() && sceneName != SceneController::SCENE_GAME_RESULT();
}

// Searches the whole main catalogue and not listSong, so a replacement can bring in songs the
// current mode had left out.
std::shared_ptr<Song> LevelController::FindCatalogueSong(const std::string& id) const {
    if (!songData) return nullptr;
    for (const auto& song : songData->listSong)
        if (song && song->id == id) return song;
    return nullptr;
}

// With songs a1, a2 of week A and b1 of week B, the spec "A:x,y" gives x, y, b1, and "all:x,y"
// gives x, y. Ids that the catalogue does not have are left out; if none remains, the week
// disappears from the list. A week that is not in the list changes nothing.
void LevelController::ChangeListSongWeek(const std::string& spec) {
    const auto parts = TextUtils::Split(spec, ':');
    if (parts.size() < 2) {
        engine::Debug::LogError("ChangeListSongWeek: '" + spec +
                                "' is not \"weekId:songId,songId,...\"; the list is kept");
        return;
    }
    const std::string& weekId = parts[0];
    SongList replacement;
    for (const auto& id : TextUtils::Split(parts[1], ','))
        if (auto song = FindCatalogueSong(id)) replacement.push_back(std::move(song));

    if (weekId == "all") {
        listSong = std::move(replacement);
    } else {
        const auto first = std::find_if(listSong.begin(), listSong.end(),
                                        [&](const SongPtr& s) { return s && s->weekId == weekId; });
        if (first == listSong.end()) return;
        const std::size_t at = static_cast<std::size_t>(first - listSong.begin());
        SongList list;
        list.reserve(listSong.size() + replacement.size());
        for (std::size_t i = 0; i < listSong.size(); ++i) {
            // The insertion hangs on the position of the week's first song, so it happens once
            // even when the week's songs are scattered.
            if (i == at) list.insert(list.end(), replacement.begin(), replacement.end());
            if (!(listSong[i] && listSong[i]->weekId == weekId)) list.push_back(listSong[i]);
        }
        listSong = std::move(list);
    }
    KeepCurrentSongInList();
}

std::vector<std::shared_ptr<Song>> LevelController::GetWeekSong(int week) const {
    return Filter(listSong, [week](const Song& s) { return s.week == week; });
}

std::vector<std::shared_ptr<Song>> LevelController::GetWeekSong(const std::string& weekId) const {
    return Filter(listSong, [&weekId](const Song& s) { return s.weekId == weekId; });
}

std::vector<std::shared_ptr<Song>> LevelController::GetWeekSong(const std::string& weekId, GameMode) const {
    return GetWeekSong(weekId);
}

std::vector<std::shared_ptr<Song>> LevelController::GetWeekSong(int week, GameMode mode) const {
    // Among the week lookups this is the one where the mode counts: if its entry asks for vocals,
    // songs without hasVocal are left out.
    const bool vocalOnly = GameModeInfo::Of(mode).songList.weekSongsNeedVocal;
    return Filter(listSong, [week, vocalOnly](const Song& s) { return s.week == week && (!vocalOnly || s.hasVocal); });
}

// ================================================================ mode and scenes

void LevelController::SetGameMode(GameMode mode) {
    // Setting the mode that is already on keeps the list as it is, including a week replaced in
    // it.
    if (mode == gameMode) return;
    gameMode = mode;
    UpdateListSong();
}

bool LevelController::IsStoryMode() const { return IsStory(gameMode); }

bool LevelController::IsPCMode() const { return GameModeInfo::Of(gameMode).landscape; }

void LevelController::EnterEventMode() {
    // Set directly and not through SetGameMode, so the list is rebuilt even when event mode was
    // already on. It has to come first, because both UpdateListSong and GetCurrentWeekUnlock read
    // the mode.
    gameMode = GameMode::EventMode;
    UpdateListSong();
    eventId = eventSongData && eventSongData->eventData ? eventSongData->eventData->eventId : std::string();
    currentWeek = GetCurrentWeekUnlock();
}

void LevelController::QuitEventMode() {
    gameMode = GameMode::StoryMode;
    eventId.clear();
    UpdateListSong();
    currentWeek = 0;
}

std::string LevelController::GetSceneGameName() {
    const GameModeInfo& info = GameModeInfo::Of(ins ? ins->gameMode : GameMode::FreePlay);
    // A mode that plays a challenge has its scene chosen by a second field, gameModeChallenge, and
    // from that entry's challengeScene, not its gameScene.
    return info.playsChallenge ? GetSceneGameChallengeName() : info.gameScene;
}

std::string LevelController::GetSceneGameChallengeName() {
    return GameModeInfo::Of(ins ? ins->gameModeChallenge : GameMode::FreePlay).challengeScene;
}

// ================================================================ difficulty

std::string LevelController::GetDifficultyText(Difficulty difficulty) {
    switch (difficulty) {
    case Difficulty::easy: return "-easy";
    case Difficulty::normal: return "";
    // The hell difficulty has no suffix of its own and shares the one of hard.
    case Difficulty::hard:
    case Difficulty::hell: return "-hard";
    }
    // A value outside the enumeration reads like normal.
    return "";
}

void LevelController::ApplyDefaultDifficulty() {
    gameDifficultMode = static_cast<Difficulty>(GameSettings::DEFAULT_DIFFICULTY);
}

// ================================================================ current song and navigation

std::shared_ptr<Song> LevelController::GetCurrentSong() const {
    // An empty list ends here as well: index 0 is not below size 0.
    if (currentSongId < 0 || currentSongId >= static_cast<int>(listSong.size())) {
        engine::Debug::LogError("GetCurrentSong: index " + std::to_string(currentSongId) + " is outside the list of " +
                                std::to_string(listSong.size()) + " songs");
        return nullptr;
    }
    return listSong[currentSongId];
}

std::shared_ptr<Song> LevelController::GetSongByIndex(int i) const {
    const int size = static_cast<int>(listSong.size());
    if (size == 0) {
        engine::Debug::LogError("GetSongByIndex: the song list is empty");
        return nullptr;
    }
    // The second remainder makes negative indexes wrap too. With 5 songs, 7 gives 2 and -1 gives
    // (-1 + 5) % 5 = 4; a single % keeps the sign in C++ and would give -1.
    return listSong[((i % size) + size) % size];
}

std::shared_ptr<Song> LevelController::GetSong(const std::string& id) const {
    for (const auto& song : listSong)
        if (song && song->id == id) return song;
    return nullptr;
}

// Matches any part of an id, unlike GetSong, so "so" finds "solo" too. The first hit in list order
// wins, which means a short text can land on an unexpected song.
int LevelController::GetCurrentSongIndex(const std::string& text) const {
    for (std::size_t i = 0; i < listSong.size(); ++i)
        if (listSong[i] && listSong[i]->id.find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<Song> LevelController::GetNextSong() const {
    const int next = currentSongId + 1;
    // Looks ahead without moving the index. The lower bound catches a negative currentSongId, for
    // which next would be 0 or less.
    if (next < 1 || next >= static_cast<int>(listSong.size())) return nullptr;
    return listSong[next];
}

// Moves the index first and judges the move afterwards. A null answer therefore means that play
// does not go on, not that currentSongId is unchanged.
std::shared_ptr<Song> LevelController::NextSong() {
    SongPtr next;
    // The size becomes an int before 1 is taken off. For an empty list the unsigned 0 - 1 would be
    // a huge number and let the step through.
    if (currentSongId < static_cast<int>(listSong.size()) - 1) {
        ++currentSongId;
        next = GetCurrentSong();
    }
    numRevival = 0;
    const int maxWeek = GameSettings::MAX_WEEK_SHOWN;
    // Reads the song at the index again instead of using next, because CheckAndUnlockNextWeek may
    // have moved the index to the first song of the week it unlocked. currentWeek follows
    // whichever song that is.
    auto stayOnCurrent = [this]() -> SongPtr {
        SongPtr current = GetCurrentSong();
        if (current) currentWeek = current->week;
        return current;
    };

    if (IsStory(gameMode)) {
        // The week is over when there is no neighbour or it belongs to another week. With weeks 1,
        // 1, 2 in the list and the index going from 1 to 2, week 1 is finished: its successors are
        // unlocked, the index goes to the first song of the first successor, and currentWeek then
        // takes that song's week.
        if (!isTryWeek && (!next || next->week != currentWeek)) CheckAndUnlockNextWeek(currentWeek);
        if (isTryWeek) {
            // A trial ends with its week.
            if (!next || next->week > currentWeek) return nullptr;
        } else if (!next) {
            // At the end of the list this gives either the last song again or, if an unlock has
            // just moved the index, the first song of the new week.
            return stayOnCurrent();
        }
        if (next->week > maxWeek) return nullptr;
        return stayOnCurrent();
    }
    if (GameModeInfo::Of(gameMode).eventWeeks) {
        // An event week ends with its songs.
        if (!next || next->week > currentWeek || next->week > maxWeek) return nullptr;
        return stayOnCurrent();
    }
    if (next && next->week > maxWeek) return nullptr;
    return stayOnCurrent();
}

std::shared_ptr<Song> LevelController::PreviousSong() {
    numRevival = 0;
    if (currentSongId < 1) return nullptr;
    --currentSongId;
    return GetCurrentSong();
}

std::shared_ptr<Song> LevelController::ReplaySong() {
    currentScore = 0;
    weekScore = 0;
    // With week numbers from 0 up, -1 matches no song, so the next AddScore sees a new week and
    // starts its total from 0.
    lastScoredWeek = -1;
    numRevival = 0;
    if (!IsStory(gameMode)) return GetCurrentSong();
    // Replaying a story week restarts it.
    const SongList week = GetWeekSong(currentWeek);
    if (week.empty()) {
        engine::Debug::LogError("ReplaySong: week " + std::to_string(currentWeek) + " has no song in the list");
        return GetCurrentSong();
    }
    const SongPtr& first = week.front();
    // GetWeekSong returns a filtered copy whose positions differ from those in listSong, so the
    // song has to be looked up again by id.
    for (std::size_t i = 0; i < listSong.size(); ++i) {
        if (listSong[i] && listSong[i]->id == first->id) {
            currentSongId = static_cast<int>(i);
            break;
        }
    }
    return first;
}

std::shared_ptr<Song> LevelController::SetRandomSong() const {
    if (listSong.empty()) {
        engine::Debug::LogError("SetRandomSong: the song list is empty");
        return nullptr;
    }
    // Only picks a song: currentSongId stays where it is, and GetCurrentSong does not follow the
    // pick.
    return listSong[SharedRandom::Next(static_cast<int>(listSong.size()))];
}

void LevelController::PrepareStartGame(GameMode mode, const std::string& levelId, bool tryWeek) {
    if (!keepSongIndex) currentSongId = 0;
    isTryWeek = tryWeek;
    numRevival = 0;
    // The list must belong to the requested mode before the id is looked up in it, and the mode's
    // entry is read only after the change.
    if (mode != gameMode) {
        gameMode = mode;
        UpdateListSong();
    }

    std::string id = levelId;
    bool sameWeekOnly = false;
    const GameModeInfo& info = GameModeInfo::Of(gameMode);
    if (info.story || info.eventWeeks) {
        // Without an id, a story or event start begins with the first song of currentWeek, so the
        // caller has to set that week beforehand.
        if (id.empty()) {
            const SongList week = GetWeekSong(currentWeek);
            if (!week.empty()) id = week.front()->id;
        }
        isSwapCharacter = false;
        // In event weeks an id counts only inside currentWeek. The same id in another week is
        // passed over, and if nothing else matches the start falls back to index 0 with an error
        // in the log.
        sameWeekOnly = info.eventWeeks;
    }
    int found = -1;
    for (std::size_t i = 0; i < listSong.size(); ++i) {
        const SongPtr& song = listSong[i];
        if (song && song->id == id && (!sameWeekOnly || song->week == currentWeek)) {
            found = static_cast<int>(i);
            break;
        }
    }
    if (found < 0) {
        currentSongId = 0;
        engine::Debug::LogError(std::string(LevelNotFoundText) + id);
    } else {
        currentSongId = found;
    }
    // Modes with this flag take the week from the song that was found; the others keep the week
    // the caller had set.
    if (info.followsSongWeek)
        if (const SongPtr current = GetCurrentSong()) currentWeek = current->week;
    keepSongIndex = false;
}

void LevelController::StartGame(GameMode mode, const std::string& levelId, bool tryWeek) {
    // A "(Clone)" in the id is cut out first, so "abc(Clone)" is looked up as "abc". The scores
    // are reset here and not in PrepareStartGame, so a start that only prepares keeps the totals
    // of the run.
    PrepareStartGame(mode, RemoveAll(levelId, "(Clone)"), tryWeek);
    currentScore = 0;
    weekScore = 0;
    lastScoredWeek = -1;
}

void LevelController::ReloadGameScene() {
    // Reloading needs a running play: without a scene that holds a game controller, neither the
    // music nor the scene is touched.
    if (!GameStatic::ins || !GameStatic::ins->gameController) return;
    AudioManager2::Instance()->StopBGM();
    engine::SceneManager::LoadScene(GetSceneGameName());
}

void LevelController::ChangeLevel(int index) {
    if (!ins) return;
    ins->currentSongId = index;
    ins->keepSongIndex = true;
    ReloadGameScene();
}

void LevelController::ChangeLevelId(const std::string& id) {
    if (!ins) return;
    const auto& list = ins->listSong;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] && list[i]->id == id) {
            ChangeLevel(static_cast<int>(i));
            return;
        }
    // An unknown id puts the index on the first song but does not reload the scene.
    ins->currentSongId = 0;
    engine::Debug::LogError(std::string(LevelNotFoundText) + id);
}

void LevelController::ChangeWeek(int week) {
    if (!ins) return;
    const SongList songs = ins->GetWeekSong(week);
    if (songs.empty()) {
        engine::Debug::LogError("ChangeWeek: week " + std::to_string(week) + " has no song in the list");
        return;
    }
    ChangeLevelId(songs.front()->id);
}

void LevelController::NextLevel() {
    if (!ins) return;
    ChangeLevel(ins->currentSongId + 1);
}

// ================================================================ recommendations

std::vector<std::shared_ptr<Song>> LevelController::GetListSongRecommend(const std::shared_ptr<Song>& current) const {
    // Starts with the other songs of the same week, without a cap, then asks for 3 random songs
    // marked new and 3 marked hot, and last fills up to 10. With 2 songs from the week and 3 from
    // each marked group there are 8, so the fill asks for 2; from 10 on it is skipped.
    SongList result;
    if (!current) return result;
    for (const auto& song : listSong)
        if (song && song != current && song->weekId == current->weekId) result.push_back(song);

    auto addRandom = [&](const SongList& pool, int count) {
        for (auto& song : SharedRandom::TakeRandom(pool, count)) result.push_back(std::move(song));
    };
    if (songData) {
        auto marked = [&](const std::vector<std::string>& ids) {
            // The predicate gets a reference to the shared song itself, so comparing addresses
            // leaves out exactly the current song, whatever its id.
            return Filter(listSong, [&](const Song& s) { return &s != current.get() && Contains(ids, s.id); });
        };
        addRandom(marked(songData->listNewSongsID), 3);
        addRandom(marked(songData->listHotSongsID), 3);
    }
    if (result.size() < 10) {
        // The pool leaves out what has already been chosen, so the fill cannot repeat a song from
        // the earlier steps.
        const SongList others = Filter(listSong, [&](const Song& s) {
            return &s != current.get() &&
                   std::none_of(result.begin(), result.end(), [&](const SongPtr& r) { return r.get() == &s; });
        });
        addRandom(others, 10 - static_cast<int>(result.size()));
    }
    return result;
}

bool LevelController::CanShowListSongRecommend() const { return GameModeInfo::Of(gameMode).songRecommendations; }

// ================================================================ mode switches

bool LevelController::CanCustomMusicSong() const { return GameModeInfo::Of(gameMode).customMusic; }

// In the mode that plays a challenge, the challenge's kind decides.
bool LevelController::IsIgnoreHealthChangeFromTool() const {
    const GameModeInfo& info = GameModeInfo::Of(gameMode);
    if (info.playsChallenge) return GameModeInfo::Of(gameModeChallenge).ignoresHealthChangeFromToolAsChallenge;
    return info.ignoresHealthChangeFromTool;
}

bool LevelController::HasGhostTappingItem() const {
    const GameModeInfo& info = GameModeInfo::Of(gameMode);
    if (!info.ghostTappingItem) return false;
    // In a challenge both entries must allow the item, the mode's own and that of the challenge's
    // kind. The tool health switch above differs: there the challenge's entry alone decides.
    return !info.playsChallenge || GameModeInfo::Of(gameModeChallenge).ghostTappingItem;
}

bool LevelController::HasLuckyStarBoostItem() const {
    // The fallback of 1 keeps the item on while no remote value is there; a remote 0 turns it off
    // in all modes.
    return RemoteConfig::GetRemoteInt(LuckyStarBoostRemoteKey, 1) >= 1 && GameModeInfo::Of(gameMode).luckyStarBoostItem;
}

bool LevelController::CanShowRecommendAdjustLatencyAudioDialog() const {
    return GameModeInfo::Of(gameMode).latencyDialog;
}

void LevelController::ResetCustomSong() {
    isBotPlay = false;
    startTimeCustom = 0;
    endTimeCustom = 0;
    isCustomSong = false;
}

bool LevelController::IsDefaultEventID() const { return eventId.empty() || eventId == "note-up"; }

std::string LevelController::GetSongIdKey(const std::string& key) const {
    const GameModeInfo& info = GameModeInfo::Of(gameMode);
    return info.songIdKeyIsSongKey ? info.SongKey(key) : key;
}

// ================================================================ stage preload

void LevelController::PlayPreloadedStageMusic(bool isPlayBgMusic) const {
    if (!isPlayBgMusic || !mapPreload) return;
    // The load ends a second or more after it was asked for, and the week screen may be closed by
    // then, so the music starts only while that screen is active.
    WeekSelect* weekSelect = WeekSelect::ins.get();
    if (!weekSelect || !weekSelect->gameObject() || !weekSelect->gameObject()->activeInHierarchy()) return;
    if (auto clip = StageMusic(mapPreload->root)) AudioManager2::Instance()->PlayBGMusicTemp(clip, true);
}

void LevelController::LoadMapData(bool isPlayBgMusic, std::function<void(bool)> cb) {
    // The stage of a week is that of its first song. A week without songs has nothing to load and
    // answers true at once, as does a stage that is already held; otherwise the answer comes later
    // from the routine. When a new request stops a running preload, the earlier callback is not
    // called.
    const SongList week = GetWeekSong(currentWeek);
    if (week.empty()) {
        if (cb) cb(true);
        return;
    }
    const SongPtr& song = week.front();
    if (!mapPreload || mapPreloadId != song->id) {
        // At most one preload runs: a new one replaces the previous.
        if (mapPreloadRoutine) StopCoroutine(mapPreloadRoutine);
        // The stage and its id are cleared together before the load, so a failed load does not
        // leave the old stage behind under either of them.
        mapPreload = nullptr;
        mapPreloadId.clear();
        mapPreloadRoutine = StartCoroutine(PreloadMapRoutine(this, song, isPlayBgMusic, std::move(cb)));
        return;
    }
    PlayPreloadedStageMusic(isPlayBgMusic);
    if (cb) cb(true);
}

// The parameters are taken by value because the routine keeps them across its waits; a reference
// to the song in LoadMapData's local list would be dead by the first one. The level state comes as
// a Ref and is asked for again after the waits, since it may be destroyed meanwhile, in which case
// the callback is not run.
engine::Routine LevelController::PreloadMapRoutine(engine::Ref<LevelController> self, std::shared_ptr<Song> song,
                                                   bool isPlayBgMusic, std::function<void(bool)> cb) {
    co_yield engine::WaitForSeconds{1.0f};
    // Only songs marked as part of the build are looked for in the resources; the others answer
    // false, after the wait.
    if (!song->isIncludeInBuild) {
        if (cb) cb(false);
        co_return;
    }
    // Resources load in one step here; the frame yield keeps the load off the frame that
    // asked for it.
    co_yield nullptr;
    auto stage = engine::Resources::TryLoad<engine::Prefab>(std::string(MapResourcePrefix) + song->id);
    LevelController* level = self.get();
    if (!level) co_return;
    if (stage) {
        level->mapPreload = std::move(stage);
        level->mapPreloadId = song->id;
        level->PlayPreloadedStageMusic(isPlayBgMusic);
        if (cb) cb(true);
    } else {
        if (cb) cb(false);
    }
}

// ================================================================ story weeks

int LevelController::GetMaxWeekLocal() const {
    // Takes the week of the last song as the highest one, so it relies on the list being in week
    // order. A last week of 9 with a shown maximum of 7 gives 7. An empty list, or a null last
    // entry, gives -1.
    if (listSong.empty() || !listSong.back()) {
        engine::Debug::LogError("GetMaxWeekLocal: the song list is empty");
        return -1;
    }
    return std::min(listSong.back()->week, GameSettings::MAX_WEEK_SHOWN);
}

// Banner weeks are numbered on after the local ones: a local maximum of 7 and 2 banners give 9.
int LevelController::GetMaxWeek() const {
    return GetMaxWeekLocal() + static_cast<int>(BannerAds::listWeekBanner.size());
}

// Counts from 1: with a local maximum of 7, week 8 gives 1. A result of 0 or less means the
// current week is a local one.
int LevelController::GetWeekBannerIndex() const { return currentWeek - GetMaxWeekLocal(); }

std::vector<WeekInfo> LevelController::GetWeekInfos() const {
    if (listSong.empty()) return {};
    return WeekGraph::WeeksOf(listSong, GetMaxWeekLocal());
}

std::vector<std::string> LevelController::GetListWeekName() const {
    std::vector<std::string> names;
    if (listSong.empty()) return names;
    const int maxWeek = GetMaxWeekLocal();
    for (const auto& info : GetWeekInfos())
        if (info.week < maxWeek) names.push_back(info.weekName);
    return names;
}

// The relationships are built from the fresh infos, so the infos come first. Week lookups read
// these stored results, not listSong, and a mode change does not rebuild them; that is why an
// event's own week can be missing from the graph.
void LevelController::BuildWeekRelationships() {
    weeksInfo = GetWeekInfos();
    listWeekRelationships = WeekGraph::Build(weeksInfo, songData.get());
}

WeekGraph LevelController::Graph() const { return WeekGraph(weeksInfo, listWeekRelationships); }

const WeekInfo* LevelController::FindWeekInfo(int week) const { return Graph().Find(week); }

const WeekInfo* LevelController::FindWeekInfo(const std::string& weekId) const { return Graph().Find(weekId); }

std::string LevelController::GetWeekIdByWeek(int week) const {
    if (const WeekInfo* info = FindWeekInfo(week)) return info->weekId;
    GameLog::LogError("Not found week: " + std::to_string(week));
    return {};
}

int LevelController::GetWeekByWeekId(const std::string& weekId) const {
    if (const WeekInfo* info = FindWeekInfo(weekId)) return info->week;
    GameLog::LogError("Not found week id: " + weekId);
    return 0;
}

// The sign gives the order: ids of weeks 3 and 5 give -2, so the first one comes earlier. An
// unknown id counts as week 0 and leaves a line in the log.
int LevelController::CompareWeekIds(const std::string& a, const std::string& b) {
    if (!ins) return 0;
    return ins->GetWeekByWeekId(a) - ins->GetWeekByWeekId(b);
}

const WeekRelationship* LevelController::FindRelationship(int week) const { return Graph().RelationshipOf(week); }

// The flag is what divides this family of lookups: the plain ones pass false to the graph, the
// CanUnlock ones true. The versions with a single result take the first entry, and give an empty
// id or -1 when there is none.
std::vector<std::string> LevelController::GetNextWeeksId(int week) {
    return ins ? ins->Graph().NextIds(week, false) : std::vector<std::string>{};
}

std::string LevelController::GetNextWeekId(int week) {
    auto ids = GetNextWeeksId(week);
    return ids.empty() ? std::string() : ids.front();
}

std::vector<std::string> LevelController::GetNextWeeksIdCanUnlock(int week) {
    return ins ? ins->Graph().NextIds(week, true) : std::vector<std::string>{};
}

std::string LevelController::GetNextWeekIdCanUnlock(int week) {
    auto ids = GetNextWeeksIdCanUnlock(week);
    return ids.empty() ? std::string() : ids.front();
}

std::vector<int> LevelController::GetNextWeeks(int week) {
    return ins ? ins->Graph().NextWeeks(week, false) : std::vector<int>{};
}

int LevelController::GetNextWeek(int week) {
    auto weeks = GetNextWeeks(week);
    return weeks.empty() ? -1 : weeks.front();
}

std::vector<int> LevelController::GetNextWeeksCanUnlock(int week) {
    return ins ? ins->Graph().NextWeeks(week, true) : std::vector<int>{};
}

int LevelController::GetNextWeekCanUnlock(int week) {
    auto weeks = GetNextWeeksCanUnlock(week);
    return weeks.empty() ? -1 : weeks.front();
}

// ================================================================ week state

bool LevelController::IsWeekUnlocked(GameMode mode, int week) const {
    // Week state is reached through the week's info, so the number is translated first. A number
    // that is not in the graph passes a null info on to WeekProgress; the completion and setter
    // methods below work the same way.
    return WeekProgress::IsUnlocked(mode, FindWeekInfo(week));
}

bool LevelController::IsWeekCompleted(GameMode mode, int week) const {
    return WeekProgress::IsCompleted(mode, FindWeekInfo(week));
}

void LevelController::SetWeekUnlockStatus(GameMode mode, int week, int value) const {
    WeekProgress::SetUnlocked(mode, FindWeekInfo(week), value);
}

void LevelController::SetWeekCompleteStatus(GameMode mode, int week, int value) const {
    WeekProgress::SetCompleted(mode, FindWeekInfo(week), value);
}

void LevelController::UnlockWeek(int week, GameMode mode) const { SetWeekUnlockStatus(mode, week, 1); }

int LevelController::GetMaxWeekUnlocked(GameMode mode) const { return WeekProgress::MaxUnlocked(mode, weeksInfo); }

void LevelController::UnlockFirstWeek() const {
    // Needs the prepared list, since the first week is whatever week the list's first song belongs
    // to.
    if (listSong.empty() || !listSong.front()) {
        engine::Debug::LogError("UnlockFirstWeek: the song list is empty");
        return;
    }
    WeekProgress::UnlockStoryWeek(listSong.front()->weekId);
}

void LevelController::UnlockToWeek(int week) const {
    SetCurrentWeekUnlock(week);
    // Goes by number and not by the graph, so with branching weeks each one numbered up to the
    // given week is unlocked, on whichever branch it lies.
    for (const auto& info : weeksInfo)
        if (info.week <= week) WeekProgress::UnlockStoryWeek(info.weekId);
}

void LevelController::SetCurrentWeekUnlock(int week) {
    // GetCurrentWeekUnlock works out the same flag. The two must stay alike, or a week written in
    // one mode would not be the one read back in it.
    WeekProgress::SetEventWeekUnlocked(ins && GameModeInfo::Of(ins->gameMode).noteUpWeekUnlock, week);
}

int LevelController::GetCurrentWeekUnlock() {
    return WeekProgress::EventWeekUnlocked(ins && GameModeInfo::Of(ins->gameMode).noteUpWeekUnlock);
}

int LevelController::IndexOfFirstSongOfWeek(const std::string& weekId) const {
    for (std::size_t i = 0; i < listSong.size(); ++i)
        if (listSong[i] && listSong[i]->weekId == weekId) return static_cast<int>(i);
    return -1;
}

// A week in the graph unlocks all its listed successors, but play goes on with the first: if A and
// B follow, both open and the index moves to A's first song. A graph week without such successors
// changes nothing. NextSong reads the index right after this call.
void LevelController::CheckAndUnlockNextWeek(int week) {
    LevelController* level = ins;
    if (!level) return;
    if (const WeekRelationship* r = level->FindRelationship(week)) {
        if (r->nextWeeksIdCanUnlock.empty()) return;
        // The ids are copied before the store is written, so the loop does not depend on the
        // relationship staying in place meanwhile.
        const std::vector<std::string> ids = r->nextWeeksIdCanUnlock;
        for (const auto& id : ids) PlayerProgressStore::SetWeekUnlocked(level->gameMode, id, 1);
        if (const int index = level->IndexOfFirstSongOfWeek(ids.front()); index >= 0) level->currentSongId = index;
        return;
    }
    // A week outside the graph, such as an event's own week.
    SetCurrentWeekUnlock(week + 1);
    // The unlocked week number has already been raised at this point. Only a following week with
    // an info is also unlocked by id and can move the index, so after the last known week the
    // index stays.
    if (const WeekInfo* next = level->FindWeekInfo(week + 1)) {
        const std::string nextId = next->weekId;
        PlayerProgressStore::SetWeekUnlocked(level->gameMode, nextId, 1);
        // GetWeekSong hands back the same shared songs that listSong holds, so comparing pointers
        // is enough to find the position.
        const SongList songs = level->GetWeekSong(week + 1);
        if (!songs.empty())
            for (std::size_t i = 0; i < level->listSong.size(); ++i)
                if (level->listSong[i] == songs.front()) {
                    level->currentSongId = static_cast<int>(i);
                    break;
                }
    }
}

bool LevelController::IsWeekDownloaded(const std::string& weekId) const {
    const SongList songs = GetWeekSong(weekId);
    // Nothing has to be fetched for a week without songs in the list, so it counts as downloaded
    // and the delivery service is not asked.
    if (songs.empty()) return true;
    AssetDeliveryDownload* delivery = AssetDeliveryDownload::Instance();
    return std::all_of(songs.begin(), songs.end(), [delivery](const SongPtr& s) { return delivery->IsDownloaded(*s); });
}

// ================================================================ week clear

bool LevelController::IsClearWeek() const {
    if (!IsStory(gameMode)) return false;
    const SongPtr current = GetCurrentSong();
    if (!current) return false;
    // The answer depends on where the index stands, so it has to be asked for before NextSong
    // moves on. The last song of the list clears its week as well.
    const SongPtr next = GetNextSong();
    return !next || next->week != current->week;
}

int LevelController::GetCoinBonusWhenClearWeek() const {
    if (GameSettings::IS_COIN_SYSTEM_ENABLED == 0) return 0;
    int coins = 0;
    for (const auto& song : GetWeekSong(currentWeek)) {
        const int bonus = song->GetCoinBonus(gameDifficultMode);
        // A bonus of -1 stands for the general one, while 0 really adds nothing. With a general
        // bonus of 20, songs with -1, 50 and 0 give 20 + 50 + 0 = 70.
        coins += bonus == -1 ? GameSettings::COIN_BONUS_CLEAR_WEEK : bonus;
    }
    return coins;
}

void LevelController::ClearWeek() {
    weekScore = 0;
    lastScoredWeek = -1;
    // The bonus is summed over the songs of currentWeek, so this has to run before NextSong
    // changes that week.
    PlayerProgressStore::AddCoins(GetCoinBonusWhenClearWeek());
}

// ================================================================ scores

void LevelController::AddScore(int score) {
    // Nothing is recorded for a bot play. Otherwise one score feeds three records: the run, the
    // week and the song. Scores of 100 and 200 in week 1 and then 50 in week 2 bring the run to
    // 350, while the week total reaches 300 and starts again at 50. The event id in front of the
    // keys keeps an event's records apart; when it is empty the keys are plain.
    if (isBotPlay) return;
    currentScore += score;
    PlayerProgressStore::UpdateHighScore(gameMode, eventId + RunScoreKey, currentScore);
    const SongPtr song = GetCurrentSong();
    if (!song) return;
    if (song->week != lastScoredWeek) {
        weekScore = 0;
        lastScoredWeek = song->week;
    }
    weekScore += score;
    PlayerProgressStore::UpdateHighScore(gameMode, eventId + WeekScoreKeyPrefix + song->weekId, weekScore);
    PlayerProgressStore::UpdateHighScore(gameMode, eventId + song->id, score);
}

int LevelController::GetHighScore(int score, const std::string& key) const {
    // In story mode the key passed in is ignored and the score is compared with the best run
    // total. Taking the larger value means a score that is not stored yet still counts.
    const std::string k = IsStory(gameMode) ? std::string(RunScoreKey) : key;
    return std::max(score, PlayerProgressStore::GetHighScore(gameMode, eventId + k));
}

void LevelController::ConvertHighScoreOldToNew() const {
    WeekProgress::MigrateWeekHighScores(weeksInfo, WeekScoreKeyPrefix);
}

// ================================================================ unlocking and catalogues

bool LevelController::CanUnlockSong() const {
    if (isTryWeek || !IsStory(gameMode)) return false;
    return GameSettings::CAN_UNLOCK_SONG > 0;
}

void LevelController::UpdateSongDataAds(std::shared_ptr<::SongData> catalogue) {
    // A null catalogue is stored too and so removes the ads songs. Otherwise the type is set on
    // the shared songs themselves, so other holders of the same songs see it as well.
    songDataAds = std::move(catalogue);
    if (!songDataAds) return;
    for (const auto& song : songDataAds->listSong)
        if (song) song->songType = SongType::ADS;
}

void LevelController::ClearAllCachedSongAssets() const {
    if (songData) songData->DeleteAllCachedSongAssets();
    if (songDataAds) songDataAds->DeleteAllCachedSongAssets();
}

// ================================================================ scene navigation

// Scene navigation (frame) reaches the level state through these steps; see SceneNavigation.
namespace {
// The constant exists for its initializer, which installs the steps during static initialization,
// before a level state has been created. For that reason each step looks up ins when it runs and
// copes with finding none.
const bool kSceneNavigationInstalled = [] {
    SceneNavigation::level.sceneAwake = [](const std::string& sceneName) {
        LevelController* level = LevelController::ins;
        if (level && level->CanUpdateNeedSongInScene(sceneName)) {
            level->UpdateListSong();
            // Lowered only after a rebuild, so a request made during a play stays open until a
            // scene that allows it wakes.
            level->needUpdateListSong = false;
        }
    };
    SceneNavigation::level.gameSceneName = [] { return LevelController::GetSceneGameName(); };
    SceneNavigation::level.setDifficulty = [](Difficulty difficulty) {
        if (LevelController* level = LevelController::ins) level->gameDifficultMode = difficulty;
    };
    SceneNavigation::level.prepareStartGame = [](GameMode mode, const std::string& songId, bool isTryWeek) {
        if (LevelController* level = LevelController::ins) level->PrepareStartGame(mode, songId, isTryWeek);
    };
    SceneNavigation::level.startGame = [](GameMode mode, const std::string& songId, bool isTryWeek) {
        LevelController* level = LevelController::ins;
        // The false answer tells navigation that no game was started.
        if (!level) return false;
        GameLog::Log("Time CheckAndDownloadMapData : " +
                     std::to_string(engine::Time::realtimeSinceStartup() - level->timeStartLoadGame));
        level->StartGame(mode, songId, isTryWeek);
        return true;
    };
    return true;
}();
}  // namespace
