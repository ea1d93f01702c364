// The character test grid: the default characters unlocked from "UNLOCKCID", the entries built
// once from the character configuration, the lock and songs buttons of an entry, and the
// rewarded unlock with its failure and skip; the songs view over the grid, its rows, its back
// key, and its showing again on a screen built anew.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/AdsSdk.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/text/TextTranslator.h"
#include "frame/ui/ToastManager.h"
#include "menus/CharacterTestGrid.h"
#include "menus/CharacterViews.h"
#include "menus/SongUI.h"
#include "menus/ListCharacterController.h"
#include "menus/RegisterMenus.h"
#include "services/AdsManager.h"
#include "songs/LevelController.h"
#include "songs/Song.h"
#include "support/AdsStandIn.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::PlayerPrefs;

namespace {

// The preference key that holds one song's unlock for a character: SongKey("ann", "s1") gives
// "unlock_song_CharacterTest_ann_s1". The tests read this key straight from PlayerPrefs, so a
// change to the stored format fails here even if the code that writes and reads it agrees with
// itself.
std::string SongKey(const std::string& charId, const std::string& songId) {
    return "unlock_song_CharacterTest_" + charId + "_" + songId;
}

CharacterData Character(const std::string& id, std::vector<std::string> songs) {
    CharacterData data;
    data.characterID = id;
    data.songIds = std::move(songs);
    // Each call makes a sprite of its own, so comparing sprite pointers tells one character's icon
    // from another's.
    data.characterIcon = engine::Sprite::Create(std::make_shared<engine::Texture2D>(8, 16), engine::Rect{0, 0, 8, 16});
    return data;
}

// Three characters: two with songs, one without.
std::shared_ptr<CharacterConfig> Config() {
    // A new object on each call: a test may grow its list without touching another's. Two calls
    // give equal ids but different sprites, so icons have to be compared through the configuration
    // the grid was given.
    auto config = std::make_shared<CharacterConfig>();
    config->characterData = {Character("ann", {"s1", "s2"}), Character("bob", {"t1"}), Character("cid", {})};
    return config;
}

class ListCharacterControllerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterListCharacterTypes();
        level = GameObject::Create("LevelController")->AddComponent<LevelController>();
    }
    void TearDown() override {
        EngineTest::TearDown();
        // Both values are static and outlive the objects of a test. An openCharacterIndex left at
        // 1 would make a songs view built by the next test open on "bob" by itself; -1 stands for
        // no open character.
        LevelController::ins = nullptr;
        CharacterDetailUI::openCharacterIndex = -1;
    }

    // The grid of the mode-select sub-screen over `config`.
    ListCharacterController* Grid(std::shared_ptr<CharacterConfig> config) {
        // The screen object is the root of what a test builds: the songs view is later added under
        // the same parent, and destroying that parent takes away the grid and the view together.
        GameObject* screen = GameObject::Create("Screen");
        ListCharacterController* list = BuildCharacterTestGrid(screen->transform());
        // Set before the first frame runs. Null is allowed here and is used to test a grid without
        // configuration. Building does not fill the grid; a test calls LoadListCharacter itself,
        // after any further changes to the list.
        list->characterConfig = std::move(config);
        Frames(1);
        return list;
    }
    static std::vector<CharacterItemUI*> Entries(ListCharacterController* list) {
        // True takes in inactive entries too, so a hidden one would still be counted. The order is
        // that of the hierarchy, which lets the tests use the position in this vector as the
        // character's number.
        return list->container->GetComponentsInChildren<CharacterItemUI>(true);
    }
    // The toasts on screen that read `text`.
    static int ToastsShowing(const std::string& text) {
        GameObject* holder = ToastManager::Instance()->holder();
        // Without a holder there are no toasts to count, so the answer is 0 and not a failure.
        if (!holder) return 0;
        int n = 0;
        for (engine::Text* t : holder->GetComponentsInChildren<engine::Text>(false))
            if (t->text == text) ++n;
        return n;
    }

    // Belongs to its game object, so the fixture does not delete it.
    LevelController* level = nullptr;
};

TEST_F(ListCharacterControllerTest, TheDefaultListUnlocksTheCharactersItNamesWithTheirFirstSongOnly) {
    struct Case {
        const char* list;
        std::vector<std::string> unlocked;
    };
    const Case cases[] = {
        {"ann,zed", {"ann"}},        // an id no character carries is ignored
        {"bob,ann", {"ann", "bob"}},
        {",ann,,", {"ann"}},         // nothing between commas names nobody
        {"ANN, bob", {}},            // ids are matched exactly
        {"", {}},
        {"cid", {"cid"}},            // no songs: the character alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        // Preferences last from one pass to the next. Without this the "ann" unlocked by the first
        // row would still be unlocked for "ANN, bob", which expects nobody.
        PlayerPrefs::DeleteAll();
        GameSettings::DEFAULT_UNLOCKED_CHARACTER_IDS = c.list;
        // A bare controller with no grid, template or frame: unlocking the defaults takes just the
        // setting and the configuration.
        auto* list = GameObject::Create("List")->AddComponent<ListCharacterController>();
        list->characterConfig = Config();
        list->UnlockCharacterDefault();
        // Besides the real ids this asks for the raw pieces of the lists. "ANN, bob" splits into
        // "ANN" and " bob" with its leading space, and neither may end up recorded as an unlocked
        // character.
        for (const char* id : {"ann", "bob", "cid", "zed", "ANN", " bob"}) {
            const bool expected = std::find(c.unlocked.begin(), c.unlocked.end(), id) != c.unlocked.end();
            EXPECT_EQ(PlayerProgressStore::IsCharacterUnlocked(id), expected) << id;
        }
        // The expected song keys follow from the expected characters. For ",ann,," ann is true and
        // bob false, so s1 must read 1 and t1 must read 0.
        const bool ann = std::find(c.unlocked.begin(), c.unlocked.end(), "ann") != c.unlocked.end();
        const bool bob = std::find(c.unlocked.begin(), c.unlocked.end(), "bob") != c.unlocked.end();
        EXPECT_EQ(PlayerPrefs::GetInt(SongKey("ann", "s1"), 0), ann ? 1 : 0);
        EXPECT_EQ(PlayerPrefs::GetInt(SongKey("ann", "s2"), 0), 0) << "only the first song";
        EXPECT_EQ(PlayerPrefs::GetInt(SongKey("bob", "t1"), 0), bob ? 1 : 0);
        // Asks for the key itself, because an ignored id must leave nothing behind, not even a
        // stored 0.
        EXPECT_FALSE(PlayerPrefs::HasKey("unlock_char_zed"));
    }
}

TEST_F(ListCharacterControllerTest, TheGridIsBuiltOnceInListOrderWithLocksForTheLockedCharacters) {
    // Unlocks the middle character, so an entry that took its neighbour's state would show up on
    // either side.
    GameSettings::DEFAULT_UNLOCKED_CHARACTER_IDS = "bob";
    ListCharacterController* list = Grid(Config());
    list->LoadListCharacter();
    Frames(1);
    ASSERT_TRUE(list->isLoaded);
    std::vector<CharacterItemUI*> entries = Entries(list);
    // Stops the test here on a wrong count, since the loop below indexes the vector up to 2.
    ASSERT_EQ(entries.size(), 3u);
    const char* ids[] = {"ann", "bob", "cid"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(ids[i]);
        CharacterItemUI* entry = entries[static_cast<std::size_t>(i)];
        EXPECT_TRUE(entry->gameObject()->activeSelf());
        EXPECT_EQ(entry->id, i);
        EXPECT_EQ(entry->data.characterID, ids[i]);
        ASSERT_TRUE(entry->icon);
        // Compares pointers, and through the list's own configuration: a fresh Config() would hold
        // other sprites and the check would fail.
        EXPECT_EQ(entry->icon->sprite, list->characterConfig->characterData[static_cast<std::size_t>(i)].characterIcon);
        EXPECT_TRUE(entry->icon->preserveAspect);
        const bool unlocked = i == 1;
        // The lock and the songs button are opposites: "bob" shows the button and no lock, the
        // other two a lock and no button.
        EXPECT_EQ(entry->iconLock->activeSelf(), !unlocked);
        EXPECT_EQ(entry->btnDetail->activeSelf(), unlocked);
    }

    // A second load in the same screen adds nothing, even after the configuration grew.
    list->characterConfig->characterData.push_back(Character("dan", {"u1"}));
    // The grown configuration makes a repeated build visible: adding just "dan" would give four
    // entries, building everything again even more. Three means the load stopped at isLoaded.
    list->LoadListCharacter();
    Frames(1);
    EXPECT_EQ(Entries(list).size(), 3u);
    // The entries stand apart in the grid.
    EXPECT_NE(entries[0]->GetComponent<engine::RectTransform>()->anchoredPosition().x,
              entries[1]->GetComponent<engine::RectTransform>()->anchoredPosition().x);
}

TEST_F(ListCharacterControllerTest, WithoutTemplateOrConfigurationTheLoadIsRecordedAndBuildsNothing) {
    GameSettings::DEFAULT_UNLOCKED_CHARACTER_IDS = "ann";
    {
        // Opened before the grid is made, so the error is caught wherever in this block it is
        // written.
        engine::LogCapture log;
        ListCharacterController* list = Grid(Config());
        // Taken away after the grid was built and before the load, so the container is still there
        // for Entries to search.
        list->itemPrefab = nullptr;
        list->LoadListCharacter();
        // A load that built nothing still counts as done.
        EXPECT_TRUE(list->isLoaded);
        EXPECT_TRUE(Entries(list).empty());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no item template"));
        EXPECT_TRUE(PlayerProgressStore::IsCharacterUnlocked("ann")) << "the defaults are unlocked all the same";
    }
    {
        // No log is expected here, just a load that ends without walking a missing character list.
        ListCharacterController* list = Grid(nullptr);
        list->LoadListCharacter();
        EXPECT_TRUE(list->isLoaded);
        EXPECT_TRUE(Entries(list).empty());
    }
}

TEST_F(ListCharacterControllerTest, TheRewardedAdUnlocksTheEntryAndAMissingOrSkippedAdOnlyToasts) {
    using engine::ads::AdEnding;
    using engine::ads::AdKind;
    // Toasts are recognised by their text, so it is fetched through the translator with its key
    // and fallback; a literal would stop matching once the language has a text of its own.
    const std::string noAds = TextTranslator::Instance()->GetCurrentLanguageText(
        "text_3001", "No ads or network is not available, please try again later");
    struct Case {
        const char* name;
        bool adReady;
        AdEnding ending;
        bool unlocks;
    };
    // The ending in the "no ad" row has no effect: ReadyAds is not called for it, so there is no
    // ad that could end.
    const Case cases[] = {
        {"rewarded", true, AdEnding::RewardThenClose, true},
        {"skipped", true, AdEnding::Close, false},
        {"no ad", false, AdEnding::Stay, false},
    };
    GameSettings::DEFAULT_UNLOCKED_CHARACTER_IDS = "";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        // A toast from the pass before may still be on screen, so the test compares the count
        // before and after the click. If "skipped" left one, "no ad" must go from 1 to 2.
        const int toastsBefore = ToastsShowing(noAds);
        // Static state again: an ad made ready in an earlier pass must not be there to answer the
        // "no ad" pass.
        engine::ads::AdsSdk::Reset();
        AdsManager* ads = GameObject::Create("Ads")->AddComponent<AdsManager>();
        AdsManager::ins = ads;
        if (c.adReady) testsupport::ReadyAds(ads, {AdKind::Rewarded}, c.ending);
        ListCharacterController* list = Grid(Config());
        list->LoadListCharacter();
        Frames(1);
        CharacterItemUI* ann = Entries(list)[0];
        ASSERT_TRUE(ann->iconLock->activeSelf());
        // The lock's own button asks for the ad.
        engine::Button* unlock = ann->iconLock->transform()->Find("UnlockButton")->GetComponent<engine::Button>();
        ASSERT_NE(unlock, nullptr);
        unlock->Click();
        // Gives the ad a few frames to open and end before its outcome is read.
        Frames(5);
        EXPECT_EQ(PlayerProgressStore::IsCharacterUnlocked("ann"), c.unlocks);
        // The reward follows the same rule as the default list: the character and its first song,
        // with the second left locked.
        EXPECT_EQ(PlayerPrefs::GetInt(SongKey("ann", "s1"), 0), c.unlocks ? 1 : 0);
        EXPECT_EQ(PlayerPrefs::GetInt(SongKey("ann", "s2"), 0), 0);
        EXPECT_EQ(ann->iconLock->activeSelf(), !c.unlocks);
        EXPECT_EQ(ann->btnDetail->activeSelf(), c.unlocks);
        EXPECT_FALSE(PlayerProgressStore::IsCharacterUnlocked("bob")) << "only the entry pressed";
        // A skipped ad and a missing ad give the same single toast, and a reward gives none.
        EXPECT_EQ(ToastsShowing(noAds) - toastsBefore, c.unlocks ? 0 : 1);
        // Destroyed at once and not at the end of a frame, so two managers do not exist side by
        // side in the next pass. The static pointer is cleared right after, as it would otherwise
        // refer to a destroyed object.
        engine::Object::DestroyImmediate(ads->gameObject());
        AdsManager::ins = nullptr;
    }
}

TEST_F(ListCharacterControllerTest, TheSongsButtonMakesTheEntryTheCurrentCharacterAndOpensItsSongs) {
    GameSettings::DEFAULT_UNLOCKED_CHARACTER_IDS = "ann,bob,cid";
    std::vector<std::pair<int, std::string>> opened;
    // The hook is static and captures the local vector by reference, so it must be replaced before
    // this test returns; the null assigned further down does that.
    CharacterItemUI::showCharacterDetail = [&opened](int position, const CharacterData& data) {
        opened.emplace_back(position, data.characterID);
    };
    ListCharacterController* list = Grid(Config());
    list->LoadListCharacter();
    Frames(1);
    const std::vector<CharacterItemUI*> entries = Entries(list);
    ASSERT_EQ(entries.size(), 3u);
    // Starts at 0 and then clicks 2 and 1, so each click has to change the value to pass.
    level->currentCharacterIndex = 0;
    for (int i : {2, 1}) {
        entries[static_cast<std::size_t>(i)]->btnDetail->GetComponent<engine::Button>()->Click();
        EXPECT_EQ(level->currentCharacterIndex, i);
    }
    const std::vector<std::pair<int, std::string>> expected{{2, "cid"}, {1, "bob"}};
    EXPECT_EQ(opened, expected);

    // Without a detail view the current character is still set.
    CharacterItemUI::showCharacterDetail = nullptr;
    engine::LogCapture log;
    // Called directly, with no view to open. The index goes from 1 to 0 and the missing view is
    // just logged.
    entries[0]->ShowCharacterDetail();
    EXPECT_EQ(level->currentCharacterIndex, 0);
    EXPECT_TRUE(log.Contains("no character detail view"));
}

// A song row that remembers the character it was handed before it was filled.
class RecordingRow : public SongUI, public ICharacterSongRow {
public:
    // Holds the latest character handed over, while characterWhenFilled is a copy taken inside
    // SetInfo. Were a new row filled first and handed its character afterwards, this one would
    // still look right but the copy would be empty.
    std::string character;
    std::string characterWhenFilled;
    void SetCurrentCharacter(const CharacterData& data) override { character = data.characterID; }
    void SetInfo(const std::string& index, std::shared_ptr<Song> song, int stars, int numAdsRemain, bool isFavorite,
                 bool isUnlocked, int numAdsToUnlock, ListSongController* list) override {
        characterWhenFilled = character;
        // The base still fills the row, which is what gives it the songID the test reads.
        SongUI::SetInfo(index, std::move(song), stars, numAdsRemain, isFavorite, isUnlocked, numAdsToUnlock, list);
    }
};

TEST_F(ListCharacterControllerTest, TheSongsViewShowsTheCharactersRowsAndShowsThemAgainOnANewScreenUntilClosed) {
    GameSettings::DEFAULT_UNLOCKED_CHARACTER_IDS = "ann,bob,cid";
    for (const char* id : {"s1", "s2", "t1"}) {
        // The configuration names songs by id alone; these objects in the level's list are what
        // the ids stand for.
        auto song = std::make_shared<Song>();
        song->id = id;
        level->listSong.push_back(song);
    }
    // A screen: the grid with the songs view over it.
    auto build = [this] {
        ListCharacterController* list = Grid(Config());
        // The view is made before the grid is loaded and sits beside it under the same screen. If
        // openCharacterIndex is still set from an earlier screen, the view is showing by the time
        // this lambda returns, with no click.
        CharacterDetailUI* view =
            BuildCharacterDetailView(list->transform()->parent(), list, [](GameObject* row) -> SongUI* {
                return row->AddComponent<RecordingRow>();
            });
        list->LoadListCharacter();
        Frames(2);
        return std::pair{list, view};
    };
    auto rowsOf = [](CharacterDetailUI* view) {
        // False leaves inactive rows out, so rows hidden from an earlier character are not
        // counted.
        return view->listSongContainer->gameObject()->GetComponentsInChildren<RecordingRow>(false);
    };
    auto [list, view] = build();
    EXPECT_EQ(CharacterDetailUI::ins.get(), view);
    EXPECT_FALSE(view->IsShown());
    Entries(list)[0]->btnDetail->GetComponent<engine::Button>()->Click();
    Frames(1);
    ASSERT_TRUE(view->IsShown());
    EXPECT_EQ(view->nameText->text, "ann");
    std::vector<RecordingRow*> rows = rowsOf(view);
    ASSERT_EQ(rows.size(), 2u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->songID, Config()->characterData[0].songIds[i]);
        EXPECT_EQ(rows[i]->characterWhenFilled, "ann") << "handed its character before it was filled";
    }
    // Another character's rows replace them.
    Entries(list)[1]->ShowCharacterDetail();
    Frames(1);
    rows = rowsOf(view);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->songID, "t1");
    EXPECT_EQ(level->currentCharacterIndex, 1);

    // The screen is built anew (back from a play): the same character's songs show again.
    GameObject::Destroy(list->transform()->parent()->gameObject());
    Frames(1);
    // Moved away from 1 on purpose: the 1 expected below can then come only from the view that
    // shows itself again.
    level->currentCharacterIndex = 0;
    auto [list2, view2] = build();
    ASSERT_TRUE(view2->IsShown());
    EXPECT_EQ(view2->data.characterID, "bob");
    EXPECT_EQ(level->currentCharacterIndex, 1) << "the character whose songs show is the current one";

    // The back key closes the view and only the view; a new screen then opens on the grid.
    engine::Input::InjectKeyDown("escape");
    Frames(1);
    engine::Input::InjectKeyUp("escape");
    EXPECT_FALSE(view2->IsShown());
    // This is what separates closing from leaving: destroying the screen above kept the index at 1
    // and the songs came back, while the back key sets it to -1 and the next screen stays on the
    // grid.
    EXPECT_EQ(CharacterDetailUI::openCharacterIndex, -1);
    GameObject::Destroy(list2->transform()->parent()->gameObject());
    Frames(1);
    auto [list3, view3] = build();
    EXPECT_FALSE(view3->IsShown());

    // A character the list no longer has is not shown again (logged).
    CharacterDetailUI::openCharacterIndex = 7;
    // The old screen goes before the log capture starts, so the warning looked for comes from the
    // new build. Index 7 is outside the three characters, 0 to 2.
    GameObject::Destroy(list3->transform()->parent()->gameObject());
    Frames(1);
    engine::LogCapture log;
    auto [list4, view4] = build();
    EXPECT_FALSE(view4->IsShown());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no character number 7"));
    // The unusable index is dropped, so the next screen does not try it again.
    EXPECT_EQ(CharacterDetailUI::openCharacterIndex, -1);
}

}  // namespace
