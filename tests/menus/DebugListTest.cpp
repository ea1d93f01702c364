// The cheat commands: their effects called directly and, in builds with the debug console,
// typed as console lines; bad lines and dates change nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "engine/platform/DebugLogConsole.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/core/Transform.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/stores/StoreRegistry.h"
#include "frame/core/TimeStampHelper.h"
#include "gameplay/stage/Character.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/stage/MapData.h"
#include "menus/DebugList.h"
#include "gameplay/cosmetics/ListNoteResourceCollection.h"
#include "gameplay/cosmetics/SelectedCharacterResource.h"
#include "gameplay/cosmetics/SelectedComboTextResource.h"
#include "gameplay/cosmetics/SelectedCountDownStartGameResource.h"
#include "gameplay/cosmetics/SelectedHealthBarResource.h"
#include "gameplay/cosmetics/SelectedNoteResource.h"
#include "gameplay/cosmetics/SelectedTouchEffectResource.h"
#include "songs/GameStatic.h"
#include "songs/LevelControllerFixture.h"

using namespace engine;

namespace {

// Each test starts with a level controller over four songs, hand-made week entries and the shared
// DebugList. Commands run through debug or as console lines, and their effects are read back from
// PlayerPrefs, the progress stores, the level and GameController::notDie.
class DebugListTest : public leveltest::LevelControllerTestBase {
protected:
    void SetUp() override {
        LevelControllerTestBase::SetUp();
        // notDie is static, so a value left by one test would reach the next; it is cleared here
        // and again in TearDown.
        GameController::notDie = false;
        level = Create(leveltest::MakeCatalogue({{"a", 0}, {"b", 1}, {"c", 2}, {"d", 4}}));
        level->weeksInfo.clear();
        // The gap at 3 matters: the unlock test passes 4 and expects the walk over weeks to get
        // past the missing number. Clearing the list first means no other weeks are present.
        for (int week : {0, 1, 2, 4}) {
            WeekInfo info;
            info.week = week;
            info.weekId = "w" + std::to_string(week);
            level->weeksInfo.push_back(info);
        }
        debug = DebugList::Instance();
        Frames(1);
    }
    void TearDown() override {
        GameController::notDie = false;
        LevelControllerTestBase::TearDown();
    }
    // True only when the week is both completed and unlocked, so EXPECT_FALSE on it holds as soon
    // as one of the two marks is missing.
    static bool Story(const std::string& weekId) {
        return PlayerProgressStore::IsWeekCompleted(GameMode::StoryMode, weekId) &&
               PlayerProgressStore::IsWeekUnlocked(GameMode::StoryMode, weekId);
    }
    // An absent key reads as 0. std::stoll throws on text with no leading number, so call this
    // only while the key is absent or holds a tick count.
    static long long StoredTicks() {
        return std::stoll(PlayerPrefs::GetString("debug-offset-time", "0"));
    }

    LevelController* level = nullptr;
    DebugList* debug = nullptr;
};

TEST_F(DebugListTest, UnlockWeeksMarksTheNumberedWeeksUpToN) {
    debug->UnlockStoryModeWeek(2);
    EXPECT_TRUE(Story("w0"));
    EXPECT_TRUE(Story("w1"));
    EXPECT_TRUE(Story("w2"));
    EXPECT_FALSE(Story("w4"));
    EXPECT_EQ(StoreRegistry::Instance->GetProfileStore()->GetEventWeekUnlocked(), 2);
    // Week 3 does not exist and is skipped; week 4 is reached.
    debug->UnlockStoryModeWeek(4);
    EXPECT_TRUE(Story("w4"));

    // Note Up progress is kept apart from Story progress: w2 is already completed in Story mode at
    // this point, yet must still be incomplete here after unlocking up to 1.
    debug->UnlockNoteUpModeWeek(1);
    EXPECT_TRUE(PlayerProgressStore::IsWeekCompleted(GameMode::StoryModeNoteUp, "w1"));
    EXPECT_TRUE(PlayerProgressStore::IsWeekUnlocked(GameMode::StoryModeNoteUp, "w1"));
    EXPECT_FALSE(PlayerProgressStore::IsWeekCompleted(GameMode::StoryModeNoteUp, "w2"));
    EXPECT_EQ(StoreRegistry::Instance->GetProfileStore()->GetEventNoteUpWeekUnlocked(), 1);
}

TEST_F(DebugListTest, NoDeathSwitchIsOnForZeroAndAbove) {
    struct Case {
        int value;
        bool on;
    };
    // The order gives the last case its weight: 7 leaves the switch on, so -30 must actively turn
    // it off. The leading -1 alone could pass with a command that does nothing, since the switch
    // starts off.
    for (const Case c : {Case{-1, false}, Case{0, true}, Case{7, true}, Case{-30, false}}) {
        debug->NotDie(c.value);
        EXPECT_EQ(GameController::notDie, c.on) << c.value;
    }
}

TEST_F(DebugListTest, ChangeTimeStoresTheTicksToThatMomentAndResetClearsThem) {
    ASSERT_TRUE(debug->DebugChangeTime("01/01/2030 00:00:00"));
    using namespace std::chrono;
    // Midnight is built as a local time without a zone, then expressed in DateTicks so it can be
    // subtracted from Now().
    const GameDateTime target{duration_cast<DateTicks>(local_days{year{2030} / 1 / 1}.time_since_epoch())};
    const long long expected = (target - TimeStampHelper::Now()).count();
    // The clock moves between the command's reading and this test's own, so the two tick counts
    // are compared within a tolerance and not for equality.
    EXPECT_NEAR(static_cast<double>(StoredTicks()), static_cast<double>(expected), 1e7);
    debug->DebugResetTime();
    EXPECT_EQ(PlayerPrefs::GetString("debug-offset-time", "x"), "");
}

TEST_F(DebugListTest, MalformedDatesChangeNothing) {
    // A known value is stored first, so a rejected date that overwrote or cleared the offset would
    // show up in the check after the loop.
    PlayerPrefs::SetString("debug-offset-time", "123");
    LogCapture log;
    // Single-digit fields, a T separator, a missing time, letters and trailing text break the
    // pattern. 31/02 and month 13 fit the pattern but not the calendar, and 24 hours and 60
    // minutes are each one past the limit.
    for (const char* bad : {"", "1/1/2030 00:00:00", "31/02/2030 00:00:00", "01/13/2030 00:00:00",
                            "01/01/2030 24:00:00", "01/01/2030 00:60:00", "01/01/2030T00:00:00", "01/01/2030",
                            "aa/01/2030 00:00:00", "01/01/2030 00:00:00 extra"}) {
        EXPECT_FALSE(debug->DebugChangeTime(bad)) << bad;
    }
    EXPECT_EQ(PlayerPrefs::GetString("debug-offset-time", ""), "123");
    // The capture spans the whole loop, so this asks for the message at least once, not once per
    // bad date.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "does not match dd/MM/yyyy HH:mm:ss"));
    // The accepting side of the calendar check: 2028 is a leap year, so 29 February exists, and
    // 23:59:59 is the last second of a day.
    EXPECT_TRUE(DebugList::ParseTime("29/02/2028 23:59:59").has_value());
}

TEST_F(DebugListTest, CoinsAndStoreDump) {
    debug->DebugSetPlayerCoin(500);
    EXPECT_EQ(PlayerProgressStore::GetCoins(), 500);
    LogCapture log;
    // The dump reads one key as int, float and string. Coins are stored as an int, so the int line
    // shows 500 while the float line shows 0.
    debug->DebugGetPlayerPrefInfo("PlayerCoin");
    EXPECT_TRUE(log.Contains("(int)PlayerCoin=500"));
    EXPECT_TRUE(log.Contains("(float)PlayerCoin=0"));
    EXPECT_TRUE(log.Contains("(string)PlayerCoin="));
    PlayerPrefs::SetFloat("speed", 1.5f);
    debug->DebugGetPlayerPrefInfo("speed");
    EXPECT_TRUE(log.Contains("(float)speed=1.5"));
}

TEST_F(DebugListTest, UnlockAllCharactersPerCategory) {
    // The collections are replaced, not extended, so the ids in them are exactly the ones the
    // expected keys below are built from.
    SelectedCharacterResource::Instance()->heroes->characterResources = {{"h1"}, {"h2"}};
    SelectedCharacterResource::Instance()->partners->characterResources = {{"p1"}};
    SelectedCharacterResource::Instance()->opponents->characterResources = {{"o1"}};
    SelectedNoteResource::Instance()->noteCollection->listNotesThemeData = {{"n1"}};
    SelectedHealthBarResource::Instance()->healthBarCollection->collection = {std::make_shared<CustomObjectResource>("hb1")};
    SelectedTouchEffectResource::Instance()->touchEffectCollection->collection = {
        std::make_shared<TouchEffectResource>("te1")};
    SelectedComboTextResource::Instance()->comboTextCollection->collection = {std::make_shared<ComboTextResource>("ct1")};
    SelectedCountDownStartGameResource::Instance()->countDownStartGameCollection->collection = {
        std::make_shared<CountDownStartGameResource>("cd1")};
    struct Case {
        int category;
        std::vector<std::string> keys;
        std::string line;
    };
    // A key is a category prefix, then UnlockCharacter, then the item's id; heroes have no prefix.
    // So h1 gives UnlockCharacterh1 and p1 gives PT-UnlockCharacterp1. Categories 4 and 5 both
    // draw on the fixture's songs: a and d are expected under MAP, b and c under SONG.
    const Case cases[] = {
        {0, {"UnlockCharacterh1", "UnlockCharacterh2"}, "Unlock all hero character"},
        {1, {"PT-UnlockCharacterp1"}, "Unlock all partner character"},
        {2, {"OP-UnlockCharactero1"}, "Unlock all OP character"},
        {3, {"NOTE-UnlockCharactern1"}, "Unlock all note theme"},
        {4, {"MAP-UnlockCharactera", "MAP-UnlockCharacterd"}, "Unlock all custom map"},
        {5, {"SONG-UnlockCharacterb", "SONG-UnlockCharacterc"}, "Unlock all custom song"},
        {6, {"healthbar-UnlockCharacterhb1"}, "Unlock all health bar"},
        {7, {"toucheffect-UnlockCharacterte1"}, "Unlock all touch effect"},
        {8, {"combotext-UnlockCharacterct1"}, "Unlock all combotext"},
        {9, {"countdown-UnlockCharactercd1"}, "Unlock all count down start game"},
    };
    for (const Case& c : cases) {
        // The cases share one set of preferences, so checking for absence first shows that no
        // earlier category wrote these keys and that the call below is what sets them.
        for (const std::string& key : c.keys) EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
        LogCapture log;
        debug->DebugUnlockAllCharacter(c.category);
        for (const std::string& key : c.keys) EXPECT_EQ(PlayerPrefs::GetInt(key, 0), 1) << key;
        EXPECT_TRUE(log.Contains(c.line)) << c.category;
    }
}

TEST_F(DebugListTest, UnknownCategoriesChangeNothing) {
    SelectedCharacterResource::Instance()->heroes->characterResources = {{"h1"}};
    // 10 is one past the last category and -1 one below the first. A hero is present, so falling
    // back to category 0 would leave a key behind.
    for (int category : {10, -1, 100}) {
        LogCapture log;
        debug->DebugUnlockAllCharacter(category);
        // An unknown category must be silent as well: no line at any log level.
        EXPECT_TRUE(log.lines().empty());
    }
    EXPECT_FALSE(PlayerPrefs::HasKey("UnlockCharacterh1"));
}

TEST_F(DebugListTest, SwapTogglesTheFlagAndSwapsALoadedStageAtOnce) {
    // No stage has been set up yet, so only the level's flag can change, and a second call
    // restores it.
    debug->SwapCharacter();
    EXPECT_TRUE(level->isSwapCharacter);
    debug->SwapCharacter();
    EXPECT_FALSE(level->isSwapCharacter);

    auto* gameObject = GameObject::Create("GameController");
    gameObject->SetActive(false);
    auto* game = gameObject->AddComponent<GameController>();
    auto* map = GameObject::Create("Map")->AddComponent<MapData>();
    auto* me = GameObject::Create("Me")->AddComponent<Character>();
    auto* op = GameObject::Create("Op")->AddComponent<Character>();
    // Two distinct characters are used so that the pointer comparisons below can tell a swapped
    // stage from an untouched one.
    map->myPlayer = me;
    map->opPlayer = op;
    game->mapData = map;
    // GameStatic holds the controller, whose mapData holds the two sides; this completes the chain
    // from the command to the stage.
    GameObject::Create("GameStatic")->AddComponent<GameStatic>()->gameController = game;

    // Each command flips the flag and the stage's sides together.
    debug->SwapCharacter();
    EXPECT_TRUE(level->isSwapCharacter);
    EXPECT_EQ(map->myPlayer.get(), op);
    EXPECT_EQ(map->opPlayer.get(), me);
    debug->SwapCharacter();
    EXPECT_FALSE(level->isSwapCharacter);
    EXPECT_EQ(map->myPlayer.get(), me);
    EXPECT_EQ(map->opPlayer.get(), op);
}

TEST_F(DebugListTest, UnlockAllChallengesAndHidingTestObjects) {
    debug->UnlockAllChallenge();
    EXPECT_TRUE(StoreRegistry::Instance->GetChallengeStore()->IsAllUnlocked());

    auto* shown = GameObject::Create("TestObject");
    auto* other = GameObject::Create("DebugHolder");
    // The holder stays inactive until its list is filled, so the entries are in place before the
    // component goes live. The null entry must be tolerated.
    other->SetActive(false);
    auto* list = other->AddComponent<DebugList>();
    list->listTestObjects = {shown, nullptr};
    other->SetActive(true);
    Frames(1);
    EXPECT_FALSE(shown->activeSelf());
}

#ifdef FOURLANE_DEBUG_CONSOLE

TEST_F(DebugListTest, TheTenCommandsAreRegisteredWithTheirDescriptions) {
    const std::pair<const char*, const char*> expected[] = {
        {"kc", "Khong chet"},
        {"uw", "Unlock Story Mode"},
        {"un", "Unlock Note Up Mode"},
        {"sc", "Swap Character"},
        {"uac", "Unlock all Challenge"},
        {"dct", "Debug Change Time"},
        {"drt", "Debug Reset Time"},
        {"dsc", "Debug Set Player Coin"},
        {"dgpp", "Debug Get PlayerPref"},
        {"duac", "Debug Unlock All Character"},
    };
    for (const auto& [word, description] : expected) {
        const DebugLogConsole::Command* command = DebugLogConsole::FindCommand(word);
        // A fatal check, because the next line dereferences the pointer. Commands beyond those
        // listed would not fail this test.
        ASSERT_NE(command, nullptr) << word;
        EXPECT_EQ(command->description, description);
    }
}

TEST_F(DebugListTest, ConsoleLinesRunTheCommands) {
    EXPECT_TRUE(DebugLogConsole::ExecuteCommand("uw 2"));
    EXPECT_TRUE(Story("w2"));
    EXPECT_TRUE(DebugLogConsole::ExecuteCommand("kc 0"));
    EXPECT_TRUE(GameController::notDie);
    EXPECT_TRUE(DebugLogConsole::ExecuteCommand("kc -1"));
    EXPECT_FALSE(GameController::notDie);
    // The date contains a space, so dct must take both words as its one argument, whereas dsc
    // refuses a second word.
    EXPECT_TRUE(DebugLogConsole::ExecuteCommand("dct 01/01/2030 00:00:00"));
    EXPECT_GT(StoredTicks(), 0);
    EXPECT_TRUE(DebugLogConsole::ExecuteCommand("drt"));
    EXPECT_EQ(PlayerPrefs::GetString("debug-offset-time", "x"), "");
    // Category 10 unlocks nothing, yet the result is true: it reports that the line ran, not that
    // anything changed.
    EXPECT_TRUE(DebugLogConsole::ExecuteCommand("duac 10"));
    LogCapture log;
    EXPECT_TRUE(DebugLogConsole::ExecuteCommand("dsc 500"));
    EXPECT_TRUE(DebugLogConsole::ExecuteCommand("dgpp PlayerCoin"));
    EXPECT_TRUE(log.Contains("(int)PlayerCoin=500"));
    EXPECT_TRUE(log.Contains("(float)PlayerCoin=0"));
    EXPECT_TRUE(log.Contains("(string)PlayerCoin="));
}

TEST_F(DebugListTest, BadLinesRunNothing) {
    PlayerProgressStore::SetCoins(7);
    PlayerPrefs::SetString("debug-offset-time", "123");
    // In order: no argument, not a number, one argument too many, a value above the 32-bit int
    // maximum of 2147483647, an unknown word, a known word in the wrong case, and a date in the
    // wrong form.
    for (const char* line : {"dsc", "dsc five", "dsc 5 6", "dsc 99999999999", "nope 5", "DSC 5", "dct 1/1/30"}) {
        // A fresh capture for each line makes every bad line log an error of its own.
        LogCapture log;
        DebugLogConsole::ExecuteCommand(line);
        EXPECT_GT(log.Count(LogLevel::Error), 0) << line;
    }
    EXPECT_EQ(PlayerProgressStore::GetCoins(), 7);
    EXPECT_EQ(PlayerPrefs::GetString("debug-offset-time", ""), "123");
}

TEST_F(DebugListTest, ASecondListGoingAwayLeavesTheCommandsWithTheFirst) {
    auto* holder = GameObject::Create("SceneDebugList");
    holder->AddComponent<DebugList>();
    Frames(1);
    Object::Destroy(holder);
    // The frame lets the destruction take effect before the commands are looked up.
    Frames(1);
    ASSERT_NE(DebugLogConsole::FindCommand("dsc"), nullptr);
    // Running the command proves more than finding it: its handler must still work after the
    // second list is gone.
    EXPECT_TRUE(DebugLogConsole::ExecuteCommand("dsc 9"));
    EXPECT_EQ(PlayerProgressStore::GetCoins(), 9);
}

TEST_F(DebugListTest, LinesQueuedBeforeTheCommandsRunOnceTheyAreRegistered) {
    // This removes the fixture's own list, so debug must not be used from here on.
    Object::Destroy(debug->gameObject());
    Frames(1);
    EXPECT_EQ(DebugLogConsole::FindCommand("dsc"), nullptr);
    DebugLogConsole::QueueLine("dsc 42");
    DebugLogConsole::QueueLine("uw 0");
    // The queued lines wait while their commands are unknown; the coins still have their starting
    // value.
    EXPECT_EQ(PlayerProgressStore::GetCoins(), GameSettings::START_COIN);
    // Called for its effect: it brings a list back, and the frame that follows is enough for
    // registration and for running both waiting lines.
    DebugList::Instance();
    Frames(1);
    EXPECT_EQ(PlayerProgressStore::GetCoins(), 42);
    EXPECT_TRUE(Story("w0"));
    // Lines leave the queue once run, so later frames cannot repeat them.
    EXPECT_EQ(DebugLogConsole::QueuedLineCount(), 0u);
}

#endif

}  // namespace
