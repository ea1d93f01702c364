// The free-play song list: the song set, the notice row and the row numbers, search (typing on,
// diacritics, pass order, markup), the tabs (favourites per mode, new songs, weeks, the empty
// search field), the list control's rows and cells, and the free-play screen around it (a
// remembered search, the tab bar built from the catalogue, one tab chosen twice).
#include "menus/ListSongController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RecyclingList.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/ui/TabHeader.h"
#include "menus/FreePlayController.h"
#include "menus/FreePlayScreen.h"
#include "menus/SongUI.h"
#include "songs/GameStatic.h"
#include "songs/LevelController.h"
#include "songs/Song.h"
#include "songs/SongData.h"
#include "support/EngineFixture.h"

using engine::GameObject;

namespace {

// The parts of a song these tests vary. The fifth value is usually left out, which gives a song
// with vocals; false makes one that the character test mode leaves out.
struct Spec {
    std::string id, name, singer;
    int week = 0;
    bool vocal = true;
};

std::vector<std::string> Ids(const std::vector<std::shared_ptr<Song>>& songs) {
    std::vector<std::string> ids;
    for (const auto& s : songs) ids.push_back(s ? s->id : "<none>");
    return ids;
}

class ListSongControllerTest : public testsupport::EngineTest {
protected:
    LevelController* level = nullptr;
    std::shared_ptr<SongData> catalogue;

    void TearDown() override {
        EngineTest::TearDown();
        // The settings and freePlaySongs are static. A cap on weeks or a song set left by one test
        // would otherwise decide what the next one lists.
        GameSettings::ResetToDefaults();
        ListSongController::freePlaySongs.clear();
    }
    void MakeLevel(const std::vector<Spec>& specs) {
        catalogue = std::make_shared<SongData>();
        for (const Spec& s : specs) {
            auto song = std::make_shared<Song>();
            song->id = s.id;
            song->songName = s.name;
            song->singer = s.singer;
            song->week = s.week;
            // Songs with the same week number get the same week id, "w1" for week 1, and so form
            // one week.
            song->weekId = "w" + std::to_string(s.week);
            song->hasVocal = s.vocal;
            catalogue->listSong.push_back(song);
        }
        GameObject* go = GameObject::Create("LevelController");
        // Kept inactive while the catalogue is set: the component starts up when its object is
        // switched on, and it must find songData by then.
        go->SetActive(false);
        level = go->AddComponent<LevelController>();
        level->songData = catalogue;
        go->SetActive(true);
        Frames(1);
        // Assigned after the start-up frame, so it replaces whatever list the start-up left there.
        // Tests may still change the catalogue or songDataAds before they build a list.
        level->listSong = catalogue->listSong;
        // No packaged ad songs: the tests name every song they list.
        level->songDataAds = nullptr;
    }
    // A bare list (no cells) of `mode` with a search field and a notice text.
    ListSongController* MakeList(GameMode mode = GameMode::FreePlay) {
        GameObject* go = GameObject::Create("List");
        // Same order as in MakeLevel: mode, search field and notice text have to be in place
        // before the list wakes.
        go->SetActive(false);
        auto* list = go->AddComponent<ListSongController>();
        list->gameMode = mode;
        auto* field = GameObject::Create("Field")->AddComponent<engine::InputField>();
        list->searchInputField = field;
        auto* inform = GameObject::Create("Inform")->AddComponent<engine::Text>();
        // Starts hidden, so a test that finds it active knows that a search showed it.
        inform->gameObject()->SetActive(false);
        list->informText = inform;
        go->SetActive(true);
        Frames(1);
        return list;
    }
    // What each row would show as its number. The notice takes a row but no number: with the
    // notice at row 2, row 3 reads "3", just as it would have read at row 2 without the notice.
    static std::vector<std::string> Rows(const ListSongController* list) {
        std::vector<std::string> rows;
        for (int r = 0; r < static_cast<int>(list->listSongs.size()); ++r)
            rows.push_back(r == list->noticeRowIndex ? "(notice)" : list->IndexText(r));
        return rows;
    }
};

const std::vector<Spec> kFive{{"a", "A", "S", 0}, {"b", "B", "S", 0}, {"c", "C", "S", 1}, {"d", "D", "S", 1},
                              {"e", "E", "S", 2}};

TEST_F(ListSongControllerTest, TheNoticeRowComesBeforeTheFirstLockedAdSongWithFewStarsAndNeverFirst) {
    MakeLevel(kFive);
    GameSettings::ADS_TO_UNLOCK_SONG = 2;
    struct Case {
        // The switch for the notice row, 0 for off. The unlocked ids and the saved stars of the
        // case are written to the preferences before the list is built, and rows is the expected
        // outcome.
        int canUnlock;
        std::vector<std::string> unlocked;
        std::vector<std::pair<std::string, int>> stars;
        std::vector<std::string> rows;
    };
    // In the fourth case c is locked but follows b with its 3 stars, so the search goes on to d,
    // whose predecessor c has none: the notice lands at row 3. In the fifth, c itself has the
    // stars and d follows it, so e is the first that fits, at row 4.
    const std::vector<Case> cases{
        // Switched off: plain numbers.
        {0, {"a", "b"}, {}, {"1", "2", "3", "4", "5"}},
        // Placed third: before the first locked song c.
        {1, {"a", "b"}, {}, {"1", "2", "(notice)", "3", "4", "5"}},
        // Everything locked: still never the first row.
        {1, {}, {}, {"1", "(notice)", "2", "3", "4", "5"}},
        // A locked song with enough stars, or behind one, is passed over.
        {1, {"a", "b"}, {{"b", 3}}, {"1", "2", "3", "(notice)", "4", "5"}},
        {1, {"a", "b"}, {{"c", 3}}, {"1", "2", "3", "4", "(notice)", "5"}},
    };
    for (const Case& c : cases) {
        // Unlocks and stars of the case before would move the notice, so each case starts with
        // empty preferences and a new list.
        engine::PlayerPrefs::DeleteAll();
        GameSettings::CAN_UNLOCK_SONG = c.canUnlock;
        for (const auto& id : c.unlocked) PlayerProgressStore::SetSongUnlock(GameMode::FreePlay, id, 1);
        for (const auto& [id, n] : c.stars) engine::PlayerPrefs::SetInt(std::string(GameStatic::KEY_HIGH_SCORE_STAR_PREFIX) + id, n);
        ListSongController* list = MakeList();
        list->loadListSong(ListSongController::ALL_SONGS, false);
        EXPECT_EQ(Rows(list), c.rows) << "case " << (&c - cases.data());
        if (list->noticeRowIndex != ListSongController::NO_NOTICE_ROW) {
            // The notice is an entry of listSongs with an id of its own, so row numbers and list
            // positions stay the same. Code that walks listSongs will meet it among the songs.
            EXPECT_EQ(list->listSongs[static_cast<std::size_t>(list->noticeRowIndex)]->id, "text_notice");
            auto* rows = GameObject::Create("Rows")->AddComponent<engine::RecyclingList>();
            // The notice row is lower than a song row, 120 against 300. The height is chosen by
            // row index, so it has to follow noticeRowIndex.
            EXPECT_EQ(list->GetCellViewSize(*rows, list->noticeRowIndex), 120);
            EXPECT_EQ(list->GetCellViewSize(*rows, 0), 300);
        }
        // Removed at once, so the lists of earlier cases do not pile up beside the next one.
        GameObject::DestroyImmediate(list->gameObject());
    }
    // No ads needed: nothing to tell.
    engine::PlayerPrefs::DeleteAll();
    GameSettings::CAN_UNLOCK_SONG = 1;
    GameSettings::ADS_TO_UNLOCK_SONG = 0;
    ListSongController* list = MakeList();
    list->loadListSong(ListSongController::ALL_SONGS, false);
    EXPECT_EQ(list->noticeRowIndex, ListSongController::NO_NOTICE_ROW);
}

TEST_F(ListSongControllerTest, TheSongSetKeepsWeeksUpToTheCapVocalSongsForCharacterTestAndAppendsAdSongs) {
    MakeLevel({{"a", "A", "S", 0}, {"mute", "M", "S", 1, false}, {"far", "F", "S", 2}});
    auto ads = std::make_shared<SongData>();
    // "a" is in the catalogue as well, and the expected set holds it once: an ad song joins the
    // end only if its id is not there yet.
    for (const char* id : {"a", "ad1"}) {
        auto s = std::make_shared<Song>();
        s->id = id;
        s->songName = "Bài hát";
        ads->listSong.push_back(s);
    }
    level->songDataAds = ads;
    // The cap is inclusive: "mute" in week 1 stays and "far" in week 2 goes.
    GameSettings::MAX_WEEK_SHOWN = 1;
    ListSongController::BuildFreePlaySongs(GameMode::FreePlay);
    EXPECT_EQ(Ids(ListSongController::freePlaySongs), (std::vector<std::string>{"a", "mute", "ad1"}));
    // The set also gets its search names: songNameUnicode holds the name with its diacritics taken
    // off.
    EXPECT_EQ(ListSongController::freePlaySongs.back()->songNameUnicode, "Bai hat");
    // The second call replaces the shared set and does not add to it. "mute" is gone because this
    // mode wants vocals.
    ListSongController::BuildFreePlaySongs(GameMode::CharacterTestV2);
    EXPECT_EQ(Ids(ListSongController::freePlaySongs), (std::vector<std::string>{"a", "ad1"}));
}

TEST_F(ListSongControllerTest, SearchNarrowsWhileTypingOnAndStartsOverOtherwise) {
    // "x1" matches "ab" by name only, "x2" by id only; their set order is x2 first.
    MakeLevel({{"abc-x2", "Zz", "Yy", 0}, {"abc-x1", "Ab", "Qq", 0}, {"plain", "A", "Q", 0}});
    // The passes run by name, then singer, then id. For "ab" the name pass takes abc-x1 and the id
    // pass adds abc-x2, the reverse of their order in the set; that reversal shows below which
    // pool a search started from.
    ListSongController* list = MakeList();
    EXPECT_EQ(Ids(list->SearchSongs("ab")), (std::vector<std::string>{"abc-x1", "abc-x2"}));
    // Typing on: the "ab" result is the pool, so its order stands for the id pass.
    EXPECT_EQ(Ids(list->SearchSongs("abc")), (std::vector<std::string>{"abc-x1", "abc-x2"}));
    // From scratch the same query keeps the set's order.
    list->onToggleSearchBySinger();
    // The toggle drops the remembered search, so "abc" runs over the whole set, where x2 stands
    // first. Narrowing the old result would have given x1 first.
    EXPECT_EQ(Ids(list->SearchSongs("abc")), (std::vector<std::string>{"abc-x2", "abc-x1"}));
    // Back to "a": the whole set again.
    EXPECT_EQ(Ids(list->SearchSongs("a")), (std::vector<std::string>{"abc-x1", "plain", "abc-x2"}));
    // "a" does not continue "abc", so it cannot narrow that result: "plain" would be missing from
    // it. The query is remembered for the next keystroke.
    EXPECT_EQ(list->lastSearchQuery, "a");
}

TEST_F(ListSongControllerTest, SearchIgnoresCaseAndDiacriticsAndListsEachSongOnceInPassOrder) {
    MakeLevel({{"s1", "Con Đường Xưa", "Mỹ Tâm", 0},
               {"s2", "Road", "Duong Band", 0},
               {"duong-id", "Other", "Other", 0},
               {"s4", "DUONG và Duong", "duong", 0}});
    ListSongController* list = MakeList();
    // Name pass (s1, s4), then singer (s2; s4 only once), then id.
    EXPECT_EQ(Ids(list->SearchSongs("duong")), (std::vector<std::string>{"s1", "s4", "s2", "duong-id"}));
    // The toggle does not switch the name pass off: s1 matches by its name alone and still comes
    // first in the next result.
    list->onToggleSearchBySongName();
    // The query is folded like the names. Đ has no Unicode decomposition into D and a mark, so
    // removing combining marks would not be enough to match "duong".
    EXPECT_EQ(Ids(list->SearchSongs("ĐƯỜNG")), (std::vector<std::string>{"s1", "s4", "s2", "duong-id"}));
    list->onToggleSearchBySongName();
    EXPECT_EQ(Ids(list->SearchSongs("my tam")), (std::vector<std::string>{"s1"}));
}

TEST_F(ListSongControllerTest, TheSearchTabShowsTheResultTheNoticeTextOrTheCurrentTab) {
    MakeLevel(kFive);
    // The single favourite, so the favourites tab can be told from the whole set and from the
    // result for "d".
    PlayerProgressStore::SetFavoriteSong(GameMode::FreePlay, "b", 1);
    ListSongController* list = MakeList();
    list->loadListSong(ListSongController::FAVOURITE_SONGS, false);
    // An empty field re-shows the current tab.
    list->searchSong();
    EXPECT_EQ(list->currentTab, ListSongController::FAVOURITE_SONGS);
    EXPECT_EQ(Ids(list->listSongs), (std::vector<std::string>{"b"}));
    // Set without notifying, so the explicit call on the next line is what runs the search. The
    // hit "d" is no favourite, which shows that a search looks through the whole set and not the
    // open tab.
    list->searchInputField->SetTextWithoutNotify("d");
    list->searchSongValueChange();
    EXPECT_EQ(Ids(list->listSongs), (std::vector<std::string>{"d"}));
    EXPECT_FALSE(list->informText->gameObject()->activeSelf());
    EXPECT_EQ(list->currentTab, ListSongController::FAVOURITE_SONGS) << "the search keeps the tab";
    // Nothing found, markup included: the notice text and no rows.
    list->searchInputField->SetTextWithoutNotify("<color=red>%&");
    list->searchSong();
    EXPECT_TRUE(list->listSongs.empty());
    EXPECT_TRUE(list->informText->gameObject()->activeSelf());
    // Emptying the field hides the notice text and brings the favourites back, because the
    // searches in between left currentTab alone.
    list->searchInputField->SetTextWithoutNotify("");
    list->searchSong();
    EXPECT_FALSE(list->informText->gameObject()->activeSelf());
    EXPECT_EQ(Ids(list->listSongs), (std::vector<std::string>{"b"}));
}

TEST_F(ListSongControllerTest, TabsReadFavouritesPerModeNewSongsAndWeeksOfTheListsMode) {
    MakeLevel({{"a", "A", "S", 0}, {"b", "B", "S", 1}, {"mute", "M", "S", 1, false}, {"c", "C", "S", 1}});
    // The order matters: the new songs come out as c, a, following this id list, although the
    // catalogue has a before c.
    catalogue->listNewSongsID = {"nope", "c", "a"};
    PlayerProgressStore::SetFavoriteSong(GameMode::FreePlay, "b", 1);
    PlayerProgressStore::SetFavoriteSong(GameMode::FreePlayLandscape, "c", 1);
    ListSongController* list = MakeList();
    list->loadListSong(ListSongController::FAVOURITE_SONGS, false);
    EXPECT_EQ(Ids(list->listSongs), (std::vector<std::string>{"b"}));
    // A second list in another mode beside the first. The favourites were saved for two modes, and
    // each list must read those of its own.
    ListSongController* landscape = MakeList(GameMode::FreePlayLandscape);
    landscape->loadListSong(ListSongController::FAVOURITE_SONGS, false);
    EXPECT_EQ(Ids(landscape->listSongs), (std::vector<std::string>{"c"}));

    // Unknown new-song ids are skipped.
    list->loadListSong(ListSongController::NEWS_SONGS, false);
    EXPECT_EQ(Ids(list->listSongs), (std::vector<std::string>{"c", "a"}));
    EXPECT_EQ(list->currentTab, ListSongController::NEWS_SONGS);

    // The week tab is the level state's week list for the list's mode.
    ListSongController* characterTest = MakeList(GameMode::CharacterTestV2);
    for (ListSongController* l : {list, characterTest}) {
        l->LoadListSongWeek(1);
        EXPECT_EQ(l->currentTab, ListSongController::WEEK_SONGS);
        // Compared with the level's own answer and not a fixed list, so the tab and the level
        // cannot drift apart in how a mode filters a week.
        EXPECT_EQ(Ids(l->listSongs), Ids(level->GetWeekSong(1, l->gameMode)));
    }
    // In free play the song without vocals stays in its week.
    EXPECT_EQ(Ids(list->listSongs), (std::vector<std::string>{"b", "mute", "c"}));

    // The video tab: nothing fills it.
    list->loadListSong(ListSongController::VIDEO_SONGS, false);
    EXPECT_TRUE(list->listSongs.empty());
    // A number that is no tab behaves like the empty video tab.
    list->loadListSong(42, false);
    EXPECT_TRUE(list->listSongs.empty());
}

TEST_F(ListSongControllerTest, LookupsAnswerNeighboursIndexesAndTheFirstLockedSong) {
    MakeLevel(kFive);
    GameSettings::ADS_TO_UNLOCK_SONG = 1;
    for (const char* id : {"a", "b", "c"}) PlayerProgressStore::SetSongUnlock(GameMode::FreePlay, id, 1);
    engine::PlayerPrefs::SetInt(std::string(GameStatic::KEY_HIGH_SCORE_STAR_PREFIX) + "a", 2);
    ListSongController* list = MakeList();
    // Positions count from 0 in the shared set, so c is 2; an unknown id gives -1.
    EXPECT_EQ(ListSongController::GetSongIndex("c"), 2);
    EXPECT_EQ(ListSongController::GetSongIndex("zz"), -1);
    // Both ends of the list and an unknown id answer with null, so a caller has to check before it
    // uses a neighbour.
    EXPECT_EQ(list->getPreviousSong("a"), nullptr);
    EXPECT_EQ(list->getNextSong("e"), nullptr);
    EXPECT_EQ(list->getNextSong("zz"), nullptr);
    EXPECT_EQ(list->getPreviousSong("c")->id, "b");
    // The song before "b" is "a", which has the 2 stars saved above. "e" has no next song, and
    // that counts as 0 stars and not as an error.
    EXPECT_EQ(list->getStarOfLastSong("b"), 2);
    EXPECT_EQ(list->getStarOfNextSong("e"), 0);
    EXPECT_EQ(list->getFirstSongLock(), 2);
    EXPECT_EQ(list->getSongByID("d")->id, "d");
    EXPECT_EQ(list->getSongByID("zz"), nullptr);

    // Without a catalogue the call unlocks nothing, and "e" stays locked. With it back, the same
    // call unlocks the songs and leaves the list on the tab of all songs.
    list->songData = nullptr;
    list->unlockAllSong();
    EXPECT_FALSE(PlayerProgressStore::IsSongUnlocked(GameMode::FreePlay, "e"));
    list->songData = catalogue;
    list->unlockAllSong();
    EXPECT_TRUE(PlayerProgressStore::IsSongUnlocked(GameMode::FreePlay, "e"));
    EXPECT_EQ(list->currentTab, ListSongController::ALL_SONGS);
}

// ---- The list with its cells and the screen around it ----

class FreePlayScreenTest : public ListSongControllerTest {
protected:
    // Controller and list are two components of the same root object, filled in by MakeScreen;
    // both stay null until a test builds its screen.
    FreePlayController* screen = nullptr;
    ListSongController* list = nullptr;

    // The screen as the mode select scene builds it, with a 1200-unit view.
    void MakeScreen() {
        GameObject* root = BuildFreePlayList(nullptr, GameMode::FreePlay, nullptr);
        screen = root->GetComponent<FreePlayController>();
        list = root->GetComponent<ListSongController>();
        // Set before the root is switched on, so the first fill of cells already works with this
        // height. The cell counts the tests expect depend on it.
        list->scroller->viewportHeight = 1200;
        root->SetActive(true);
        Frames(3);
    }
    std::vector<std::string> TabLabels() const {
        std::vector<std::string> labels;
        for (engine::Transform* t : list->transform()->Find("TabBar")->children()) {
            // Inactive children of the bar are not shown and are left out. A child without a
            // TabHeader, such as the search box, is listed by its object name.
            if (!t->gameObject()->activeSelf()) continue;
            auto* tab = t->GetComponent<TabHeader>();
            labels.push_back(tab ? tab->text->text : t->name());
        }
        return labels;
    }
    std::vector<std::string> CellTexts() const {
        std::vector<std::string> out;
        for (GameObject* cell : list->scroller->VisibleCells()) {
            auto* ui = cell->GetComponent<SongUI>();
            // A cell without a song row or without a number text is taken for the notice. Other
            // cells read as number, space and name, such as "1 A".
            out.push_back(ui && ui->indexTxt ? ui->indexTxt->text + " " + ui->songNameTxt->text : "(notice)");
        }
        return out;
    }
};

TEST_F(FreePlayScreenTest, TheListShowsNumberedCellsAndTheUnnumberedNoticeRow) {
    MakeLevel(kFive);
    // Any count above 0 allows the notice, and the switch below turns it on. With a and b unlocked
    // it goes before c, at row 2.
    GameSettings::ADS_TO_UNLOCK_SONG = 2;
    GameSettings::CAN_UNLOCK_SONG = 1;
    for (const char* id : {"a", "b"}) PlayerProgressStore::SetSongUnlock(GameMode::FreePlay, id, 1);
    MakeScreen();
    EXPECT_EQ(list->currentTab, ListSongController::ALL_SONGS);
    // 300 + 300 + 120 + 300 = 1020, the fifth row starts at 1020 and reaches into the view.
    EXPECT_EQ(CellTexts(), (std::vector<std::string>{"1 A", "2 B", "(notice)", "3 C", "4 D"}));
    // Five songs and the notice make six rows, the last at index 5. Its top lies at 1320, below
    // the 1200 view, so it has no cell in the list above.
    EXPECT_EQ(list->scroller->lastRowIndex(), 5);
    EXPECT_FLOAT_EQ(list->scroller->contentHeight(), 5 * 300 + 120);
}

TEST_F(FreePlayScreenTest, TheTabBarIsBuiltFromTheCatalogueWithTheSearchBoxLast) {
    // A week tab takes its label from the singer of the week's song, so three different singers
    // make the three tabs distinguishable.
    MakeLevel({{"a", "A", "First Singer", 0}, {"b", "B", "Second", 1}, {"mute", "M", "Nobody", 2, false}});
    MakeScreen();
    EXPECT_EQ(TabLabels(), (std::vector<std::string>{"ALL", "Favorite", "First Singer", "Second", "Nobody", "SearchBox"}));
    auto* bar = list->transform()->Find("TabBar")->GetComponent<FreePlayTabHeaderController>();
    // The search box is a child of the bar but not one of its tabs, hence five here against six
    // labels.
    ASSERT_EQ(bar->tabs.size(), 5u);
    EXPECT_TRUE(bar->tabs[0]->active);
    for (std::size_t i = 1; i < bar->tabs.size(); ++i) EXPECT_FALSE(bar->tabs[i]->active) << i;
    // A week tab: active, and the list shows that week.
    bar->tabs[3]->GetComponent<engine::Button>()->onClick.Invoke();
    // Index 3 is week 1: ALL is 0, Favorite 1, week 0 is 2. Choosing it also switches the old tab
    // off, so one tab is active at a time.
    EXPECT_TRUE(bar->tabs[3]->active);
    EXPECT_FALSE(bar->tabs[0]->active);
    EXPECT_EQ(list->currentTab, ListSongController::WEEK_SONGS);
    EXPECT_EQ(Ids(list->listSongs), (std::vector<std::string>{"b"}));
    // Week tabs for a mode that needs vocals leave the mute week out.
    const auto weeks = FreePlayTabHeaderController::WeekTabs(GameMode::CharacterTestV2);
    ASSERT_EQ(weeks.size(), 2u);
    EXPECT_EQ(weeks[1].weekName, "Second");
}

TEST_F(FreePlayScreenTest, NewSongIdsBringTheNewTab) {
    MakeLevel(kFive);
    // The unknown id stands first, so skipping it must not end the search for the others. The tab
    // itself depends on the id list having entries, not on songs being found.
    catalogue->listNewSongsID = {"nope", "d"};
    MakeScreen();
    EXPECT_EQ(TabLabels()[1], "NEW");
    EXPECT_EQ(Ids(list->newSongs), (std::vector<std::string>{"d"}));
}

TEST_F(FreePlayScreenTest, ARememberedSearchFillsTheFieldShowsTheResultAndIsForgotten) {
    MakeLevel(kFive);
    MakeScreen();
    // The name carries both the kind of sub-screen and its argument: what follows "search_" goes
    // into the field as the query, here "C", in its original case.
    screen->OpenSubScreen("search_C");
    Frames(3);
    EXPECT_EQ(list->searchInputField->text(), "C");
    EXPECT_EQ(Ids(list->listSongs), (std::vector<std::string>{"c"}));
    screen->OpenSubScreen("");
    EXPECT_EQ(screen->currentSubScene, "") << "the stored name was cleared";
    // The field shows what was typed, markup as letters.
    list->searchInputField->setText("<color=red>%&");
    EXPECT_EQ(list->searchInputField->textComponent->PlainText(), "<color=red>%&");
    EXPECT_TRUE(list->informText->gameObject()->activeSelf());
}

TEST_F(FreePlayScreenTest, ChoosingTheSameTabTwiceWithoutForceDoesNothing) {
    MakeLevel(kFive);
    MakeScreen();
    // Building the screen has already loaded the list, so the checks below count from here and not
    // from 0.
    const int loads = screen->listLoads;
    EXPECT_EQ(screen->selectedTab, ListSongController::ALL_SONGS);
    // Changes the list without telling the screen, which still has ALL as its selected tab. If the
    // call without force did reload, the list would leave the favourites and give it away.
    list->loadListSong(ListSongController::FAVOURITE_SONGS, false);
    screen->selectListSong(ListSongController::ALL_SONGS, false);
    EXPECT_EQ(screen->listLoads, loads);
    EXPECT_EQ(list->currentTab, ListSongController::FAVOURITE_SONGS) << "the list was not rebuilt";
    screen->selectListSong(ListSongController::ALL_SONGS, true);
    // Force skips the comparison with the selected tab, and the list is loaded exactly once more.
    EXPECT_EQ(screen->listLoads, loads + 1);
    EXPECT_EQ(list->currentTab, ListSongController::ALL_SONGS);
}

TEST_F(FreePlayScreenTest, ARecentlyAddedSongJumpsToTheTopOnceAndReturningScrollsBelowTheLastFirstRow) {
    MakeLevel({{"a", "A", "S", 0}, {"b", "B", "S", 0}, {"c", "C", "S", 0}, {"d", "D", "S", 0}, {"e", "E", "S", 0},
               {"f", "F", "S", 0}, {"g", "G", "S", 0}, {"h", "H", "S", 0}});
    MakeScreen();
    // One song row of 300 fills the view, so firstVisibleRow names the single row on show. The
    // reload makes the list take in the new height before the jump.
    list->scroller->viewportHeight = 300;
    list->scroller->ReloadData();
    list->scroller->JumpToRow(3);
    list->gameObject()->SetActive(false);
    // Switching the list off saves its first visible row. The reload after its return begins one
    // row further down, so a saved 3 gives row 4.
    EXPECT_EQ(list->savedStartIndex, 3);
    list->gameObject()->SetActive(true);
    list->reloadData();
    EXPECT_EQ(list->scroller->firstVisibleRow(), 4);

    // The flag for new songs wins over the saved position and sends the list to row 0. The reload
    // removes the key, so later reloads do not jump again.
    engine::PlayerPrefs::SetInt(GameStatic::KEY_RECENT_ADD_NEW_SONGS, 1);
    list->reloadData();
    EXPECT_EQ(list->scroller->firstVisibleRow(), 0);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(GameStatic::KEY_RECENT_ADD_NEW_SONGS));
}

TEST_F(FreePlayScreenTest, SongsWithoutNamesOrPicturesAndUnknownNewIdsBuildTheBarAndCells) {
    // Empty id, name and singer on purpose: labels and cells must cope with empty texts, and week
    // 1 takes its empty label from songs without a singer.
    MakeLevel({{"", "", "", 0}, {"x", "", "", 1}, {"y", "<b>Bold</b>", "", 1}});
    catalogue->listNewSongsID = {"nope"};
    MakeScreen();
    // The week tabs are there with empty labels and no icons; the unknown id gives no new song.
    EXPECT_EQ(TabLabels(), (std::vector<std::string>{"ALL", "NEW", "Favorite", "", "", "SearchBox"}));
    EXPECT_TRUE(list->newSongs.empty());
    const auto cells = CellTexts();
    ASSERT_EQ(cells.size(), 3u);
    // Number, space and an empty name: the row is still numbered.
    EXPECT_EQ(cells[0], "1 ");
    // Markup in a name is shown as letters, not as styling.
    SongUI* bold = list->scroller->CellAt(2)->GetComponent<SongUI>();
    // Looks for "b>Bold" and not the whole tag, so the check does not depend on how the opening
    // bracket is written.
    EXPECT_NE(bold->songNameTxt->PlainText().find("b>Bold"), std::string::npos) << bold->songNameTxt->PlainText();
    list->searchInputField->setText("bold");
    EXPECT_EQ(Ids(list->listSongs), (std::vector<std::string>{"y"}));
}

TEST_F(FreePlayScreenTest, TheSliderAndTheListFollowEachOther) {
    MakeLevel(kFive);
    GameObject* sliderObject = GameObject::Create("Slider");
    // The slider is finished and switched on before the list is built, since the list gets it as
    // verticalSlider ahead of its own start.
    sliderObject->SetActive(false);
    auto* slider = sliderObject->AddComponent<engine::Slider>();
    sliderObject->SetActive(true);
    // Built here and not through MakeScreen, because the slider and the 600 view have to be set
    // before the root is switched on. The member screen stays null in this test.
    GameObject* root = BuildFreePlayList(nullptr, GameMode::FreePlay, nullptr);
    list = root->GetComponent<ListSongController>();
    list->verticalSlider = slider;
    list->scroller->viewportHeight = 600;
    root->SetActive(true);
    Frames(3);
    // Five rows of 300 make 1500, less the 600 view leaves 900 to scroll. The values below are
    // fractions of that.
    ASSERT_FLOAT_EQ(list->scroller->maxScrollPosition(), 900);
    list->scroller->SetScrollPosition(450);
    // 450 of 900 is halfway, which reads the same from both ends; the next two steps show the
    // direction.
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    // The slider runs against the scroll position: 0 is the bottom of the list at 900, and 1 is
    // the top at 0.
    slider->setValue(0);
    EXPECT_FLOAT_EQ(list->scroller->scrollPosition(), 900);
    slider->setValue(1);
    EXPECT_FLOAT_EQ(list->scroller->scrollPosition(), 0);
    // A list that does not scroll vertically leaves the slider alone.
    list->scroller->scrollRect->vertical = false;
    // If the slider still followed, position 300 would move it to 1 - 300/900, about 0.67. It
    // keeps its 1.
    list->scroller->SetScrollPosition(300);
    EXPECT_FLOAT_EQ(slider->value(), 1);
}

TEST_F(FreePlayScreenTest, TheUnlockPopUpShowsWaitingSongsOneAfterAnother) {
    MakeLevel(kFive);
    MakeScreen();
    GameObject* popup = GameObject::Create("UnlockSong");
    popup->SetActive(false);
    GameObject* cellObject = GameObject::Create("Cell");
    cellObject->SetActive(false);
    // The pop-up and its song row are given to the screen by hand, both inactive, so the test sees
    // when they are switched on.
    screen->unlockSongScreen = popup;
    screen->unlockSongUI = cellObject->AddComponent<SongUI>();
    screen->unlockSongList = {"nope", "b", "d"};
    // An unknown id is dropped without a pop-up.
    screen->checkAndShowUnlockSong();
    EXPECT_FALSE(popup->activeSelf());
    // One call takes one id off the front. It stops after dropping "nope" and does not go on to
    // "b", which needs the second call.
    EXPECT_EQ(screen->unlockSongList, (std::vector<std::string>{"b", "d"}));
    screen->checkAndShowUnlockSong();
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_EQ(screen->unlockSongID, "b");
    EXPECT_EQ(screen->unlockSongUI->songID, "b");
    // The pop-up grows over several frames, so its scale is read after enough of them have passed.
    Frames(40);
    EXPECT_FLOAT_EQ(popup->transform()->localScale().x, 1) << "grown to full size";
    // Hiding shows the next one.
    screen->hideUnlockSongScreen();
    // Hiding moves straight on to "d" within the same call, which is why the pop-up is active
    // again without a frame in between.
    EXPECT_EQ(screen->unlockSongID, "d");
    EXPECT_TRUE(popup->activeSelf());
    screen->hideUnlockSongScreen();
    EXPECT_FALSE(popup->activeSelf());
    // With nobody left waiting, hiding really closes the pop-up and also clears the id, so no song
    // counts as being shown.
    EXPECT_TRUE(screen->unlockSongID.empty());
}

}  // namespace
