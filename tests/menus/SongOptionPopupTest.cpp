// The custom song options dialog: what opening it shows, when the ad button is needed, what a
// rewarded ad stores, what play hands to the level state, and time fields that are not whole
// numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/AdsSdk.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UI.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/ui/TabHeader.h"
#include "menus/SelectGameNoteDirection.h"
#include "menus/SelectMode.h"
#include "menus/SongOptionPopup.h"
#include "menus/SongUI.h"
#include "services/AdsManager.h"
#include "songs/LevelControllerFixture.h"
#include "songs/Song.h"
#include "support/AdsStandIn.h"
#include "support/DesignEvents.h"

using engine::GameObject;

namespace {

// Links the new object under the parent before returning it, so the fixtures can create a child
// and add its component in one expression.
GameObject* Child(GameObject* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
}

// Builds the dialog by hand on top of the level fixture: a level state with two songs, an ads
// manager, and a popup whose references point at small child objects. Tests call the popup's
// handlers as the buttons would, then read back active flags, level fields, stored preferences and
// recorded events. NoteDirectionTest extends the same set-up with a song cell.
class SongOptionPopupTest : public leveltest::LevelControllerTestBase {
protected:
    void SetUp() override {
        LevelControllerTestBase::SetUp();
        level = Create(leveltest::MakeCatalogue({{"tutorial", 0}, {"alpha", 1}}));
        for (const auto& song : level->songData->listSong) song->isIncludeInBuild = true;
        ads = GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        GameObject* root = GameObject::Create("SongOptionPopup");
        // The root stays inactive while the popup is added and its references are filled, so its
        // start-up code finds them set when the root is activated at the end.
        root->SetActive(false);
        popup = root->AddComponent<SongOptionPopup>();
        popup->container = Child(root, "Container");
        // Hidden from the start, so that a visible container in a test proves that the dialog was
        // opened.
        popup->container->SetActive(false);
        popup->character1Enable = Child(root, "C1On")->AddComponent<engine::Image>();
        popup->character1Disable = Child(root, "C1Off")->AddComponent<engine::Image>();
        popup->character2Enable = Child(root, "C2On")->AddComponent<engine::Image>();
        popup->character2Disable = Child(root, "C2Off")->AddComponent<engine::Image>();
        popup->noteUpEnable = Child(root, "Up");
        popup->noteDownEnable = Child(root, "Down");
        GameObject* picker = Child(root, "Mode");
        picker->AddComponent<engine::Text>();
        popup->selectMode = picker->AddComponent<SelectMode>();
        popup->startTime = Child(root, "Start")->AddComponent<engine::InputField>();
        popup->endTime = Child(root, "End")->AddComponent<engine::InputField>();
        popup->botPlayEnable = Child(root, "Bot");
        popup->buttonPlay = Child(root, "Play");
        popup->buttonPlayByAds = Child(root, "PlayAds");
        popup->guideText = Child(root, "Guide")->AddComponent<engine::Text>();
        root->SetActive(true);
        // One frame lets the newly active components finish starting before a test calls Show.
        Frames(1);
    }

    // An empty reference counts as not shown. Only the object's own flag is read, so a hidden
    // parent does not make its child count as hidden.
    bool Shown(const engine::Ref<GameObject>& ref) const { return ref && ref->activeSelf(); }
    // Checks both buttons and the guide text together. This is not the plain opposite of
    // PlainButtonShown: with both buttons visible, or with the wrong text, both helpers return
    // false.
    bool AdButtonShown() const {
        return Shown(popup->buttonPlayByAds) && !Shown(popup->buttonPlay) &&
               popup->guideText->text == SongOptionPopup::AD_GUIDE_TEXT;
    }
    // The guide text has to be empty as well, so ad text left over from an earlier choice makes
    // this fail.
    bool PlainButtonShown() const {
        return Shown(popup->buttonPlay) && !Shown(popup->buttonPlayByAds) && popup->guideText->text.empty();
    }
    // Reads the recorded events again on every call, so an event logged since the last check is
    // found. The id must match as a whole.
    bool HasEvent(const std::string& id) const {
        const auto events = testsupport::DesignEvents(dataDir());
        return std::find(events.begin(), events.end(), id) != events.end();
    }

    // These pointers are borrowed: the fixture deletes none of them, and they are valid only for
    // the running test.
    LevelController* level = nullptr;
    AdsManager* ads = nullptr;
    SongOptionPopup* popup = nullptr;
};

// Changes every choice, closes the dialog and opens it again for the same song, so a value that
// Show forgets to reset would still be visible.
TEST_F(SongOptionPopupTest, ShowAlwaysStartsFromThePlainChoices) {
    auto song = level->GetSong("alpha");
    popup->Show(song, GameMode::FreePlay);
    popup->OnSelectCharacter2();
    popup->OnSelectNoteUp();
    popup->OnSelectBotPlay();
    // The difficulty and the start time are written directly, without their change callbacks, so
    // the reset cannot depend on the popup having been told of the change.
    popup->selectMode->currentDifficultMode = Difficulty::hard;
    popup->startTime->setText("5");
    popup->Hide();
    EXPECT_FALSE(Shown(popup->container));

    popup->Show(song, GameMode::FreePlay);
    EXPECT_TRUE(Shown(popup->container));
    EXPECT_FALSE(popup->swapChosen);
    EXPECT_FALSE(popup->noteUpChosen);
    EXPECT_FALSE(popup->botPlayChosen);
    EXPECT_FALSE(Shown(popup->botPlayEnable));
    EXPECT_TRUE(Shown(popup->noteDownEnable));
    EXPECT_TRUE(popup->character1Enable->gameObject()->activeSelf());
    EXPECT_FALSE(popup->character2Enable->gameObject()->activeSelf());
    EXPECT_EQ(popup->selectMode->currentDifficultMode, Difficulty::normal);
    EXPECT_EQ(popup->startTime->text(), "");
    EXPECT_EQ(popup->endTime->text(), "");
    EXPECT_TRUE(PlainButtonShown());
}

TEST_F(SongOptionPopupTest, EachCustomChoiceAloneAsksForTheAdUnlessTheOptionIsUnlocked) {
    auto song = level->GetSong("alpha");
    // The lambdas capture nothing and so convert to plain function pointers. Each one receives the
    // popup as its argument.
    struct Case {
        const char* name;
        void (*apply)(SongOptionPopup*);
    };
    const std::vector<Case> cases = {
        {"hard", [](SongOptionPopup* p) {
             // The field is written first and the callback fired by hand afterwards, so the popup
             // refreshes its buttons with the new difficulty already in place.
             p->selectMode->currentDifficultMode = Difficulty::hard;
             p->selectMode->onValueChanged();
         }},
        {"side 2", [](SongOptionPopup* p) { p->OnSelectCharacter2(); }},
        {"rising", [](SongOptionPopup* p) { p->OnSelectNoteUp(); }},
        {"bot", [](SongOptionPopup* p) { p->OnSelectBotPlay(); }},
        {"start", [](SongOptionPopup* p) { p->startTime->setText("5"); p->OnStartEndTimeValueChanged(); }},
        {"end", [](SongOptionPopup* p) { p->endTime->setText("20"); p->OnStartEndTimeValueChanged(); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Opening the dialog again clears the choice of the previous pass, so exactly one custom
        // choice is in effect when the buttons are checked.
        popup->Show(song, GameMode::FreePlay);
        k.apply(popup);
        EXPECT_TRUE(popup->IsCustom());
        EXPECT_TRUE(AdButtonShown());
    }
    // Writes the unlock straight to the store, without an ad. From here on the same six choices
    // must leave the plain play button in place.
    PlayerProgressStore::SetSongOption(GameMode::FreePlay, "alpha", 1);
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.name) + " unlocked");
        popup->Show(song, GameMode::FreePlay);
        k.apply(popup);
        EXPECT_TRUE(PlainButtonShown());
    }
    // The unlock is per mode.
    popup->Show(song, GameMode::TwoBrakkan);
    // The unlock stored for FreePlay is still there, yet the same song opened in TwoBrakkan asks
    // for the ad again.
    popup->OnSelectBotPlay();
    EXPECT_TRUE(AdButtonShown());
}

// Each text is checked twice: through the parser alone, then typed into the dialog. 2147483647 is
// the largest 32-bit int and is kept, while 2147483648 is one too many and gives 0. A sign, a
// space, a trailing letter or a decimal point also turns the whole text into 0.
TEST_F(SongOptionPopupTest, TimeFieldsCountOnlyWholeNumbersThatFitAnInt) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"5", 5}, {"20", 20}, {"0", 0}, {"2147483647", 2147483647}, {"", 0}, {"abc", 0}, {"99999999999", 0},
        {"2147483648", 0}, {"-0", 0}, {" 5", 0}, {"5x", 0}, {"5.5", 0}, {"-3", 0},
    };
    auto song = level->GetSong("alpha");
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(SongOptionPopup::WholeSeconds(text), value);
        popup->Show(song, GameMode::FreePlay);
        popup->startTime->setText(text);
        popup->OnStartEndTimeValueChanged();
        // The parsed number alone cannot decide this, because "0" and "" both give 0. A typed "0"
        // is a choice and counts as custom, while "", "abc" and "-0" do not. Any positive value
        // counts.
        const bool counts = text == "0" || value > 0;
        EXPECT_EQ(popup->IsCustom(), counts);
        // Nothing is unlocked in this test, so the ad button has to appear exactly when the time
        // counts as custom.
        EXPECT_EQ(AdButtonShown(), counts);
    }
}

TEST_F(SongOptionPopupTest, PlayHandsEveryChoiceToTheLevelState) {
    auto song = level->GetSong("alpha");
    // Unlocks the options first, so that the custom choices below may be played without an ad.
    PlayerProgressStore::SetSongOption(GameMode::FreePlay, "alpha", 1);
    popup->Show(song, GameMode::FreePlay);
    popup->OnSelectCharacter2();
    popup->OnSelectNoteUp();
    popup->OnSelectBotPlay();
    // No change callback follows these three writes, so Play has to read the picker and both time
    // fields itself at the moment it is called.
    popup->selectMode->currentDifficultMode = Difficulty::hard;
    popup->startTime->setText("5");
    popup->endTime->setText("20");
    popup->Play();
    EXPECT_EQ(level->gameDifficultMode, Difficulty::hard);
    EXPECT_TRUE(level->isSwapCharacter);
    EXPECT_TRUE(level->isBotPlay);
    EXPECT_EQ(level->startTimeCustom, 5);
    EXPECT_EQ(level->endTimeCustom, 20);
    EXPECT_TRUE(level->isCustomSong);
    // The level state has no separate flag checked here for the rising notes: the choice turns
    // FreePlay into FreePlayNoteUp.
    EXPECT_EQ(level->gameMode, GameMode::FreePlayNoteUp);
    EXPECT_EQ(level->GetCurrentSong()->id, "alpha");
    // The event id keeps the name of the mode the dialog was opened with, FreePlay, although the
    // level now runs in FreePlayNoteUp.
    EXPECT_TRUE(HasEvent("FreePlay:PlaySong:alpha"));
}

TEST_F(SongOptionPopupTest, PlayWithTextTimesIsNotCustom) {
    auto song = level->GetSong("alpha");
    popup->Show(song, GameMode::FreePlay);
    popup->startTime->setText("abc");
    popup->endTime->setText("99999999999");
    EXPECT_TRUE(PlainButtonShown());
    popup->Play();
    // Both texts end as 0: "abc" is not a number and 99999999999 does not fit an int. With no
    // other choice made, the song is therefore not custom.
    EXPECT_EQ(level->startTimeCustom, 0);
    EXPECT_EQ(level->endTimeCustom, 0);
    EXPECT_FALSE(level->isCustomSong);
    EXPECT_FALSE(level->isBotPlay);
    EXPECT_EQ(level->gameMode, GameMode::FreePlay);
}

// Follows the whole ad path: a locked choice, a ready ad, the reward, the closing of the ad, and
// then the stored unlock and the started song.
TEST_F(SongOptionPopupTest, ARewardedAdUnlocksTheOptionsForThatSongAndModeAndPlays) {
    auto song = level->GetSong("alpha");
    popup->Show(song, GameMode::FreePlay);
    popup->selectMode->currentDifficultMode = Difficulty::hard;
    popup->selectMode->onValueChanged();
    ASSERT_TRUE(AdButtonShown());
    // The ad has to be ready before PlayWithAds is called; the test below leaves this step out and
    // nothing plays.
    testsupport::ReadyAds(ads, {engine::ads::AdKind::Rewarded});
    popup->PlayWithAds();
    RunFor(0.2);
    ASSERT_TRUE(ads->isShowingRewardAds);
    // The reward comes before the close, since closing without it counts as a skipped ad. The wait
    // after the close gives the popup time to store the unlock and start the song.
    engine::ads::AdsSdk::EarnReward();
    testsupport::CloseShownAd();
    RunFor(0.3);
    // Reads the raw preference to pin the key's layout, which is the mode name followed by the
    // song id. Changing the layout would lose unlocks that players already have.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SongOption-FreePlay-alpha", 0), 1);
    EXPECT_EQ(PlayerProgressStore::GetSongAdsWatched(GameMode::FreePlay, "alpha"), 1);
    EXPECT_EQ(level->gameDifficultMode, Difficulty::hard);
    EXPECT_TRUE(level->isCustomSong);
    EXPECT_TRUE(HasEvent("FreePlay:WatchAds:alpha"));

    popup->Show(song, GameMode::FreePlay);
    // The ad was watched for the hard difficulty, but bot play is now free too: one reward unlocks
    // all the options of this song and mode.
    popup->OnSelectBotPlay();
    EXPECT_TRUE(PlainButtonShown());
}

TEST_F(SongOptionPopupTest, NoAdLeavesTheOptionsLockedAndDoesNotPlay) {
    auto song = level->GetSong("alpha");
    // StoryMode serves as a marker. Starting the song would replace it with FreePlay, so finding
    // it unchanged shows that nothing was played.
    level->gameMode = GameMode::StoryMode;
    popup->Show(song, GameMode::FreePlay);
    popup->OnSelectBotPlay();
    // No ad was made ready, so the request cannot end in a reward. The wait afterwards leaves time
    // for a wrong start to show up.
    popup->PlayWithAds();
    RunFor(0.2);
    EXPECT_FALSE(PlayerProgressStore::GetSongOption(GameMode::FreePlay, "alpha"));
    EXPECT_EQ(level->gameMode, GameMode::StoryMode);
    EXPECT_FALSE(HasEvent("FreePlay:WatchAds:alpha"));
}

TEST_F(SongOptionPopupTest, TheCellOptionsButtonOpensTheDialog) {
    GameObject* cellObject = GameObject::Create("Cell");
    SongUI* cell = cellObject->AddComponent<SongUI>();
    cell->song = level->GetSong("alpha");
    cell->gameMode = GameMode::TwoBrakkan;
    // The cell was given no pointer to the dialog, so it has to find the popup itself and pass on
    // its own song and mode.
    cell->OnClickCustomSongOptionPopup();
    EXPECT_TRUE(Shown(popup->container));
    EXPECT_EQ(popup->song, cell->song);
    EXPECT_EQ(popup->gameMode, GameMode::TwoBrakkan);
}

// ---- the direction toggle of a song cell ----

class NoteDirectionTest : public SongOptionPopupTest {
protected:
    // Adds a song cell with a direction toggle to the dialog set-up and turns the lock on. The
    // setting is global, so it is written for each test, and those that want the free direction
    // clear it before filling the cell.
    void SetUp() override {
        SongOptionPopupTest::SetUp();
        GameSettings::IS_LOCK_NOTE_UP = 1;
        GameObject* root = GameObject::Create("Cell");
        cell = root->AddComponent<SongUI>();
        GameObject* toggleObject = Child(root, "Direction");
        toggle = toggleObject->AddComponent<SelectGameNoteDirection>();
        toggle->tabNoteUp = Child(toggleObject, "Up")->AddComponent<TabHeader>();
        toggle->tabNoteDown = Child(toggleObject, "Down")->AddComponent<TabHeader>();
        toggle->iconNoteUpLock = Child(toggleObject, "Lock");
        // Only the link from the cell to the toggle is made here. The tests also expect each
        // choice on the toggle to arrive in the cell's noteDirection.
        cell->selectGameNoteDirection = toggle;
        Frames(1);
    }
    // Fills the cell as a song list would. Only the song varies between calls, so a difference
    // between two fills comes from the song or from state that was kept.
    void Fill(const std::string& id) { cell->SetInfo("1", level->GetSong(id), 0, 0, false, true, 0, nullptr); }
    // Taps the rising direction, waits for the ad and closes it, with or without the reward. A
    // failed ASSERT leaves only this helper, not the calling test, so the checks after the call
    // still run.
    void WatchAd(bool earn) {
        testsupport::ReadyAds(ads, {engine::ads::AdKind::Rewarded});
        toggle->SelectGameNoteUp();
        RunFor(0.2);
        ASSERT_TRUE(ads->isShowingRewardAds);
        if (earn) engine::ads::AdsSdk::EarnReward();
        testsupport::CloseShownAd();
        RunFor(0.3);
    }

    SongUI* cell = nullptr;
    SelectGameNoteDirection* toggle = nullptr;
};

TEST_F(NoteDirectionTest, ASongWithoutARisingChartShowsNoToggle) {
    // The flag is changed on the catalogue's own song, which Fill fetches again by id.
    level->GetSong("alpha")->hasNoteUpMode = false;
    Fill("alpha");
    EXPECT_FALSE(toggle->gameObject()->activeSelf());
    // The same cell is filled again, so the toggle has to be switched back on and not merely
    // hidden when needed.
    level->GetSong("tutorial")->hasNoteUpMode = true;
    Fill("tutorial");
    EXPECT_TRUE(toggle->gameObject()->activeSelf());
}

TEST_F(NoteDirectionTest, WithoutTheLockSettingTheRisingDirectionIsFree) {
    GameSettings::IS_LOCK_NOTE_UP = 0;
    Fill("alpha");
    EXPECT_FALSE(Shown(toggle->iconNoteUpLock));
    toggle->SelectGameNoteUp();
    RunFor(0.2);
    EXPECT_FALSE(ads->isShowingRewardAds);
    EXPECT_EQ(toggle->noteDirection, NoteDirection::DOWN_TO_UP);
    EXPECT_EQ(cell->noteDirection, NoteDirection::DOWN_TO_UP);
    EXPECT_TRUE(toggle->tabNoteUp->active);
    EXPECT_FALSE(toggle->tabNoteDown->active);
    // The swap starts from the rising direction, so it has to come back to falling notes in both
    // the cell and the tabs.
    toggle->SwapGameNote();
    EXPECT_EQ(cell->noteDirection, NoteDirection::UP_TO_DOWN);
    EXPECT_TRUE(toggle->tabNoteDown->active);
}

// FreePlay uses a key without a mode prefix, while TwoBrakkan puts its name in front. An unlock in
// one mode is therefore stored apart from the other.
TEST_F(NoteDirectionTest, AnAdUnlocksTheRisingDirectionUnderTheKeyOfTheCellsMode) {
    const std::vector<std::pair<GameMode, std::string>> cases = {
        {GameMode::FreePlay, "unlock-note_up-alpha"},
        {GameMode::TwoBrakkan, "TwoBrakkan-unlock-note_up-alpha"},
    };
    for (const auto& [mode, key] : cases) {
        SCOPED_TRACE(key);
        // Removes the unlock of the previous pass, so that the lock is shown again.
        engine::PlayerPrefs::DeleteAll();
        cell->gameMode = mode;
        // The previous pass left the toggle on the rising direction, and filling a cell keeps the
        // direction, so it is set back to falling by hand.
        toggle->SelectGameNoteDown();
        Fill("alpha");
        EXPECT_TRUE(Shown(toggle->iconNoteUpLock));
        WatchAd(true);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(key, 0), 1);
        EXPECT_FALSE(Shown(toggle->iconNoteUpLock));
        EXPECT_EQ(cell->noteDirection, NoteDirection::DOWN_TO_UP);
        EXPECT_TRUE(HasEvent("SelectGameNoteDirection:Unlock:alpha"));
    }
}

TEST_F(NoteDirectionTest, ASkippedAdKeepsFallingNotesAndTheLock) {
    Fill("alpha");
    // The ad is shown and closed but no reward is earned, so neither the direction nor the stored
    // key may change.
    WatchAd(false);
    EXPECT_EQ(toggle->noteDirection, NoteDirection::UP_TO_DOWN);
    EXPECT_EQ(cell->noteDirection, NoteDirection::UP_TO_DOWN);
    EXPECT_TRUE(Shown(toggle->iconNoteUpLock));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("unlock-note_up-alpha", 0), 0);
}

TEST_F(NoteDirectionTest, TheDirectionIsKeptWhenTheRecycledCellShowsAnotherSong) {
    GameSettings::IS_LOCK_NOTE_UP = 0;
    Fill("alpha");
    toggle->SelectGameNoteUp();
    // Fills the same cell with another song without touching the toggle. The direction belongs to
    // the cell and not to the song, so it has to survive.
    Fill("tutorial");
    EXPECT_EQ(toggle->noteDirection, NoteDirection::DOWN_TO_UP);
    EXPECT_EQ(cell->noteDirection, NoteDirection::DOWN_TO_UP);
    EXPECT_TRUE(toggle->tabNoteUp->active);
    EXPECT_FALSE(toggle->tabNoteDown->active);
}

}  // namespace
