/*
 * Turns the level state's songs into the rows of a recycling list and keeps that list, its slider
 * and the search in step. Enabling a list rebuilds a static song set with its search keys, so all
 * lists read whichever set was made last. loadListSong is the centre: it fills listSongs for a
 * tab, has the scroller reload, then picks the scroll position. The scroller draws rows through
 * the data source methods, which read listSongs and noticeRowIndex. The neighbour and index
 * lookups at the end work on the level state's full list instead, so their positions are not row
 * numbers.
 */
#include "menus/ListSongController.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>

#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/text/TextUtils.h"
#include "frame/ui/ToastManager.h"
#include "menus/SongUI.h"
#include "songs/GameStatic.h"
#include "songs/LevelController.h"
#include "songs/Song.h"
#include "songs/SongData.h"

namespace {

// Works byte by byte, so callers strip diacritics before relying on it. The cast to unsigned char
// is needed because tolower is undefined for negative char values.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

void Toast(const std::string& text) {
    if (ToastManager* toasts = ToastManager::Instance()) toasts->showToast(text, false, {});
}

// Points into the level state's own list rather than copying it, and is null while there is no
// level state, so callers test it before looping.
const std::vector<std::shared_ptr<Song>>* LevelSongs() {
    const LevelController* level = LevelController::ins;
    return level ? &level->listSong : nullptr;
}

// A missing song counts as zero stars, which lets callers pass a neighbour that may not exist.
int StarsOf(const std::shared_ptr<Song>& song) { return song ? GameStatic::getHighScoreStar(song->id) : 0; }

}  // namespace

// ---- Life cycle ----

void ListSongController::Awake() {
    // A cell that unlocked its song during auto-play has its list rebuild the current tab.
    SongUI::rebuildOwningList = [](ListSongController* list) {
        if (list) list->loadListSong(list->currentTab, true);
    };
    // Without a separate new-style row, both settings of CUSTOM_SONG_OPTION_ENABLE draw the same
    // template.
    if (!songPrefabNew) songPrefabNew = songPrefab;
    if (!songAdsPrefab) {
        // The ad-song row from the packaged templates, kept inactive as this list's template.
        if (auto prefab = engine::Resources::TryLoad<engine::Prefab>(SONG_ADS_PREFAB)) {
            if (engine::GameObject* made = engine::Instantiate(*prefab, transform())) {
                made->SetActive(false);
                songAdsPrefab = made->GetComponent<SongUI>();
                ownsAdsTemplate_ = static_cast<bool>(songAdsPrefab);
                // An instance without a SongUI is no use as a template; destroying it avoids
                // leaving a stray child under the list before the fallback below applies.
                if (!songAdsPrefab) engine::Object::Destroy(made);
            }
        }
        // Without the packaged row an ad song is drawn with the ordinary row.
        if (!songAdsPrefab) songAdsPrefab = songPrefab;
    }
}

// Level songs come first in their own order, followed by ad songs whose id is not taken yet.
// Without a level state the set becomes empty.
void ListSongController::BuildFreePlaySongs(GameMode mode) {
    std::vector<std::shared_ptr<Song>> set;
    std::unordered_set<std::string> ids;
    if (const auto* songs = LevelSongs())
        for (const auto& song : *songs) {
            // Songs of weeks beyond MAX_WEEK_SHOWN stay hidden, and the second character test mode
            // also drops songs without vocals. A dropped song's id is not recorded, so an ad song
            // with that id can still be added.
            if (!song || song->week > GameSettings::MAX_WEEK_SHOWN) continue;
            if (mode == GameMode::CharacterTestV2 && !song->hasVocal) continue;
            set.push_back(song);
            ids.insert(song->id);
        }
    if (const LevelController* level = LevelController::ins; level && level->songDataAds)
        for (const auto& song : level->songDataAds->listSong)
            if (song && ids.insert(song->id).second) set.push_back(song);
    UseFreePlaySongs(std::move(set));
}

void ListSongController::UseFreePlaySongs(std::vector<std::shared_ptr<Song>> songs) {
    // Nulls go first because the loop below dereferences every entry, and so that searchKeys_ gets
    // exactly one entry per song.
    std::erase(songs, nullptr);
    freePlaySongs = std::move(songs);
    searchKeys_.clear();
    searchKeys_.reserve(freePlaySongs.size());
    for (const auto& song : freePlaySongs) {
        song->singerUnicode = TextUtils::RemoveDiacritics(song->singer);
        song->songNameUnicode = TextUtils::RemoveDiacritics(song->songName);
        searchKeys_.push_back({Lower(song->songNameUnicode), Lower(song->singerUnicode), Lower(song->id)});
    }
    // Search results are remembered as positions in freePlaySongs. Raising the generation makes
    // every list discard positions that belong to the previous set.
    ++setGeneration_;
}

void ListSongController::OnEnable() { BuildFreePlaySongs(gameMode); }

void ListSongController::Start() {
    if (!songData)
        if (const LevelController* level = LevelController::ins) songData = level->songData;
    if (engine::RecyclingList* list = scroller.get())
        scrollListener_ = list->onScrolled.AddListener([this](float p) { OnScrollRect(p); });
    if (engine::Slider* slider = verticalSlider.get())
        sliderListener_ = slider->onValueChanged.AddListener([this](float v) { OnVerticalSlide(v); });
    // Follows the order of listNewSongsID, not that of the catalogue.
    newSongs.clear();
    if (songData)
        for (const std::string& id : songData->listNewSongsID) {
            auto it = std::find_if(songData->listSong.begin(), songData->listSong.end(),
                                   [&](const std::shared_ptr<Song>& s) { return s && s->id == id; });
            // An id the catalogue does not have is skipped.
            if (it != songData->listSong.end()) newSongs.push_back(*it);
        }
    reloadData();
}

// Remembers the place for the next reloadData; the clamp keeps a negative row out of
// savedStartIndex.
void ListSongController::OnDisable() {
    if (const engine::RecyclingList* list = scroller.get()) savedStartIndex = std::max(0, list->firstVisibleRow());
}

// The listeners capture this component, so they must be gone before it is. An id of -1 means Start
// never registered that listener.
void ListSongController::OnDestroy() {
    if (engine::RecyclingList* list = scroller.get(); list && scrollListener_ >= 0)
        list->onScrolled.RemoveListener(scrollListener_);
    if (engine::Slider* slider = verticalSlider.get(); slider && sliderListener_ >= 0)
        slider->onValueChanged.RemoveListener(sliderListener_);
}

// ---- Tabs ----

void ListSongController::ShowInform(bool on) {
    if (engine::Text* text = informText.get()) text->gameObject()->SetActive(on);
}

// Rows and notice index are completed before the scroller reloads, because it reads both through
// the data source methods. Every tab except all songs leaves scrollTarget at 0 and so opens at the
// top.
void ListSongController::loadListSong(int tab, bool scrollToLastUnlock) {
    const std::string query = searchInputField ? searchInputField->text() : std::string();
    // An emptied search field falls back to the tab shown before. This works because the search
    // case below leaves currentTab unchanged.
    if (tab == SEARCH_SONGS && query.empty()) tab = currentTab;
    ShowInform(false);
    listSongs.clear();
    noticeRowIndex = NO_NOTICE_ROW;
    int scrollTarget = 0;
    switch (tab) {
        case ALL_SONGS: {
            currentTab = ALL_SONGS;
            for (std::size_t i = 0; i < freePlaySongs.size(); ++i) {
                const auto& song = freePlaySongs[i];
                // The notice goes before the first song that passes the whole test, at most once.
                // The song must be locked, lack at least one ad and, like its predecessor, be
                // below NUM_SONGS_TO_UNLOCK stars. If ADS_TO_UNLOCK_SONG were 3, two watched ads
                // would still qualify (3 - 2 = 1) and three would not. The i > 0 check also
                // protects the access to i - 1.
                if (noticeRowIndex == NO_NOTICE_ROW && GameSettings::CAN_UNLOCK_SONG > 0 && i > 0 && song &&
                    !PlayerProgressStore::IsSongUnlocked(gameMode, *song) &&
                    GameSettings::ADS_TO_UNLOCK_SONG - PlayerProgressStore::GetSongAdsWatched(gameMode, song->id) >= 1 &&
                    StarsOf(song) < GameSettings::NUM_SONGS_TO_UNLOCK &&
                    StarsOf(freePlaySongs[i - 1]) < GameSettings::NUM_SONGS_TO_UNLOCK) {
                    // Taken before the push, so it is the row the notice is about to occupy.
                    noticeRowIndex = static_cast<int>(listSongs.size());
                    listSongs.push_back(std::make_shared<Song>(NOTICE_SONG_ID, "", "", "", false, false, true, true));
                }
                listSongs.push_back(song);
            }
            scrollTarget = GameStatic::getFirstSongLock(gameMode);
            break;
        }
        case FAVOURITE_SONGS: {
            currentTab = FAVOURITE_SONGS;
            // Compares song objects, not ids: an object that occurs twice in the set gives one
            // row.
            std::unordered_set<const Song*> added;
            for (const auto& song : freePlaySongs)
                if (song && PlayerProgressStore::IsFavoriteSong(gameMode, song->id) && added.insert(song.get()).second)
                    listSongs.push_back(song);
            break;
        }
        case SEARCH_SONGS:
            listSongs = SearchSongs(query);
            if (listSongs.empty()) ShowInform(true);
            break;
        case VIDEO_SONGS:
            Toast(VIDEO_TAB_TOAST);
            currentTab = VIDEO_SONGS;
            listSongs = videoSongs;
            break;
        case NEWS_SONGS:
            currentTab = NEWS_SONGS;
            listSongs = newSongs;
            break;
        case WEEK_SONGS:
            currentTab = WEEK_SONGS;
            // Without a level state the tab stays empty, since listSongs was cleared above.
            if (const LevelController* level = LevelController::ins) listSongs = level->GetWeekSong(weekTab, gameMode);
            break;
        default:
            break;
    }
    engine::RecyclingList* list = scroller.get();
    if (list) {
        list->SetDataSource(this);
        list->ReloadData();
        list->SetPositionZ(LIST_DEPTH);
    }
    // The flag is deleted by the first load that sees it, whatever the tab. Only when currentTab
    // is all songs does it also show the toast and hold the list at the top, skipping the scroll
    // to the unlock position.
    if (engine::PlayerPrefs::GetInt(GameStatic::KEY_RECENT_ADD_NEW_SONGS, 0) == 1) {
        engine::PlayerPrefs::DeleteKey(GameStatic::KEY_RECENT_ADD_NEW_SONGS);
        if (currentTab == ALL_SONGS) {
            if (list) list->JumpToRow(0, 0);
            Toast(NEW_SONGS_TOAST);
            return;
        }
    }
    if (!list) return;
    // Leaves two rows visible above the target: target 10 jumps to row 8, while 1 and 2 jump to
    // row 0 instead of going negative.
    if (scrollTarget > 0 && scrollToLastUnlock)
        list->JumpToRow(scrollTarget <= 2 ? 0 : scrollTarget - 2, 0);
    else
        list->JumpToRow(0, 0);
}

void ListSongController::LoadListSongWeek(int week) {
    // Must be set before the load, which reads weekTab to choose the songs.
    weekTab = week;
    loadListSong(WEEK_SONGS, true);
}

void ListSongController::searchSong() { loadListSong(SEARCH_SONGS, false); }
void ListSongController::searchSongValueChange() { loadListSong(SEARCH_SONGS, false); }

// Redraws the rows already in listSongs; unlike reloadData it neither rebuilds the tab nor moves
// to a saved place.
void ListSongController::reload() {
    if (engine::RecyclingList* list = scroller.get()) list->ReloadData();
}

void ListSongController::reloadData() {
    // Read before loadListSong, which deletes the key. After a new-songs load the list must stay
    // at the top, so the saved place is not restored.
    const bool recentAdd = engine::PlayerPrefs::GetInt(GameStatic::KEY_RECENT_ADD_NEW_SONGS, 0) == 1;
    loadListSong(currentTab, false);
    engine::RecyclingList* list = scroller.get();
    if (!recentAdd && list && list->lastRowIndex() >= savedStartIndex + 1) list->JumpToRow(savedStartIndex + 1, 0);
}

// ---- Search ----

std::vector<std::shared_ptr<Song>> ListSongController::SearchSongs(const std::string& query) {
    // The query gets the same treatment as the stored keys; otherwise accents or capitals would
    // prevent a match. The result is also what lastSearchQuery keeps.
    const std::string key = Lower(TextUtils::RemoveDiacritics(query));
    // Typing on searches the last result; anything else (or a rebuilt song set) starts over.
    const bool narrow = !lastSearchQuery.empty() && key.find(lastSearchQuery) != std::string::npos &&
                        searchedGeneration_ == setGeneration_;
    // The pool holds positions in freePlaySongs. Going from "an" to "ana" can reuse the last
    // result, because any text containing "ana" also contains "an". Going back to "an" does not
    // contain "ana" and scans the whole set again.
    std::vector<int> pool;
    if (narrow) {
        pool = searchedPositions_;
    } else {
        pool.resize(freePlaySongs.size());
        for (std::size_t i = 0; i < pool.size(); ++i) pool[i] = static_cast<int>(i);
    }
    std::vector<int> result;
    result.reserve(pool.size());
    // Sized for the full set even when narrowing, because it is indexed by song position and not
    // by place in the pool.
    std::vector<char> taken(freePlaySongs.size(), 0);
    // Each pass appends the songs that match one field and were not taken earlier. A song matching
    // by both name and singer therefore appears once, among the name matches.
    auto pass = [&](std::string SearchKeys::*field) {
        for (int i : pool) {
            if (taken[static_cast<std::size_t>(i)]) continue;
            if ((searchKeys_[static_cast<std::size_t>(i)].*field).find(key) == std::string::npos) continue;
            taken[static_cast<std::size_t>(i)] = 1;
            result.push_back(i);
        }
    };
    pass(&SearchKeys::name);
    pass(&SearchKeys::singer);
    pass(&SearchKeys::id);
    // Positions, generation and query describe one search together; the next call narrows
    // correctly only if all three are updated.
    searchedPositions_ = result;
    searchedGeneration_ = setGeneration_;
    std::vector<std::shared_ptr<Song>> songs;
    songs.reserve(result.size());
    for (int i : result) songs.push_back(freePlaySongs[static_cast<std::size_t>(i)]);
    listSongsSearched = songs;
    lastSearchQuery = key;
    return songs;
}

// ---- Data source ----

int ListSongController::GetNumberOfCells(engine::RecyclingList&) { return static_cast<int>(listSongs.size()); }

float ListSongController::GetCellViewSize(engine::RecyclingList&, int row) {
    return row == noticeRowIndex ? NOTICE_ROW_HEIGHT : SONG_ROW_HEIGHT;
}

// With the notice at row 5, row 4 shows "5" and row 6 shows "6", so numbering runs on across it.
// Without a notice, NO_NOTICE_ROW lies above the row numbers and the text is row + 1.
std::string ListSongController::IndexText(int row) const {
    return std::to_string(row < noticeRowIndex ? row + 1 : row);
}

engine::GameObject* ListSongController::TemplateObject(const engine::Ref<SongUI>& cell) const {
    const SongUI* ui = cell.get();
    return ui ? ui->gameObject() : nullptr;
}

engine::GameObject* ListSongController::GetCellView(engine::RecyclingList& list, int row) {
    if (row < 0 || row >= static_cast<int>(listSongs.size())) return nullptr;
    const std::shared_ptr<Song>& s = listSongs[static_cast<std::size_t>(row)];
    if (!s) return nullptr;
    // The notice cell is returned as it is: its placeholder song has no score or unlock state to
    // fill in.
    if (s->id == NOTICE_SONG_ID) return list.GetCell(TemplateObject(textNoticeSongPrefab));
    // Ad songs take their own row; for the others CUSTOM_SONG_OPTION_ENABLE chooses between new
    // and ordinary. An unset choice falls back to songPrefab below.
    const engine::Ref<SongUI>& pick = s->songType == SongType::ADS ? songAdsPrefab
                                      : GameSettings::CUSTOM_SONG_OPTION_ENABLE >= 1 ? songPrefabNew
                                                                                     : songPrefab;
    engine::GameObject* cell = list.GetCell(TemplateObject(pick ? pick : songPrefab));
    SongUI* ui = cell ? cell->GetComponent<SongUI>() : nullptr;
    if (!ui) return cell;
    // The cell plays, scores and unlocks in the list's mode.
    ui->gameMode = gameMode;
    // Ad songs and online songs that cost no ads count as unlocked without a stored unlock.
    const bool unlocked = (s->IsOnline && s->costAds == 0) || PlayerProgressStore::IsSongUnlocked(gameMode, *s) ||
                          s->songType == SongType::ADS;
    // Online songs carry their own ad price, the rest share the global one. With 3 needed and 1
    // watched, 2 remain; a song whose unlock flag is set shows 0.
    const int adsNeeded = s->IsOnline ? s->costAds : GameSettings::ADS_TO_UNLOCK_SONG;
    const int adsRemaining = s->unlock ? 0 : adsNeeded - PlayerProgressStore::GetSongAdsWatched(gameMode, s->id);
    const bool favourite = PlayerProgressStore::IsFavoriteSong(gameMode, s->id);
    ui->SetInfo(IndexText(row), s, GameStatic::getHighScoreStar(s->id), adsRemaining, favourite, unlocked, adsNeeded,
                this);
    return cell;
}

// ---- Lookups ----

std::shared_ptr<Song> ListSongController::getSongByID(const std::string& id) const {
    // The level list is searched first, so it wins if a video song has the same id.
    if (const auto* songs = LevelSongs())
        for (const auto& s : *songs)
            if (s && s->id == id) return s;
    for (const auto& s : videoSongs)
        if (s && s->id == id) return s;
    return nullptr;
}

// Gives the position in the level state's list, or -1 for an unknown id or no level state.
int ListSongController::GetSongIndex(const std::string& id) {
    if (const auto* songs = LevelSongs())
        for (std::size_t i = 0; i < songs->size(); ++i)
            if ((*songs)[i] && (*songs)[i]->id == id) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<Song> ListSongController::getPreviousSong(const std::string& id) const {
    const int i = GetSongIndex(id);
    // i > 0 rules out the first song and an unknown id alike, and also proves that LevelSongs is
    // not null, since the index was found in it.
    return i > 0 ? (*LevelSongs())[static_cast<std::size_t>(i - 1)] : nullptr;
}

std::shared_ptr<Song> ListSongController::getNextSong(const std::string& id) const {
    const int i = GetSongIndex(id);
    const auto* songs = LevelSongs();
    // The last song and an unknown id both give null, which the star lookup below turns into 0.
    return i >= 0 && songs && i + 1 < static_cast<int>(songs->size()) ? (*songs)[static_cast<std::size_t>(i + 1)]
                                                                      : nullptr;
}

int ListSongController::getStarOfLastSong(const std::string& id) const { return StarsOf(getPreviousSong(id)); }
int ListSongController::getStarOfNextSong(const std::string& id) const { return StarsOf(getNextSong(id)); }

// Returns the position just before the first locked song: locked at 7 gives 6. It gives 0 when the
// very first song is locked and also when none is, so 0 alone does not tell these cases apart.
int ListSongController::getFirstSongLock() const {
    const auto* songs = LevelSongs();
    if (!songs) return 0;
    for (std::size_t i = 0; i < songs->size(); ++i) {
        const auto& s = (*songs)[i];
        if (s && !PlayerProgressStore::IsSongUnlocked(gameMode, *s)) return i == 0 ? 0 : static_cast<int>(i) - 1;
    }
    return 0;
}

void ListSongController::unlockAllSong() {
    if (!songData) {
        GameLog::Log("Song Data is null");
        return;
    }
    if (const auto* songs = LevelSongs())
        for (const auto& s : *songs)
            if (s) PlayerProgressStore::SetSongUnlock(GameMode::FreePlay, s->id, 1);
    loadListSong(ALL_SONGS, true);
}

// ---- Slider ----

void ListSongController::OnScrollRect(float) {
    engine::RecyclingList* list = scroller.get();
    engine::Slider* slider = verticalSlider.get();
    if (syncing_ || !list || !slider || !list->scrollRect || !list->scrollRect->vertical) return;
    // While set, the other handler returns at once, so slider and list cannot keep driving each
    // other.
    syncing_ = true;
    // The position is read from the list itself; the event's argument is ignored.
    slider->SetValueWithoutNotify(list->normalizedPosition());
    syncing_ = false;
}

void ListSongController::OnVerticalSlide(float value) {
    engine::RecyclingList* list = scroller.get();
    if (syncing_ || !list || !verticalSlider || !list->scrollRect || !list->scrollRect->vertical) return;
    syncing_ = true;
    // Moving the list can raise onScrolled, whose handler would write back to the slider being
    // dragged; syncing_ blocks that.
    list->SetNormalizedPosition(value);
    syncing_ = false;
}
