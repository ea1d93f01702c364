// The mode select screen as a player reaches it (a later launch, the home screen's tap): its
// mode buttons with their lockers and feature switches, the difficulty picker, the sub-screens
// and the remembered sub-screen, both layouts, the story week flows with their ads and events,
// and a locked mode's warning; then the screen as the window draws it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/GameScenesFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/platform/AdsSdk.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UI.h"
#include "engine/ui/UILayout.h"
#include "engine/core/Time.h"
#include "frame/core/GameSettings.h"
#include "frame/ui/ExitGamePopup.h"
#include "frame/scenes/SceneLoading.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/ui/SomethingWentWrong.h"
#include "services/FrcUpdt.h"
#include "frame/ui/ToastManager.h"
#include "menus/ModeSelectController.h"
#include "menus/SelectMode.h"
#include "progression/ModeLocker.h"
#include "progression/ObjectEnableController.h"
#include "services/AdsManager.h"
#include "support/AdsStandIn.h"
#include "support/DesignEvents.h"
#include "support/WindowShot.h"

using engine::SceneManager;

namespace {

// Every test here starts with Enter(), stops if that gives null, then drives the screen with
// Click, key input or direct handler calls and lets frames run. The results are read back from the
// controller, LevelController::ins, the stored preferences and the logged events.
class ModeSelectScreenTest : public scenetest::GameScenesTest {
protected:
    // The settings and the scene names are static, so they outlive a test. Without the two resets,
    // a changed unlock week or layout version would leak into the next test. The names come after
    // the settings because they depend on the layout version.
    void TearDown() override {
        GameScenesTest::TearDown();
        GameSettings::ResetToDefaults();
        SceneController::ResetSceneNamesForTests();
    }

    // A later launch: home, its tap, the mode select screen.
    ModeSelectController* Enter(const std::function<void()>& beforeTap = {}) {
        // Set before the start, so the boot already finds a player who has played once and the
        // home tap leads to mode select.
        PlayerProgressStore::SetGamePlayCount(1);
        if (!StartAtHome()) return nullptr;
        // Runs with the home screen up and mode select not yet loaded, the moment to plant a game
        // mode or preference that the screen reads when it starts.
        if (beforeTap) beforeTap();
        Click("TapToPlay");
        RunFor(1.0);
        // A wrong scene gives null, as a failed boot does, so the ASSERT_NE after each Enter()
        // ends the test before the pointer is used.
        if (SceneManager::GetActiveScene().name != "ModeSelect4") return nullptr;
        CloseLoginBonus();
        // The pointer belongs to the loaded scene's controller. A test that loads "ModeSelect4"
        // again has to fetch ins anew.
        return ModeSelectController::ins.get();
    }
    // Goes through the controller's own list rather than searching the scene, so a closed panel is
    // found too. Empty references are skipped, and a name not in the list gives null.
    static engine::GameObject* Panel(ModeSelectController* screen, const std::string& name) {
        for (auto& ref : screen->subScenes)
            if (ref && ref->name() == name) return ref.get();
        return nullptr;
    }
    std::vector<std::string> Events() const { return testsupport::DesignEvents(dataDir()); }
    // Matches the whole id and tells only that the event is there, not how often it was sent or by
    // which click. A check that a step sent nothing therefore needs an id that no earlier step
    // sends.
    bool HasEvent(const std::string& id) const {
        const auto events = Events();
        return std::find(events.begin(), events.end(), id) != events.end();
    }
    // Compares the whole text, so a toast with extra words does not count. A missing holder means
    // that no toast is showing. The false argument leaves inactive texts out, so a toast that is
    // already hidden does not match.
    static bool ToastShows(const std::string& text) {
        engine::GameObject* holder = ToastManager::Instance()->holder();
        if (!holder) return false;
        for (engine::Text* t : holder->GetComponentsInChildren<engine::Text>(false))
            if (t->text == text) return true;
        return false;
    }
    // A missing loading object or background counts as no overlay. Only the background's own
    // active flag is read, not that of its parents.
    static bool OverlayShown() {
        SceneLoading* loading = SceneLoading::Current();
        return loading && loading->bg && loading->bg->activeSelf();
    }
};

TEST_F(ModeSelectScreenTest, ALaterLaunchOpensTheScreenWithEveryModeItsGatesThePickerAndNoSubScreen) {
    // Free play is set beforehand so that finding story mode afterwards proves the screen changed
    // it, and not that it was the value all along.
    ModeSelectController* screen = Enter([] { LevelController::ins->gameMode = GameMode::FreePlay; });
    ASSERT_NE(screen, nullptr);
    // No sub-screen remembered: story mode, and every panel closed.
    EXPECT_EQ(screen->currentSubScene, "");
    EXPECT_EQ(LevelController::ins->gameMode, GameMode::StoryMode);
    // The start makes the forced-update check, which sends nothing by itself.
    engine::GameObject* check = engine::GameObject::Find("FrcUpdt");
    ASSERT_NE(check, nullptr);
    EXPECT_NE(check->GetComponent<FrcUpdt>(), nullptr);
    // The ball-hopping list is a scene of its own ("LevelSelectTarnwick"), not a panel here.
    ASSERT_EQ(screen->subScenes.size(), 7u);
    // Seven entries and seven different names found among them leave no room for an unexpected or
    // doubled panel.
    for (const char* name : {"StoryMode", "StoryModeNoteUp", "FreePlay", "FreePlayLandscape", "TwoBrakkan",
                             "CharacterTest", "Challenge"}) {
        engine::GameObject* panel = Panel(screen, name);
        ASSERT_NE(panel, nullptr) << name;
        EXPECT_FALSE(panel->activeSelf()) << name;
    }

    // One row for each mode button. The two flags stand for separate components: ModeLocker ties
    // the mode to story progress, ObjectEnableController is the feature switch.
    // "FreePlayLandscapeButton" has a switch without a locker, so neither flag can be worked out
    // from the other.
    struct Gate {
        const char* button;
        bool locker;
        bool featureSwitch;
    };
    const Gate gates[] = {
        {"StoryModeButton", false, false},      {"StoryModeNoteUpButton", true, true},
        {"FreePlayButton", false, false},       {"FreePlayLandscapeButton", false, true},
        {"TwoBrakkanButton", true, true},       {"ChallengeButton", true, true},
        {"CharacterTestButton", true, true},    {"CharacterTestV2Button", false, true},
        {"ShottingButton", true, true},         {"TarnwickButton", true, true},
        {"FoodButton", false, true},
    };
    for (const Gate& g : gates) {
        engine::Button* button = FindButton(g.button);
        ASSERT_NE(button, nullptr) << g.button;
        EXPECT_TRUE(button->gameObject()->activeInHierarchy()) << g.button;
        // Tests only that the component is there, not whether it locks. The colours and badges
        // checked after the loop show the locked state.
        EXPECT_EQ(button->GetComponent<ModeLocker>() != nullptr, g.locker) << g.button;
        EXPECT_EQ(button->GetComponent<ObjectEnableController>() != nullptr, g.featureSwitch) << g.button;
    }
    // With the defaults (week 0 only) the five lockers of week 0 are locked, the character
    // test's (-1) is not.
    EXPECT_EQ(FindButton("TwoBrakkanButton")->colors.normalColor, ModeLocker::kLockedColor);
    // A lock shows in two ways, the button's colour and its "Lock" child, and both must agree.
    EXPECT_TRUE(FindButton("TwoBrakkanButton")->transform()->Find("Lock")->gameObject()->activeSelf());
    EXPECT_EQ(FindButton("CharacterTestButton")->colors.normalColor, engine::Color::white());
    // An open mode keeps its "Lock" child and only has it inactive, so the lookup works for either
    // state.
    EXPECT_FALSE(FindButton("CharacterTestButton")->transform()->Find("Lock")->gameObject()->activeSelf());

    // The picker shows the level state's difficulty alone.
    SelectMode* picker = screen->selectMode.get();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->currentDifficultMode, LevelController::ins->gameDifficultMode);
    // The enum value is the index into the list. If the mode casts to 1, object 1 must be active
    // and 0, 2 and 3 inactive.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(picker->listDifficultMode[i]->activeSelf(), i == static_cast<int>(picker->currentDifficultMode));
}

TEST_F(ModeSelectScreenTest, ALockedModeShowsItsWarningAndNeverOpensAnUnlockedOneOpens) {
    // Set before the screen loads, because the locker decides then. The setting names the week to
    // clear: week 0 lockers stay locked while only week 0 is open, so with 1 here the mode opens
    // below once week 2 is unlocked.
    GameSettings::CHALLENGE_MODE_UNLOCK_WEEK = 1;
    ModeSelectController* screen = Enter();
    ASSERT_NE(screen, nullptr);
    Click("ChallengeButton");
    EXPECT_EQ(screen->currentSubScene, "");
    EXPECT_NE(LevelController::ins->gameMode, GameMode::Challenge);
    EXPECT_FALSE(HasEvent("INavigationMenu:click:Challenge"));
    // Hidden objects are included in the search, so a warning that exists but was not shown fails
    // the visibility check below instead of looking like a missing one.
    auto* warning = engine::FindObjectOfType<SomethingWentWrong>(true);
    ASSERT_NE(warning, nullptr);
    EXPECT_TRUE(warning->gameObject()->activeInHierarchy());
    EXPECT_EQ(warning->txtContent->text,
              "Clear Nova Lines in STORY MODE to unlock.\n----------------\n<color=#1AA200>Hard mode with multi target, "
              "dare you to play.</color>");
    warning->Hide();

    // The next visit, with week 2 unlocked, decides again: open.
    LevelController::ins->UnlockWeek(2, GameMode::StoryMode);
    SceneManager::LoadScene("ModeSelect4");
    Frames(2);
    // The reload made a new controller, so the earlier pointer must not be used from here on.
    screen = ModeSelectController::ins.get();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(FindButton("ChallengeButton")->colors.normalColor, engine::Color::white());
    Click("ChallengeButton");
    EXPECT_EQ(screen->currentSubScene, "Challenge");
    EXPECT_TRUE(Panel(screen, "Challenge")->activeSelf());
    EXPECT_EQ(LevelController::ins->gameMode, GameMode::Challenge);
    EXPECT_TRUE(HasEvent("INavigationMenu:click:Challenge"));
}

// The same button is followed through both layouts on one controller, which is not reloaded
// between them, so the layout is chosen at the click and not when the screen starts.
TEST_F(ModeSelectScreenTest, FreePlayOpensItsSubScreenInTheSingleSceneLayoutAndItsSceneInTheSplitOne) {
    ModeSelectController* screen = Enter();
    ASSERT_NE(screen, nullptr);
    // This moves only the picker. The checks after the click show that the choice has reached the
    // level state by the time free play opens.
    screen->selectMode->NextMode();  // normal -> hard
    ASSERT_EQ(screen->selectMode->currentDifficultMode, Difficulty::hard);
    Click("FreePlayButton");
    // Opening a panel is no scene change, so the screen must not stay busy and block the other
    // buttons.
    EXPECT_FALSE(screen->isBusy);
    EXPECT_EQ(screen->currentSubScene, "FreePlay");
    EXPECT_TRUE(Panel(screen, "FreePlay")->activeSelf());
    EXPECT_TRUE(screen->freePlayController->activeInHierarchy());
    EXPECT_EQ(LevelController::ins->gameMode, GameMode::FreePlay);
    EXPECT_EQ(LevelController::ins->gameDifficultMode, Difficulty::hard);
    EXPECT_TRUE(HasEvent("INavigationMenu:click:FreePlay"));
    // Back: the mode buttons again, and nothing remembered; another mode opens at once.
    Click("BackButton");
    EXPECT_EQ(screen->currentSubScene, "");
    EXPECT_EQ(engine::PlayerPrefs::GetString("ModeSelect4subScene", "x"), "");
    Click("StoryModeButton");
    EXPECT_EQ(screen->currentSubScene, "StoryMode");
    EXPECT_TRUE(screen->weekSelect->activeInHierarchy());

    // The split layout: the free-play list is a scene of its own.
    GameSettings::MODE_SELECT_VERSION = 0;
    // The scene names follow the layout version, so they have to be reset after it changes. The
    // next line makes sure that the split layout's name is in force before the click relies on it.
    SceneController::ResetSceneNamesForTests();
    ASSERT_EQ(SceneController::SCENE_LEVEL_SELECT(), "LevelSelect2");
    int listLoads = 0;
    SceneManager::RegisterScene("LevelSelect2", [&listLoads](const engine::Scene&) { ++listLoads; });
    // The story panel is still open from the step before, so it is closed to start again from the
    // mode buttons.
    screen->CloseSubScreen();
    screen->selectMode->PreviousMode();  // hard -> normal
    screen->OnClickFreePlay();
    EXPECT_TRUE(screen->isBusy);
    EXPECT_EQ(LevelController::ins->gameDifficultMode, Difficulty::normal);
    // Busy: a second mode button does nothing.
    screen->OnClickFreePlayTwoBrakkan();
    // The second handler would have set another game mode. Free play still being set, and a single
    // load below, show that it returned early.
    EXPECT_EQ(LevelController::ins->gameMode, GameMode::FreePlay);
    RunFor(2.0);
    EXPECT_EQ(listLoads, 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "LevelSelect2");
}

TEST_F(ModeSelectScreenTest, AModeWhoseSceneThisBuildLacksLeavesTheScreenUsableAndHomeGoesHome) {
    ModeSelectController* screen = Enter();
    ASSERT_NE(screen, nullptr);
    // A build without the vocal-only character test's song list: the change is called off, the
    // overlay goes, and the buttons work again.
    SceneManager::UnregisterScene(SceneController::SCENE_LEVEL_SELECT_CHARACTER_TEST_V2());
    Click("CharacterTestV2Button");
    // The mode and the event are set before the scene change is tried, and neither is taken back
    // when the change fails.
    EXPECT_EQ(LevelController::ins->gameMode, GameMode::CharacterTestV2);
    EXPECT_TRUE(HasEvent("INavigationMenu:click:Character test V2"));
    EXPECT_FALSE(screen->isBusy);
    RunFor(1.0);
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(SceneManager::GetActiveScene().name, "ModeSelect4");
    // Opening a panel is the proof that the failed change left nothing blocking the screen.
    Click("FreePlayButton");
    EXPECT_EQ(screen->currentSubScene, "FreePlay");

    // The event id is built from the scene name passed in and is sent even though no such scene
    // exists. The home button must still work afterwards.
    screen->OnClickEvent("NoSuchEventScene");
    EXPECT_TRUE(HasEvent("INavigationMenu:click:OnClickEvent_NoSuchEventScene"));
    Click("HomeButton");
    RunFor(1.0);
    EXPECT_EQ(SceneManager::GetActiveScene().name, SceneController::SCENE_HOME());
}

TEST_F(ModeSelectScreenTest, ARememberedSearchOpensFreePlaySearchingAndIsForgotten) {
    ModeSelectController* screen =
        Enter([] { engine::PlayerPrefs::SetString("ModeSelect4subScene", "search_Foo"); });
    ASSERT_NE(screen, nullptr);
    // The stored value carries two things: the "search_" prefix selects the free-play panel, and
    // the rest, "Foo", becomes the search text.
    EXPECT_EQ(screen->lastSearch, "Foo");
    EXPECT_TRUE(Panel(screen, "FreePlay")->activeSelf());
    EXPECT_TRUE(screen->freePlayController->activeInHierarchy());
    EXPECT_EQ(engine::PlayerPrefs::GetString("ModeSelect4subScene", "x"), "");
    // A remembered sub-screen was open at start: the mode is left as it was.
    EXPECT_NE(screen->currentSubScene, "");

    // The next visit opens no sub-screen.
    SceneManager::LoadScene("ModeSelect4");
    Frames(2);
    screen = ModeSelectController::ins.get();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->currentSubScene, "");
    EXPECT_FALSE(Panel(screen, "FreePlay")->activeSelf());
}

// The locked week is tried first and the open one second on the same screen, so the refusal must
// also leave the play button working.
TEST_F(ModeSelectScreenTest, StoryPlaysAnUnlockedWeeksFirstSongAndIgnoresALockedWeek) {
    ModeSelectController* screen = Enter();
    ASSERT_NE(screen, nullptr);
    Click("StoryModeButton");
    LevelController* level = LevelController::ins;
    // Selects the week directly, without the panel's arrows. The assertion after it makes sure
    // that the week really is locked, since otherwise the refusal below would prove nothing.
    level->currentWeek = 2;
    ASSERT_FALSE(level->IsWeekUnlocked(GameMode::StoryMode, 2));
    Click("PlayWeekButton");
    EXPECT_FALSE(screen->isBusy);
    RunFor(1.0);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "ModeSelect4");
    // "echo" is the first song of week 2, so this is the event that would have been sent if the
    // locked week had been played.
    EXPECT_FALSE(HasEvent("StoryMode:PlaySong:echo"));

    level->currentWeek = 0;
    ASSERT_TRUE(level->IsWeekUnlocked(GameMode::StoryMode, 0));
    Click("PlayWeekButton");
    EXPECT_TRUE(screen->isBusy);
    EXPECT_TRUE(HasEvent("StoryMode:PlaySong:tutorial"));
    RunFor(2.0);
    EXPECT_EQ(SceneManager::GetActiveScene().name, SceneController::SCENE_GAME());
    EXPECT_EQ(level->gameMode, GameMode::StoryMode);
    ASSERT_TRUE(level->GetCurrentSong());
    EXPECT_EQ(level->GetCurrentSong()->id, "tutorial");
}

TEST_F(ModeSelectScreenTest, TryWeekRunsTheUnlockFlowWithItsEventsAndEachAdEnding) {
    // The flow below holds only with this switch on. The next test covers the other value, so a
    // changed default stops this one here with a clear reason.
    ASSERT_EQ(GameSettings::UNLOCK_WEEK_ENABLE, 1);
    ModeSelectController* screen = Enter();
    ASSERT_NE(screen, nullptr);
    AdsManager* ads = AdsManager::ins.get();
    ASSERT_NE(ads, nullptr);
    LevelController* level = LevelController::ins;

    // No rewarded ad: the failure toast; the screen is free again with the overlay gone.
    Click("StoryModeButton");
    // The third week, locked, by the panel's next arrow: its try and unlock buttons show.
    Click("NextWeekButton");
    Click("NextWeekButton");
    // Two clicks on the arrow lead from week 0 to week 2. The week number is part of the event ids
    // checked later.
    ASSERT_EQ(level->currentWeek, 2);
    Click("TryWeekButton");
    RunFor(1.0);
    EXPECT_TRUE(ToastShows("No ads or network is not available, please try again later"));
    EXPECT_FALSE(screen->isBusy);
    // Two flags guard the screen, isBusy and isChangingScene. Both must be cleared on every ending
    // without a reward, or the buttons would stay dead.
    EXPECT_FALSE(screen->isChangingScene);
    EXPECT_FALSE(OverlayShown());
    EXPECT_FALSE(level->IsWeekUnlocked(GameMode::StoryMode, 2));
    // Sent for the click itself, so it is there although no ad could be shown.
    EXPECT_TRUE(HasEvent("INavigationMenu:click:Try week"));

    // A skipped ad: the skip toast, nothing unlocked, the screen free again.
    testsupport::ReadyAds(ads, {engine::ads::AdKind::Rewarded});
    Click("TryWeekButton");
    RunFor(1.0);
    ASSERT_TRUE(ads->isShowingRewardAds);
    // Closing without EarnReward first is what makes this ad count as skipped.
    testsupport::CloseShownAd();
    RunFor(1.0);
    EXPECT_TRUE(ToastShows("This ad is skipped"));
    EXPECT_FALSE(screen->isBusy);
    EXPECT_FALSE(screen->isChangingScene);
    EXPECT_FALSE(OverlayShown());
    EXPECT_FALSE(level->IsWeekUnlocked(GameMode::StoryMode, 2));
    EXPECT_FALSE(HasEvent("WeekSelect:UnlockWeek:2"));

    // Rewarded: the week is unlocked for good and its game scene loads.
    testsupport::ReadyAds(ads, {engine::ads::AdKind::Rewarded});
    Click("TryWeekButton");
    RunFor(1.0);
    ASSERT_TRUE(ads->isShowingRewardAds);
    // The reward has to be earned before the ad is closed. In the other order the close would end
    // the flow as a skip.
    engine::ads::AdsSdk::EarnReward();
    testsupport::CloseShownAd();
    RunFor(1.0);
    EXPECT_TRUE(HasEvent("WeekSelect:UnlockWeek:2"));
    // With the switch on, the reward unlocks the week, so the event for a single try must be
    // absent. This tells the two branches apart.
    EXPECT_FALSE(HasEvent("WeekSelect:TryWeek:2"));
    EXPECT_TRUE(level->IsWeekUnlocked(GameMode::StoryMode, 2));
    EXPECT_EQ(SceneManager::GetActiveScene().name, SceneController::SCENE_GAME());
    EXPECT_EQ(level->GetCurrentSong()->id, "echo");
}

TEST_F(ModeSelectScreenTest, WithoutTheUnlockSwitchTryWeekPlaysTheWeekOnceAfterTheAd) {
    // Set before the screen is entered, so the whole visit runs with the switch off.
    GameSettings::UNLOCK_WEEK_ENABLE = 0;
    ModeSelectController* screen = Enter();
    ASSERT_NE(screen, nullptr);
    AdsManager* ads = AdsManager::ins.get();
    ASSERT_NE(ads, nullptr);
    LevelController* level = LevelController::ins;
    Click("StoryModeButton");
    // The third week, locked, by the panel's next arrow: its try and unlock buttons show.
    Click("NextWeekButton");
    Click("NextWeekButton");
    ASSERT_EQ(level->currentWeek, 2);
    testsupport::ReadyAds(ads, {engine::ads::AdKind::Rewarded});
    Click("TryWeekButton");
    RunFor(1.0);
    ASSERT_TRUE(ads->isShowingRewardAds);
    // The week is marked as a try while the ad is still showing, before any reward is earned.
    EXPECT_TRUE(level->IsTryWeek());
    engine::ads::AdsSdk::EarnReward();
    testsupport::CloseShownAd();
    RunFor(1.0);
    EXPECT_TRUE(HasEvent("WeekSelect:TryWeek:2"));
    EXPECT_TRUE(HasEvent("INavigationMenu:click:Try week"));
    // The week stays locked, yet its game scene loads below: the try lets it be played without
    // changing the saved progress.
    EXPECT_FALSE(level->IsWeekUnlocked(GameMode::StoryMode, 2));
    EXPECT_EQ(SceneManager::GetActiveScene().name, SceneController::SCENE_GAME());
    EXPECT_EQ(level->GetCurrentSong()->id, "echo");
}

TEST_F(ModeSelectScreenTest, RisingNoteStoryNamesItsWeekEventsSo) {
    ModeSelectController* screen = Enter();
    ASSERT_NE(screen, nullptr);
    LevelController* level = LevelController::ins;
    // The handlers are called directly, without buttons or ads, as this test is about the event
    // names and what each reward callback unlocks.
    screen->OnClickStoryModeNoteUp();
    EXPECT_EQ(level->gameMode, GameMode::StoryModeNoteUp);
    EXPECT_TRUE(HasEvent("INavigationMenu:click:NoteUp"));
    level->currentWeek = 1;
    // Trying a week plays it once: nothing is unlocked.
    screen->OnTryWeekAdRewarded();
    EXPECT_TRUE(HasEvent("WeekSelect:NoteUpTryWeek:1"));
    EXPECT_FALSE(level->IsWeekUnlocked(GameMode::StoryModeNoteUp, 1));
    // No frames run between the two callbacks, so the week is still locked at this point and the
    // unlock checked below comes from this call alone.
    screen->OnUnlockWeekAdRewarded();
    EXPECT_TRUE(HasEvent("WeekSelect:NoteUpUnlockWeek:1"));
    EXPECT_TRUE(level->IsWeekUnlocked(GameMode::StoryModeNoteUp, 1));
    EXPECT_TRUE(screen->isBusy);
}

TEST_F(ModeSelectScreenTest, PlayersReachTheModesByTouchAndByKeysAndEscapeAsksToQuit) {
    ModeSelectController* screen = Enter();
    ASSERT_NE(screen, nullptr);
    Frames(1);  // the keys are bound after the first frame
    // Gives the centre of a button in screen coordinates. A rectangle at x 100 with width 200
    // gives 200. The y axis points up, which matters for the mouse click below.
    auto middle = [](const char* name) {
        const engine::Rect r = engine::UILayout::ScreenRect(FindButton(name)->GetComponent<engine::RectTransform>());
        return engine::Vector2{r.x + r.width / 2, r.y + r.height / 2};
    };
    // The press and the release fall in different frames, so the game sees the key held for one
    // frame and then let go.
    auto press = [this](const char* key) {
        engine::Input::KeyEvent(key, true, engine::Time::realtimeSinceStartupAsDouble());
        Frames(1);
        engine::Input::KeyEvent(key, false, engine::Time::realtimeSinceStartupAsDouble());
        Frames(2);
    };
    // A tap on the free-play button, back by key.
    double now = engine::Time::realtimeSinceStartupAsDouble();
    // The touch begins 0.01 s and ends 0.05 s after now, a 40 ms contact, short enough to be a
    // tap.
    engine::Input::InjectTap(0, middle("FreePlayButton"), now + 0.01, now + 0.05);
    Frames(4);
    EXPECT_EQ(screen->currentSubScene, "FreePlay");
    press("backspace");
    EXPECT_EQ(screen->currentSubScene, "");
    // The picker by its keys.
    const Difficulty before = screen->selectMode->currentDifficultMode;
    press("right");
    // The picker wraps round: from 3 the next mode is (3 + 1) % 4 = 0. The left key then has to
    // undo the step, also across the wrap.
    EXPECT_EQ(static_cast<int>(screen->selectMode->currentDifficultMode), (static_cast<int>(before) + 1) % 4);
    press("left");
    EXPECT_EQ(screen->selectMode->currentDifficultMode, before);
    // A mouse click, as the window reads it.
    {
        engine::SdlInput sdl;
        const engine::Vector2 at = middle("StoryModeButton");
        SDL_Event e;
        // SDL_Event is a union, so it is cleared as a whole and the fields not set below are zero.
        std::memset(&e, 0, sizeof e);
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
        e.button.x = static_cast<int>(at.x);
        // SDL counts y from the top of the window and the layout from the bottom, so it is
        // flipped: in a window 960 high, 700 becomes 260.
        e.button.y = 960 - static_cast<int>(at.y);
        // Read again because frames have run since the tap, and the old time would put the click
        // in the past.
        now = engine::Time::realtimeSinceStartupAsDouble();
        sdl.HandleAt(e, 540, 960, now + 0.01);
        // The same event is reused for the release, so button and position match the press and the
        // two make a click.
        e.type = SDL_MOUSEBUTTONUP;
        e.button.state = SDL_RELEASED;
        sdl.HandleAt(e, 540, 960, now + 0.05);
        Frames(4);
    }
    EXPECT_EQ(screen->currentSubScene, "StoryMode");
    // Returns to the mode buttons first, so that the next key chooses a mode.
    press("backspace");
    // A mode by its key.
    press("3");
    EXPECT_EQ(screen->currentSubScene, "FreePlay");

    // Escape first closes the open sub-screen, then, over the mode buttons, asks to quit.
    auto* exit = engine::FindObjectOfType<ExitGamePopup>();
    ASSERT_NE(exit, nullptr);
    engine::Input::InjectKeyDown("escape");
    Frames(1);
    EXPECT_EQ(screen->currentSubScene, "");
    // One press does one thing: the Escape that closed the panel must not also open the quit
    // popup.
    EXPECT_FALSE(exit->gShow->activeSelf());
    // A frame without the key separates the two presses, so the second counts as a new one.
    Frames(1);
    engine::Input::InjectKeyDown("escape");
    Frames(1);
    EXPECT_TRUE(exit->gShow->activeSelf());
}

// Draws the screen in a window and counts pixels in the buttons' rectangles, to show that the
// colours held by the components reach the picture.
class ModeSelectScreenShotTest : public testsupport::WindowShotTest {
protected:
    void SetUp() override {
        WindowShotTest::SetUp();
        // The base set-up provides this camera. It is removed so that the game scenes are drawn by
        // their own.
        engine::Object::Destroy(camera->gameObject());
        app::RegisterAll();
    }
    void TearDown() override {
        WindowShotTest::TearDown();
        GameSettings::ResetToDefaults();
    }
};

TEST_F(ModeSelectScreenShotTest, ALockedModeIsDrawnGreyAndAnOpenOneInItsOwnColour) {
    // Set before mode select loads, so that the two-player button is built locked.
    GameSettings::TWO_PLAYER_MODE_UNLOCK_WEEK = 2;
    PlayerProgressStore::SetGamePlayCount(1);
    SceneManager::LoadScene(app::StartSceneName());
    HomeController* home = nullptr;
    // Waits for the boot for at most 600 frames. The controller is looked up after every frame
    // because it may not exist at first, and the cap turns a stuck boot into a failed assertion
    // instead of an endless loop.
    for (int i = 0; i < 600 && !(home && home->isBootFinished); ++i) {
        Frames(1);
        home = engine::FindObjectOfType<HomeController>();
    }
    ASSERT_TRUE(home && home->isBootFinished);
    home->EnterGame();
    RunFor(1.0);
    ASSERT_EQ(SceneManager::GetActiveScene().name, "ModeSelect4");
    // The login bonus calendar opened by itself: closed by its button.
    if (engine::GameObject* close = engine::GameObject::Find("LoginBonusCloseButton")) {
        close->GetComponent<engine::Button>()->Click();
        Frames(1);
    }

    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(testsupport::ShootWindow(dataDir() + "/mode-select.png", 6, picture));
    auto rectOf = [](const char* name) {
        // A missing button is reported with EXPECT, as ASSERT cannot be used in a lambda that
        // returns a value. The empty rectangle then makes the "more than half" checks fail too.
        engine::GameObject* go = engine::GameObject::Find(name);
        EXPECT_NE(go, nullptr) << name;
        return go ? RectOf(go) : engine::Rect{};
    };
    const engine::Rect battle = rectOf("TwoBrakkanButton");
    const engine::Rect freePlay = rectOf("FreePlayButton");
    const engine::Color32 grey{128, 128, 128, 255}, white{255, 255, 255, 255};
    // Over half of the button must be grey, which leaves room for label and badge. At 200 by 100
    // pixels that means more than 10000 grey ones and, below, fewer than 1000 white.
    EXPECT_GT(Count(picture, battle, grey, 3), Area(battle) / 2);
    // Only the lock badge's letters are white.
    EXPECT_LT(Count(picture, battle, white, 3), Area(battle) / 20);
    EXPECT_GT(Count(picture, freePlay, white, 3), Area(freePlay) / 2);
    // No grey at all is allowed here, so a partly greyed open button fails as well.
    EXPECT_EQ(Count(picture, freePlay, grey, 3), 0);
    // Both keep their dark labels.
    auto dark = [](engine::Color32 p) { return p.r < 70 && p.g < 70 && p.b < 80; };
    // The dark test takes (60, 60, 75) but not the grey of 128, so only the label can be counted
    // and not the locked button's face.
    EXPECT_GT(Count(picture, battle, dark), 20);
    EXPECT_GT(Count(picture, freePlay, dark), 20);
}

}  // namespace
