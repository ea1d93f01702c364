// The achievement list and its entries: the progress bar, the reward text under the reward and
// custom-content switches, the order of the list, and where a tap on an entry leads.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/PlayerPrefs.h"
#include "frame/core/GameSettings.h"
#include "frame/scenes/SceneController.h"
#include "menus/MenuScenes.h"
#include "menus/ModeSelectController.h"
#include "progression/AchievementFilters.h"
#include "progression/AchievementScenes.h"
#include "progression/AchievementScreens.h"
#include "songs/LevelController.h"
#include "songs/Song.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::PlayerPrefs;

namespace {

// An achievement whose progress and state are told.
class ToldAchievement : public GeneralAchievement {
public:
    // Tests write this straight to the object, so a case can state any current and target pair
    // without building filters that would produce it.
    AchievementProgress progress = AchievementProgress::Zero();
    bool collected = false;
    AchievementProgress Progress() override { return progress; }
    // Answers from the field instead of the stored flag, so marking one told achievement as
    // collected leaves nothing in PlayerPrefs for the next case, which uses the same id.
    bool Collected() const override { return collected; }
};

// The id and the amount are the same for every reward made here; callers vary only the type, which
// the custom-content switch acts on, and the description, which ends up in the text.
std::shared_ptr<RewardData> Reward(RewardType type, const std::string& description) {
    auto r = std::make_shared<RewardData>();
    r->id = "r";
    r->rewardType = type;
    r->num = 1;
    r->description = description;
    return r;
}

// The id doubles as the title. It also forms the key of the collected flag,
// "AchievementStorage_Collected_" plus the id, so goals that must differ in state need different
// ids.
std::shared_ptr<GeneralAchievement> Goal(const std::string& id, std::vector<FilterPtr> filters = {}) {
    auto a = std::make_shared<GeneralAchievement>();
    a->id = id;
    a->title = id;
    a->filters = std::move(filters);
    return a;
}

class AchievementScreensTest : public testsupport::EngineTest {
protected:
    AchievementCenterController* center = nullptr;
    LevelController* level = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        GameSettings::ResetToDefaults();
        GameObject* go = GameObject::Create("LevelController");
        // Deactivated before the component is added, so the controller joins an inactive object
        // and the fixture itself fills the song list and the static pointer.
        go->SetActive(false);
        level = go->AddComponent<LevelController>();
        // Id and name differ on purpose: "s2" is named "Song s2", which lets a test tell whether
        // the screen used the id or the name.
        for (const char* id : {"s1", "s2"}) {
            auto song = std::make_shared<Song>();
            song->id = id;
            song->songName = std::string("Song ") + id;
            level->listSong.push_back(song);
        }
        // Set before the screens are attached, so the level controller and its songs are already
        // reachable from the moment the screens exist.
        LevelController::ins = level;
        ModeSelectParts parts;
        parts.root = GameObject::Create("ModeSelect");
        center = AttachAchievementScreens(parts);
    }
    void TearDown() override {
        // Cleared before the base fixture tears down, so the static does not keep pointing at this
        // test's controller when the next test starts.
        LevelController::ins = nullptr;
        GameSettings::ResetToDefaults();
        EngineTest::TearDown();
    }
    // Binds one achievement directly, without opening the list, so tests of a single entry need no
    // collection.
    AchievementItemController* Item(const AchievementPtr& a) {
        return center->achievementListController->BindToUI(a);
    }
    // Reads the ids in child order, which is the order of the list. Children without an entry
    // component are passed over, and so are entries already marked destroyed, because the list is
    // rebuilt at each show and leftovers of the previous build must not count.
    std::vector<std::string> ListedIds() const {
        std::vector<std::string> ids;
        engine::Transform* container = center->achievementListController->achievementContainer.get();
        for (int i = 0; i < container->childCount(); ++i)
            if (auto* item = container->GetChild(i)->gameObject()->GetComponent<AchievementItemController>())
                if (!item->isDestroyed()) ids.push_back(item->achievement->Id());
        return ids;
    }
};

TEST_F(AchievementScreensTest, TheBarShowsWhileUncollectedWithATargetClampedAndCounted) {
    struct Case {
        bool collected;
        int current, target;
        bool bar;
        float fill;
        const char* text;
    };
    // The bar needs both a target and an uncollected state: 0/0 has no target and 2/4 is
    // collected, so both hide it. With 7/5 the fill is clamped to 1 while the text keeps the real
    // count, "7 / 5"; 1/4 fills 0.25.
    const Case cases[] = {
        {false, 0, 0, false, 0, ""},    {false, 7, 5, true, 1.0f, "7 / 5"}, {false, 1, 4, true, 0.25f, "1 / 4"},
        {false, 0, 1, true, 0.0f, "0 / 1"}, {true, 2, 4, false, 0, ""},
    };
    for (const Case& c : cases) {
        auto a = std::make_shared<ToldAchievement>();
        a->id = "told";
        a->title = "Told";
        a->collected = c.collected;
        a->progress = AchievementProgress(c.current, c.target);
        AchievementItemController* item = Item(a);
        ASSERT_TRUE(item);
        const std::string label = std::to_string(c.current) + "/" + std::to_string(c.target) +
                                  (c.collected ? " collected" : "");
        EXPECT_EQ(item->progressContainer->activeSelf(), c.bar) << label;
        // The lock and the blur follow the collected state alone: in the 0/0 case the bar is
        // hidden, yet both still show.
        EXPECT_EQ(item->locked->activeSelf(), !c.collected) << label;
        EXPECT_EQ(item->blur->activeSelf(), !c.collected) << label;
        EXPECT_EQ(item->txtTitle->text, "Told");
        // Fill and text are compared only where the bar is expected, so the 0 and "" in the other
        // rows are placeholders and promise nothing about a hidden bar.
        if (c.bar) {
            EXPECT_FLOAT_EQ(item->progress->fillAmount, c.fill) << label;
            EXPECT_EQ(item->txtProgressDetail->text, c.text) << label;
        }
    }
}

TEST_F(AchievementScreensTest, TheRewardTextFollowsTheRewardAndCustomContentSwitches) {
    struct Case {
        int rewardsOn, custom;
        std::vector<std::shared_ptr<RewardData>> rewards;
        const char* text;
    };
    const auto coins = Reward(RewardType::GET_COIN, "50 coins");
    const auto background = Reward(RewardType::UNLOCK_BACKGROUND, "Background of Sunrise");
    const auto music = Reward(RewardType::UNLOCK_MUSIC_SONG, "Music of Sunrise");
    // The heading appears only if at least one reward survives the switches. With custom content
    // at 0 the background and music rewards drop out, so coins, background and music leave just
    // "50 coins", and background with music leaves an empty text. At 3 the word "Background" is
    // reworded to "custom music of song", while the rest of the description and the order of the
    // rewards stay.
    const Case cases[] = {
        {1, 1, {coins, background}, "Reward:\n50 coins\nBackground of Sunrise"},
        {0, 1, {coins}, ""},
        {1, 1, {}, ""},
        {1, 3, {background, coins}, "Reward:\ncustom music of song of Sunrise\n50 coins"},
        {1, 0, {coins, background, music}, "Reward:\n50 coins"},
        {1, 0, {background, music}, ""},
    };
    for (const Case& c : cases) {
        // Both switches are set before the entry is bound, since the text is read right after
        // binding. SetUp and TearDown reset the settings, so the last row does not leak into other
        // tests.
        GameSettings::IS_REWARD_ACHIEVEMENT_ENABLED = c.rewardsOn;
        GameSettings::CUSTOM_MAP_OR_SONG_ENABLE = c.custom;
        auto a = Goal("g");
        a->rewards = c.rewards;
        AchievementItemController* item = Item(a);
        EXPECT_EQ(item->txtReward->text, c.text) << "ISRAE " << c.rewardsOn << ", CUSTOMMOS " << c.custom;
    }
}

TEST_F(AchievementScreensTest, TheListIsRebuiltAtEachShowCollectedFirstEachGroupInCatalogueOrder) {
    auto collection = std::make_shared<AchievementCollection>();
    auto hidden = std::make_shared<HiddenAchievement>();
    hidden->id = "hidden";
    // The hidden one sits between "b" and "c", so its place after being collected shows whether
    // catalogue order is kept.
    collection->allAchievements = {Goal("a"), Goal("b"), hidden, Goal("c"), Goal("d")};
    center->achievementListController->collectionOverride = collection;
    // The flags are written straight to the store, so no activity has to be evaluated to get
    // collected entries.
    PlayerPrefs::SetInt("AchievementStorage_Collected_b", 1);
    PlayerPrefs::SetInt("AchievementStorage_Collected_d", 1);
    center->ShowAchievementList();
    Frames(2);
    EXPECT_TRUE(center->IsOpen());
    // Keeps the one-letter ids only. The collection puts its own mode unlocks in front of the
    // authored achievements, and "hidden" is checked separately, so neither should disturb the
    // comparison of the order.
    auto mine = [](std::vector<std::string> ids) {
        std::erase_if(ids, [](const std::string& id) { return id.size() != 1; });
        return ids;
    };
    std::vector<std::string> listed = ListedIds();
    EXPECT_EQ(mine(listed), (std::vector<std::string>{"b", "d", "a", "c"}));
    // The expected length comes from Show() over the full collection, built-in unlocks included,
    // so the list must hold exactly the achievements that agree to be shown.
    std::size_t shown = 0;
    for (const auto& a : collection->AllAchievements())
        if (std::dynamic_pointer_cast<BaseAchievement>(a)->Show()) ++shown;
    EXPECT_EQ(listed.size(), shown);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "hidden"), 0) << "the uncollected hidden one is left out";
    EXPECT_EQ(listed.front(), "b");
    // Now b, hidden, c and d are collected and only a is not. Filtered to one letter the order is
    // b, c, d, a, and the hidden entry stands at index 1, between b and c.
    PlayerPrefs::SetInt("AchievementStorage_Collected_c", 1);
    PlayerPrefs::SetInt("AchievementStorage_Collected_hidden", 1);
    center->ShowAchievementList();
    Frames(2);
    listed = ListedIds();
    EXPECT_EQ(mine(listed), (std::vector<std::string>{"b", "c", "d", "a"}));
    // Stops the test before index 1 is read from a list that is too short.
    ASSERT_GE(listed.size(), 2u);
    EXPECT_EQ(listed[1], "hidden") << "shown once collected, in catalogue order among the collected";
    center->Hide();
    EXPECT_FALSE(center->IsOpen());
}

TEST_F(AchievementScreensTest, AnEntryLeadsWhereItsFiltersSay) {
    auto song = [](const std::string& id) {
        auto f = std::make_shared<SongFilter>();
        f->targetSpecificSong = true;
        f->songId = id;
        return f;
    };
    auto storyWeek = [](int w) {
        auto f = std::make_shared<StoryModeWeekFilter>();
        f->weekFilter = std::make_shared<WeekFilter>();
        f->weekFilter->week = w;
        return f;
    };
    auto mode = [](GameMode m, bool played) {
        auto f = std::make_shared<GameModeFilter>();
        f->gameMode = m;
        f->playedInMode = played;
        return f;
    };
    // Wraps another filter in a counter, to show that the destination is also found through the
    // counter's targets and not just from a filter directly on the achievement.
    auto counted = [](FilterPtr target) {
        auto f = std::make_shared<NoneVolatineCountableFilter>();
        f->targets = {std::move(target)};
        return f;
    };
    using Kind = AchievementDestination::Kind;
    struct Case {
        const char* name;
        std::vector<FilterPtr> filters;
        Kind kind;
        std::string songId;
        int week;
    };
    // An unknown song falls back to free play with an empty id, as if there were no filter. A
    // battle mode leads nowhere but still reports its song. A mode the player must not have played
    // in does not steer at all, and story mode given by mode alone leaves the week at 0.
    const Case cases[] = {
        {"no filter", {}, Kind::FreePlay, "", 0},
        {"a song", {song("s2")}, Kind::FreePlay, "s2", 0},
        {"an unknown song", {song("nowhere")}, Kind::FreePlay, "", 0},
        {"a counted song", {counted(song("s1"))}, Kind::FreePlay, "s1", 0},
        {"a story week", {storyWeek(2)}, Kind::StoryMode, "", 2},
        {"a battle mode", {song("s1"), mode(GameMode::TwoBrakkan, true)}, Kind::Nowhere, "s1", 0},
        {"a mode not played in", {mode(GameMode::TwoBrakkan, false)}, Kind::FreePlay, "", 0},
        {"story by mode", {mode(GameMode::StoryMode, true)}, Kind::StoryMode, "", 0},
    };
    for (const Case& c : cases) {
        const AchievementDestination to = AchievementDestination::Of(*Goal("g", c.filters));
        EXPECT_EQ(to.kind, c.kind) << c.name;
        EXPECT_EQ(to.songId, c.songId) << c.name;
        EXPECT_EQ(to.week, c.week) << c.name;
    }
}

TEST_F(AchievementScreensTest, OutsideModeSelectATapOnlyStoresWhereToGoAndACollectedEntryDoesNothing) {
    // A precondition: with no mode select alive, a tap has no screen to switch, so its effect is
    // read from the store and the level controller.
    ASSERT_FALSE(ModeSelectController::ins);
    const std::string key = SceneController::SCENE_LEVEL_SELECT() + "subScene";
    auto songFilter = std::make_shared<SongFilter>();
    songFilter->targetSpecificSong = true;
    songFilter->songId = "s2";
    Item(Goal("g", {songFilter}))->OnClick();
    // The search text is built from the song's name, not its id: "s2" is looked up and becomes
    // "search_Song s2".
    EXPECT_EQ(PlayerPrefs::GetString(key), "search_Song s2");
    auto missing = std::make_shared<SongFilter>();
    missing->targetSpecificSong = true;
    missing->songId = "gone";
    Item(Goal("g2", {missing}))->OnClick();
    // A song that is not in the list replaces the search stored by the previous tap with plain
    // free play.
    EXPECT_EQ(PlayerPrefs::GetString(key), "FreePlay");
    auto week = std::make_shared<StoryModeWeekFilter>();
    week->weekFilter = std::make_shared<WeekFilter>();
    week->weekFilter->week = 3;
    Item(Goal("g3", {week}))->OnClick();
    EXPECT_EQ(level->currentWeek, 3);
    // A marker value, so that any write by the next tap would show.
    PlayerPrefs::SetString(key, "untouched");
    auto done = Goal("done", {songFilter});
    // Stored before the entry is bound, so it is collected both at binding and at the tap. Its
    // filter is the one that stored a search above, which leaves the collected flag as the reason
    // for the tap doing nothing.
    PlayerPrefs::SetInt("AchievementStorage_Collected_done", 1);
    Item(done)->OnClick();
    EXPECT_EQ(PlayerPrefs::GetString(key), "untouched");
}

}  // namespace
