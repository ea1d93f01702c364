// Mode lockers: the lock decision against the highest story week unlocked (locked while the
// required week is at or above it), the cap at the last week, the week names, what a locked
// button keeps (its colours but the normal one) and loses (every click handler), the warning
// texts, and a week without songs whose number has no ordinal.
#include "progression/ModeLocker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UI.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "frame/ui/SomethingWentWrong.h"
#include "services/BannerAds.h"
#include "songs/LevelController.h"
#include "songs/Song.h"
#include "songs/SongData.h"
#include "support/EngineFixture.h"

using engine::GameObject;

namespace {

// A component whose operation a scene-set click handler names.
class ClickTarget : public engine::Component {
public:
    // Counts calls that arrive through the handler set by name; the run-time listener has its own
    // counter in LockedButton.
    int clicks = 0;
    void Hit() { ++clicks; }
};

class ModeLockerTest : public testsupport::EngineTest {
protected:
    SomethingWentWrong* warning = nullptr;
    engine::Text* warningText = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        // AddPersistent receives only the text "Hit", so the name has to be registered with its
        // method before a click can reach it.
        engine::Messages::Register<ClickTarget>("Hit", &ClickTarget::Hit);
        GameObject* popup = GameObject::Create("Warning");
        warning = popup->AddComponent<SomethingWentWrong>();
        warningText = GameObject::Create("Text")->AddComponent<engine::Text>();
        warning->txtContent = warningText;
        // The popup starts hidden, so finding it active after a click proves that the warning was
        // shown.
        popup->SetActive(false);
    }
    // The settings and the log switch are static and the tests write to them, so they are put back
    // here to keep one test's weeks from deciding the locks of the next.
    void TearDown() override {
        EngineTest::TearDown();
        GameSettings::ResetToDefaults();
        GameLog::SetEnabled(false);
    }

    // A level state over songs of the given weeks; each week's first song is sung by
    // "Singer <week>".
    static LevelController* Level(const std::vector<int>& weeks) {
        auto data = std::make_shared<SongData>();
        int n = 0;
        for (int week : weeks) {
            auto song = std::make_shared<Song>();
            // The running number keeps ids unique even when a week occurs twice. The singer
            // carries the week number, so a warning text shows which week was looked up.
            song->id = "s" + std::to_string(n++);
            song->week = week;
            song->weekId = "w" + std::to_string(week);
            song->singer = "Singer " + std::to_string(week);
            data->listSong.push_back(song);
        }
        GameObject* go = GameObject::Create("LevelController");
        // The object stays inactive until songData is set, so the controller finds its catalogue
        // in place when it is activated. The lockers are never handed this controller; they find
        // it themselves, so a test calls Level before MakeButton.
        go->SetActive(false);
        auto* level = go->AddComponent<LevelController>();
        level->songData = data;
        go->SetActive(true);
        return level;
    }

    // A mode button with a locker, a lock icon, the scene's handler and a run-time one.
    struct LockedButton {
        engine::Button* button;
        ModeLocker* locker;
        GameObject* icon;
        ClickTarget* target;
        // Points into a counter owned by the fixture's runtime_ list, so it stays readable for the
        // whole test.
        int* runtimeClicks;
    };
    template <class Locker>
    LockedButton MakeButton() {
        GameObject* go = GameObject::Create("ModeButton");
        // The button is activated only after its colours, handlers, icon and warning are set,
        // because the locker decides at its start and changes what it finds then.
        go->SetActive(false);
        auto* button = go->AddComponent<engine::Button>();
        // Every state gets its own colour, and the multiplier and fade get values of their own, so
        // a locker that reset the whole block or mixed up two states would be noticed.
        button->colors.highlightedColor = {0.1f, 0.2f, 0.3f, 1};
        button->colors.pressedColor = {0.4f, 0.5f, 0.6f, 1};
        button->colors.selectedColor = {0.7f, 0.8f, 0.9f, 1};
        button->colors.disabledColor = {0.2f, 0.2f, 0.2f, 0.5f};
        button->colors.normalColor = {0.9f, 0.8f, 0.7f, 1};
        button->colors.colorMultiplier = 2;
        button->colors.fadeDuration = 0.3f;
        auto* target = GameObject::Create("Target")->AddComponent<ClickTarget>();
        button->onClick.AddPersistent(target, "Hit");
        // The listener and runtime_ share the counter. A locked button drops the listener and with
        // it that share, so without the second owner runtimeClicks would point to freed memory.
        auto clicks = std::make_shared<int>(0);
        runtime_.push_back(clicks);
        button->onClick.AddListener([clicks] { ++*clicks; });
        GameObject* icon = GameObject::Create("Lock");
        icon->SetActive(false);
        auto* locker = go->AddComponent<Locker>();
        locker->lockIcon = icon;
        locker->modeWarning = warning;
        go->SetActive(true);
        // One frame lets the locker start and decide. A week unlocked afterwards is tested with a
        // newly made button.
        Frames(1);
        return {button, locker, icon, target, clicks.get()};
    }

    std::vector<std::shared_ptr<int>> runtime_;
};

TEST_F(ModeLockerTest, LockedWhileTheRequiredWeekIsAtOrAboveTheHighestUnlocked) {
    LevelController* level = Level({0, 1, 2, 3, 4});
    level->UnlockWeek(2, GameMode::StoryMode);
    ASSERT_EQ(level->GetMaxWeekUnlocked(GameMode::StoryMode), 2);
    struct Case {
        int setting;
        bool locked;
    };
    // The highest unlocked week is 2, and a mode is locked while required >= highest: 2 >= 2 and 3
    // >= 2 are locked, 1 >= 2 and -1 >= 2 are not.
    for (const Case& c : {Case{2, true}, Case{3, true}, Case{1, false}, Case{-1, false}}) {
        GameSettings::TWO_PLAYER_MODE_UNLOCK_WEEK = c.setting;
        auto made = MakeButton<TwoBrakkanModeLocker>();
        EXPECT_EQ(made.locker->IsLocked(), c.locked) << c.setting;
        EXPECT_EQ(made.icon->activeSelf(), c.locked) << c.setting;
    }
    // With week 3 unlocked the same setting of 2 gives 2 >= 3, which is false. A mode set to week
    // 2 thus opens when the week after it is unlocked, which fits the warning's demand to clear
    // week 2.
    level->UnlockWeek(3, GameMode::StoryMode);
    GameSettings::TWO_PLAYER_MODE_UNLOCK_WEEK = 2;
    EXPECT_FALSE(MakeButton<TwoBrakkanModeLocker>().locker->IsLocked());
}

TEST_F(ModeLockerTest, ASettingBeyondTheLastWeekMeansTheLastWeek) {
    LevelController* level = Level({0, 1, 2, 3});
    ASSERT_EQ(level->GetMaxWeek(), 3);
    GameSettings::CHALLENGE_MODE_UNLOCK_WEEK = 99;
    GameSettings::NOTE_UP_MODE_UNLOCK_WEEK = 99;
    GameSettings::SHOOTING_MODE_UNLOCK_WEEK = 99;
    GameSettings::TARNWICK_MODE_UNLOCK_WEEK = 99;
    GameSettings::TWO_PLAYER_MODE_UNLOCK_WEEK = 99;
    GameSettings::CHARACTER_TEST_MODE_UNLOCK_WEEK = 99;
    // The settings of 99 are cut to the last week, 3, and 3 >= 2 keeps all six modes locked.
    // Without the cap, RequiredWeek would return 99, a week that does not exist and could not be
    // named in the warning.
    level->UnlockWeek(2, GameMode::StoryMode);
    const std::vector<ModeLocker*> lockers = {
        MakeButton<ChallengeModeLocker>().locker,  MakeButton<CharacterTestModeLocker>().locker,
        MakeButton<NodeUpModeLocker>().locker,     MakeButton<ShottingGameModeLocker>().locker,
        MakeButton<TarnwickModeLocker>().locker,   MakeButton<TwoBrakkanModeLocker>().locker,
    };
    for (ModeLocker* locker : lockers) {
        EXPECT_EQ(locker->RequiredWeek(), 3);
        EXPECT_TRUE(locker->IsLocked());
    }
    // At or above counts: with the last week itself unlocked the capped week is still locked,
    // and a visit after the week below it was cleared decides the same.
    level->UnlockWeek(3, GameMode::StoryMode);
    // The highest unlocked week is now 3 and the capped requirement is 3 as well, so 3 >= 3 still
    // locks. With the setting at 2 below, 2 >= 3 is false and the mode opens.
    EXPECT_TRUE(MakeButton<ChallengeModeLocker>().locker->IsLocked());
    GameSettings::CHALLENGE_MODE_UNLOCK_WEEK = 2;
    EXPECT_FALSE(MakeButton<ChallengeModeLocker>().locker->IsLocked());
}

TEST_F(ModeLockerTest, ALockedButtonTurnsGreyLosesEveryHandlerAndShowsItsWarning) {
    Level({0, 1, 2});
    GameSettings::CHALLENGE_MODE_UNLOCK_WEEK = 2;
    auto made = MakeButton<ChallengeModeLocker>();
    ASSERT_TRUE(made.locker->IsLocked());
    const engine::ColorBlock& c = made.button->colors;
    // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // commas inside the colour would otherwise split it into several macro arguments.
    EXPECT_EQ(c.normalColor, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(c.highlightedColor, (engine::Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(c.pressedColor, (engine::Color{0.4f, 0.5f, 0.6f, 1}));
    EXPECT_EQ(c.selectedColor, (engine::Color{0.7f, 0.8f, 0.9f, 1}));
    EXPECT_EQ(c.disabledColor, (engine::Color{0.2f, 0.2f, 0.2f, 0.5f}));
    EXPECT_EQ(c.colorMultiplier, 2);
    EXPECT_EQ(c.fadeDuration, 0.3f);
    // The one listener left is the locker's own, which shows the warning. The scene's handler and
    // the run-time one are both gone, as the click below confirms: both counters stay at 0 and the
    // popup opens.
    EXPECT_EQ(made.button->onClick.GetPersistentEventCount(), 0);
    EXPECT_EQ(made.button->onClick.listenerCount(), 1);

    made.button->Click();
    EXPECT_EQ(made.target->clicks, 0);
    EXPECT_EQ(*made.runtimeClicks, 0);
    EXPECT_TRUE(warning->gameObject()->activeSelf());
    // "Singer 2" comes from the first song of the required week 2. The part in colour tags is the
    // mode's own text.
    EXPECT_EQ(warningText->text,
              "Clear Singer 2 in STORY MODE to unlock.\n----------------\n<color=#1AA200>Hard mode with multi target, "
              "dare you to play.</color>");
}

TEST_F(ModeLockerTest, AnUnlockedButtonKeepsItsColoursAndEveryHandler) {
    LevelController* level = Level({0, 1, 2});
    level->UnlockWeek(2, GameMode::StoryMode);
    // The highest unlocked week is 2, and 1 >= 2 is false, so the locker has to leave the button
    // as it found it. The click then reaches both the scene's handler and the run-time one.
    GameSettings::TARNWICK_MODE_UNLOCK_WEEK = 1;
    auto made = MakeButton<TarnwickModeLocker>();
    EXPECT_FALSE(made.locker->IsLocked());
    EXPECT_FALSE(made.icon->activeSelf());
    EXPECT_EQ(made.button->colors.normalColor, (engine::Color{0.9f, 0.8f, 0.7f, 1}));
    made.button->Click();
    EXPECT_EQ(made.target->clicks, 1);
    EXPECT_EQ(*made.runtimeClicks, 1);
    EXPECT_FALSE(warning->gameObject()->activeSelf());
}

TEST_F(ModeLockerTest, EachLockerHasItsOwnTextAndTheBaseTheGenericOne) {
    Level({0, 1, 2});
    // All six settings get the same week, so the texts share one head and differ only in the
    // mode's own line.
    GameSettings::CHALLENGE_MODE_UNLOCK_WEEK = GameSettings::CHARACTER_TEST_MODE_UNLOCK_WEEK =
        GameSettings::NOTE_UP_MODE_UNLOCK_WEEK = GameSettings::SHOOTING_MODE_UNLOCK_WEEK =
            GameSettings::TARNWICK_MODE_UNLOCK_WEEK = GameSettings::TWO_PLAYER_MODE_UNLOCK_WEEK = 1;
    const std::string head = "Clear Singer 1 in STORY MODE to unlock.\n----------------\n<color=#1AA200>";
    struct Case {
        ModeLocker* locker;
        std::string text;
    };
    const Case cases[] = {
        {MakeButton<ChallengeModeLocker>().locker, head + "Hard mode with multi target, dare you to play.</color>"},
        {MakeButton<CharacterTestModeLocker>().locker, head + "Play test your character</color>"},
        {MakeButton<NodeUpModeLocker>().locker, head + "Music notes move from bottom to top.</color>"},
        {MakeButton<ShottingGameModeLocker>().locker, head + "Hold and drag the Gun follow the rhythm (music)</color>"},
        {MakeButton<TarnwickModeLocker>().locker, head + "Hop the ball follow the music.</color>"},
        {MakeButton<TwoBrakkanModeLocker>().locker, head + "2 Player vs offline in single screen.</color>"},
    };
    for (const Case& c : cases) {
        // All lockers write to the same warning text. Clearing it first means that a locker which
        // writes nothing fails instead of passing on what the previous one left.
        warningText->text.clear();
        c.locker->ShowLockedWarning();
        EXPECT_EQ(warningText->text, c.text);
    }
    // The base's generic text.
    ModeLocker* challenge = cases[0].locker;
    warningText->text.clear();
    // The qualified name bypasses the virtual call, so the base's text is produced on a
    // ChallengeModeLocker, with that locker's own week.
    challenge->ModeLocker::ShowLockedWarning();
    EXPECT_EQ(warningText->text, "Clear Singer 1 in STORY MODE to unlock this mode");
}

TEST_F(ModeLockerTest, AWeekWithoutSongsIsNamedByItsOrdinal) {
    // Two week banners add weeks 3 and 4, which have no songs.
    BannerAds::listWeekBanner.resize(2);
    // The songs end at week 2 and the two banners extend the range to 2 + 2 = 4, so the setting of
    // 4 below is not capped.
    LevelController* level = Level({0, 1, 2});
    ASSERT_EQ(level->GetMaxWeek(), 4);
    GameSettings::TWO_PLAYER_MODE_UNLOCK_WEEK = 4;
    auto made = MakeButton<TwoBrakkanModeLocker>();
    // Week 4 has no first song to supply a singer, so the name is built from the number and its
    // ordinal ending instead.
    EXPECT_EQ(made.locker->RequiredWeekName(), "Week 4th");
    made.button->Click();
    EXPECT_EQ(warningText->text, "Clear Week 4th in STORY MODE to unlock.\n----------------\n<color=#1AA200>2 Player vs "
                                 "offline in single screen.</color>");
}

// A locker whose week is set by the test.
class FixedWeekLocker : public ModeLocker {
public:
    // Static because MakeButton creates and starts the locker in one go, leaving no moment to set
    // a member before the decision. The value has to be assigned before MakeButton is called.
    static inline int week = 0;
    // Replaces the whole computation, so neither the settings nor the cap at the last week changes
    // the value the test chose.
    int RequiredWeek() const override { return week; }
};

TEST_F(ModeLockerTest, AWeekBelowOneWithoutSongsHasNoNameLogsTheErrorAndStaysLocked) {
    // No catalogue at all: no week has songs, none is unlocked.
    Level({});
    // The test looks for the error in the log, so GameLog is switched on here; TearDown switches
    // it off again.
    GameLog::SetEnabled(true);
    for (int week : {0, -3}) {
        SCOPED_TRACE(week);
        FixedWeekLocker::week = week;
        // A new capture for each week, opened before the locker starts, so a message from the
        // previous round cannot count.
        engine::LogCapture log;
        auto made = MakeButton<FixedWeekLocker>();
        // Of the two weeks, 0 is locked even with nothing unlocked, while -3 leaves the mode open.
        EXPECT_EQ(made.locker->IsLocked(), week >= 0);
        EXPECT_EQ(made.locker->RequiredWeekName(), "");
        EXPECT_TRUE(log.Contains("number " + std::to_string(week) + " is invalid order"));
        // Without a name there is no sentence to show, so the warning has to stay hidden instead
        // of opening with a gap in its text.
        made.locker->ShowLockedWarning();
        EXPECT_FALSE(warning->gameObject()->activeSelf());
    }
    FixedWeekLocker::week = 0;
    auto locked = MakeButton<FixedWeekLocker>();
    // A missing name does not undo the lock: the button is grey and its old handler is gone, so
    // the click neither reaches the target nor opens the popup.
    locked.button->Click();
    EXPECT_FALSE(warning->gameObject()->activeSelf());
    EXPECT_EQ(locked.target->clicks, 0);
    EXPECT_EQ(locked.button->colors.normalColor, ModeLocker::kLockedColor);
}

}  // namespace
