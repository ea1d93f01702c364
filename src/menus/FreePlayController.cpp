/*
 * Runs the free play screen around a song list and builds the tab bar above it. On start the
 * screen passes its game mode to the level controller and loads the default tab; when enabled
 * again it either replays a remembered search or reloads that tab. Newly unlocked songs wait in a
 * queue and are shown one at a time, closing one popup bringing up the next. The tab bar works
 * beside the screen: its clicks go straight to the shared ListSongController, so they leave
 * selectedTab as it was.
 */
#include "menus/FreePlayController.h"

#include "engine/animation/Tweens.h"
#include "engine/core/Log.h"
#include "frame/scenes/SceneLoading.h"
#include "menus/ListSongController.h"
#include "menus/ModeSelectController.h"
#include "menus/SongUI.h"
#include "songs/GameStatic.h"
#include "songs/LevelController.h"
#include "songs/Song.h"
#include "songs/SongData.h"

// ---- FreePlayController ----

void FreePlayController::Start() {
    SceneController::Start();
    if (LevelController* level = LevelController::ins) {
        level->eventId.clear();
        level->SetGameMode(gameMode);
    }
    selectListSong(headerTabDefault, false);
    if (SceneLoading* loading = SceneLoading::Current()) loading->EndLoading();
    // Set last, so an OnEnable that comes before Start does nothing and the first tab is not
    // loaded twice.
    hasStarted = true;
}

void FreePlayController::OnEnable() {
    if (hasStarted) OpenSubScreen("");
}

void FreePlayController::selectListSong(int tab, bool force) {
    // selectedTab begins at -1, so Start's unforced call with tab 1 goes through; a second
    // unforced call with 1 returns here, while a forced one reloads the list.
    if (tab == selectedTab && !force) return;
    selectedTab = tab;
    auto set = [](const engine::Ref<TabHeader>& header, bool on) {
        if (TabHeader* h = header.get()) h->setActive(on);
    };
    ListSongController* list = listSongController.get();
    auto show = [&](int listTab) {
        ++listLoads;
        if (list) list->loadListSong(listTab, true);
    };
    switch (tab) {
        case ListSongController::ALL_SONGS:
            show(ListSongController::ALL_SONGS);
            break;
        case ListSongController::FAVOURITE_SONGS:
            set(tabAllSongs, false);
            set(tabFavoriteSongs, true);
            set(tabVideoSongs, false);
            show(ListSongController::FAVOURITE_SONGS);
            set(tabNewsSongs, false);
            break;
        case ListSongController::VIDEO_SONGS:
            set(tabAllSongs, false);
            set(tabFavoriteSongs, false);
            set(tabVideoSongs, true);
            set(tabNewsSongs, false);
            show(ListSongController::VIDEO_SONGS);
            break;
        case ListSongController::NEWS_SONGS:
            set(tabAllSongs, false);
            set(tabFavoriteSongs, false);
            set(tabVideoSongs, false);
            set(tabNewsSongs, true);
            show(ListSongController::NEWS_SONGS);
            break;
        // An unknown number loads nothing and changes no header, yet selectedTab already holds it.
        default:
            break;
    }
}

void FreePlayController::OpenSubScreen(const std::string& subScene) {
    SceneController::OpenSubScreen(subScene);
    const std::string prefix = ModeSelectController::SEARCH_PREFIX;
    // The test reads the stored currentSubScene, not the argument, once the base class has handled
    // the call. For "search_abc" the text "abc" is searched and the sub-screen closed at once;
    // otherwise the default tab is forced to reload, even if it is already selected.
    if (currentSubScene.starts_with(prefix)) {
        StartCoroutine(SearchSong(currentSubScene.substr(prefix.size())));
        OnCloseSubScreen();
    } else {
        selectListSong(headerTabDefault, true);
    }
}

// The key is taken by value because the routine resumes after its caller has returned, when the
// caller's temporary string is gone.
engine::Routine FreePlayController::SearchSong(std::string key) {
    co_yield engine::WaitForFixedUpdate{};
    ListSongController* list = listSongController.get();
    if (!list) co_return;
    // A changed text raises the field's change event, which the list's search is bound to.
    engine::InputField* field = list->searchInputField.get();
    if (field && field->text() != key)
        field->setText(key);
    else
        list->searchSongValueChange();
}

void FreePlayController::PopUpUnlockScreen() {
    engine::GameObject* screen = unlockSongScreen.get();
    if (!screen) return;
    screen->SetActive(true);
    // The screen is shrunk to nothing first, so the tween grows it to full size over half a
    // second.
    screen->transform()->setLocalScale({0, 0, 0});
    engine::Tweens::Scale(screen->transform(), {1, 1, 1}, 0.5f);
}

void FreePlayController::checkAndShowUnlockSong() {
    if (unlockSongID.empty() && !unlockSongList.empty()) {
        // Copied, since the erase below destroys the queue's own string. With "a" and "b" queued
        // and both known, this call shows "a"; hiding it shows "b", and hiding that shows nothing.
        const std::string id = unlockSongList.front();
        if (std::shared_ptr<Song> song = GameStatic::getSongByID(id)) {
            unlockSongID = id;
            if (SongUI* cell = unlockSongUI.get()) cell->updateInfo(song);
            PopUpUnlockScreen();
        }
        // The id leaves the queue even if no song was found for it, so an unknown id cannot block
        // those behind it.
        unlockSongList.erase(unlockSongList.begin());
    } else if (!unlockSongID.empty()) {
        // A song still pending is shown again without touching the queue, this time looked up
        // through the list.
        const ListSongController* list = listSongController.get();
        if (std::shared_ptr<Song> song = list ? list->getSongByID(unlockSongID) : nullptr) {
            if (SongUI* cell = unlockSongUI.get()) cell->updateInfo(song);
            PopUpUnlockScreen();
        }
    }
}

void FreePlayController::hideUnlockSongScreen() {
    if (engine::GameObject* screen = unlockSongScreen.get()) screen->SetActive(false);
    // Must be cleared before the check, which would otherwise pop up the same song again instead
    // of the next one.
    unlockSongID.clear();
    checkAndShowUnlockSong();
}

void FreePlayController::OnBackButtonClick() { LoadScene(SCENE_MODE_SELECT()); }

// ---- Tab bar ----

void FreePlayTabHeader::SetIcon(std::shared_ptr<engine::Sprite> picture) {
    engine::Image* image = icon.get();
    if (!image) return;
    if (picture) image->sprite = std::move(picture);
    image->preserveAspect = true;
}

std::vector<FreePlayTabHeaderController::WeekInfo> FreePlayTabHeaderController::WeekTabs(GameMode mode) {
    std::vector<WeekInfo> weeks;
    const LevelController* level = LevelController::ins;
    if (!level) return weeks;
    const int last = level->GetMaxWeekLocal();
    // The last week is included. A week without songs, or whose first entry is null, gets no tab,
    // and the tab's number is the one stored in the song.
    for (int w = 0; w <= last; ++w) {
        const auto songs = level->GetWeekSong(w, mode);
        if (songs.empty() || !songs.front()) continue;
        const Song& first = *songs.front();
        weeks.push_back({first.week, first.weekId, first.singer, nullptr, first.opCharacterIcon});
    }
    return weeks;
}

TabHeader* FreePlayTabHeaderController::MakeTab(TabHeader* prefab, const std::string& label) {
    if (!prefab) return nullptr;
    engine::GameObject* made = engine::Instantiate(prefab->gameObject(), transform());
    if (!made) return nullptr;
    made->transform()->setLocalScale({1, 1, 1});
    made->SetActive(true);
    auto* tab = made->GetComponent<TabHeader>();
    if (tab && tab->text) tab->text->text = label;
    if (auto* week = dynamic_cast<FreePlayTabHeader*>(tab)) week->SetIcon(nullptr);
    if (tab) tabs.emplace_back(tab);
    return tab;
}

namespace {
// The tab's click: it turns active and the list shows `listTab` (a week through the week tab).
void OnTabClick(TabHeader* tab, const engine::Ref<ListSongController>& listRef, int listTab, int week) {
    auto* button = tab ? tab->GetComponent<engine::Button>() : nullptr;
    if (!button) return;
    engine::Ref<TabHeader> tabRef(tab);
    // The references are resolved at click time, so a tab or list that is gone by then is skipped.
    // `week` counts only for WEEK_SONGS.
    button->onClick.AddListener([tabRef, listRef, listTab, week] {
        if (TabHeader* t = tabRef.get()) t->setActive(true);
        ListSongController* list = listRef.get();
        if (!list) return;
        if (listTab == ListSongController::WEEK_SONGS)
            list->LoadListSongWeek(week);
        else
            list->loadListSong(listTab, true);
    });
}
}  // namespace

void FreePlayTabHeaderController::Start() {
    tabs.clear();
    OnTabClick(MakeTab(tabAllPrefab.get(), "ALL"), listSongController, ListSongController::ALL_SONGS, 0);
    // Read before further tabs are added, so the front can only be the "ALL" tab; it is null when
    // that tab could not be made.
    TabHeader* all = tabs.empty() ? nullptr : tabs.front().get();
    const LevelController* level = LevelController::ins;
    if (level && level->songData && !level->songData->listNewSongsID.empty())
        OnTabClick(MakeTab(tabNewPrefab.get(), "NEW"), listSongController, ListSongController::NEWS_SONGS, 0);
    OnTabClick(MakeTab(tabFavoritePrefab.get(), "Favorite"), listSongController, ListSongController::FAVOURITE_SONGS,
               0);
    const ListSongController* list = listSongController.get();
    for (const WeekInfo& info : WeekTabs(list ? list->gameMode : GameMode::FreePlay)) {
        TabHeader* tab = MakeTab(tabHeaderPrefab.get(), info.weekName);
        if (auto* week = dynamic_cast<FreePlayTabHeader*>(tab)) {
            week->SetIcon(info.iconOP);
            week->week = info.week;
        }
        OnTabClick(tab, listSongController, ListSongController::WEEK_SONGS, info.week);
    }
    if (engine::GameObject* search = gSearchBox.get()) {
        search->transform()->SetParent(transform(), false);
        // childCount already includes the box here: after four tabs it is 5, giving the box index
        // 4, the last place.
        search->transform()->SetSiblingIndex(transform()->childCount() - 1);
        search->transform()->setLocalScale({1, 1, 1});
    }
    DisableAllTab();
    if (all) all->setActive(true);
}
