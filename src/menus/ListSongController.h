#pragma once
// ListSongController: the scrolling song list of a song-selection screen (portrait and landscape
// free play, the two-player battle, shooting and character test). Its `gameMode` says which
// mode the list serves: every unlock, favourite and score lookup is made for that mode. It
// builds the rows of the chosen tab (all songs, favourites, search result, video songs, new
// songs, one story week), is the data source of its recycling list, picks each row's cell
// template and fills the cell.
//
// The all-songs tab may carry one notice row ("text_notice", no number) in front of the first
// locked song that needs ads while both it and the song before it have few stars, so the
// player sees how songs unlock; it is never the first row.
//
// Search compares the diacritic-free lower-case forms of name, singer and id. Typing on (the
// new query contains the last one) searches only the last result.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/UI.h"
#include "frame/core/GameMode.h"

class Song;
class SongData;
class SongUI;

class ListSongController : public engine::Component, public engine::IRecyclingListSource {
public:
    // Tabs.
    static constexpr int ALL_SONGS = 1;
    static constexpr int FAVOURITE_SONGS = 2;
    static constexpr int SEARCH_SONGS = 3;
    static constexpr int VIDEO_SONGS = 4;
    static constexpr int NEWS_SONGS = 5;
    static constexpr int WEEK_SONGS = 6;

    static constexpr const char* NOTICE_SONG_ID = "text_notice";
    static constexpr const char* SONG_ADS_PREFAB = "Prefabs/SongAdsUI";
    static constexpr const char* VIDEO_TAB_TOAST = "Cần mạng để chơi bài hát trong khu vực này !!!";
    static constexpr const char* NEW_SONGS_TOAST = "New songs update!!!";
    static constexpr int NO_NOTICE_ROW = 9999;
    static constexpr float NOTICE_ROW_HEIGHT = 120;
    static constexpr float SONG_ROW_HEIGHT = 300;
    static constexpr float LIST_DEPTH = 220;

    // The ids of the songs whose charts ship with the app.
    static inline std::vector<std::string> listSongIds;
    static inline std::vector<std::string> listSongIdsDefaultUnlock{"tutorial"};
    static inline std::vector<std::string> listNewsSongIds;
    // The songs lists of this kind may show; rebuilt each time a list is enabled.
    static inline std::vector<std::shared_ptr<Song>> freePlaySongs;
    // Video songs: nothing in the game fills it, so the video tab shows no rows.
    static inline std::vector<std::shared_ptr<Song>> videoSongs;

    engine::Ref<engine::RecyclingList> scroller;
    engine::Ref<SongUI> songPrefab;
    engine::Ref<SongUI> songPrefabNew;
    engine::Ref<SongUI> songPrefabLock;  // kept for the scenes; not used
    engine::Ref<SongUI> textNoticeSongPrefab;
    engine::Ref<SongUI> songAdsPrefab;
    engine::Ref<engine::Slider> verticalSlider;
    engine::Ref<engine::InputField> searchInputField;
    engine::Ref<engine::Text> informText;

    int noticeRowIndex = NO_NOTICE_ROW;
    std::vector<std::shared_ptr<Song>> listSongs;
    std::vector<std::shared_ptr<Song>> listSongsSearched;
    std::vector<std::shared_ptr<Song>> newSongs;
    std::shared_ptr<::SongData> songData;
    int currentTab = 0;
    GameMode gameMode = GameMode::FreePlay;
    std::string lastSearchQuery;
    int weekTab = -1;
    int savedStartIndex = 0;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Rebuilds freePlaySongs for a list of `mode` (the static set every list of a screen reads).
    static void BuildFreePlaySongs(GameMode mode);
    // Makes `songs` the song set: their diacritic-free forms and the search keys are made anew.
    static void UseFreePlaySongs(std::vector<std::shared_ptr<Song>> songs);

    void loadListSong(int tab, bool scrollToLastUnlock);
    void LoadListSongWeek(int week);
    void searchSong();
    void searchSongValueChange();
    void onToggleSearchBySinger() { lastSearchQuery.clear(); }
    void onToggleSearchBySongName() { lastSearchQuery.clear(); }
    void reload();
    void reloadData();
    // The songs matching `query` (Algorithms of the search: name, then singer, then id).
    std::vector<std::shared_ptr<Song>> SearchSongs(const std::string& query);

    // Data source.
    int GetNumberOfCells(engine::RecyclingList& list) override;
    float GetCellViewSize(engine::RecyclingList& list, int row) override;
    engine::GameObject* GetCellView(engine::RecyclingList& list, int row) override;
    // The row number shown in a song row (the notice row takes none).
    std::string IndexText(int row) const;

    // Lookups over the level state's list.
    std::shared_ptr<Song> getSongByID(const std::string& id) const;
    static int GetSongIndex(const std::string& id);
    std::shared_ptr<Song> getPreviousSong(const std::string& id) const;
    std::shared_ptr<Song> getNextSong(const std::string& id) const;
    int getStarOfLastSong(const std::string& id) const;
    int getStarOfNextSong(const std::string& id) const;
    int getFirstSongLock() const;

    // Debug: unlocks every song for free play and shows all songs.
    void unlockAllSong();

    void OnScrollRect(float position);
    void OnVerticalSlide(float value);

private:
    void ShowInform(bool on);
    engine::GameObject* TemplateObject(const engine::Ref<SongUI>& cell) const;
    // Search keys of freePlaySongs, lower case and free of diacritics, in the same order.
    struct SearchKeys {
        std::string name, singer, id;
    };
    static inline std::vector<SearchKeys> searchKeys_;
    static inline int setGeneration_ = 0;
    // listSongsSearched as positions in freePlaySongs, and the set they were made from.
    std::vector<int> searchedPositions_;
    int searchedGeneration_ = -1;
    int scrollListener_ = -1;
    int sliderListener_ = -1;
    bool syncing_ = false;
    bool ownsAdsTemplate_ = false;
};
