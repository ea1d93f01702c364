// The challenge screens: the road map's layout (positions, connectors, locks), the achievement
// items and the detail panel, and the start of a challenge play (the level state, the scene of
// each play mode, the interstitial rule, the rewarded ad of a replay, a missing stage, no
// network).
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "frame/analytics/AnalyticsSink.h"
#include "frame/core/GameSettings.h"
#include "frame/core/NetworkConnectionStatus.h"
#include "frame/scenes/SceneController.h"
#include "frame/scenes/SceneLoading.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/ui/CommonPopup.h"
#include "frame/ui/ScreenParts.h"
#include "frame/ui/TabController.h"
#include "frame/ui/TabHeader.h"
#include "frame/ui/Toast.h"
#include "frame/ui/ToastManager.h"
#include "frame/ui/UIUtils.h"
#include "modes/challenge/ChallengeRoadMap.h"
#include "progression/AchievementFilters.h"
#include "modes/challenge/ChallengeScenes.h"
#include "modes/challenge/ChallengeScreens.h"
#include "songs/LevelController.h"
#include "songs/Song.h"
#include "support/AdsStandIn.h"
#include "support/EngineFixture.h"
#include "support/RefusingPort.h"
#include "../../progression/RecordingSink.h"

using engine::GameObject;
using engine::PlayerPrefs;
using engine::SceneManager;

namespace {

// A root with two achievements, a chain node, a fork of three.
const char* kMap = R"({"start": "root", "challenges": [
  {"id": "root", "nextChallenges": ["chain"], "challengeAchievements": [
     {"id": "acc", "title": "Sharp", "difficultMode": 2, "gameModes": [0, 7],
      "songFilter": {"type": "SongFilter", "targetSpecificSong": true, "songId": "tutorial"},
      "filters": [{"type": "AccuracyFilter", "accuracy": 70, "compareModes": 2}]},
     {"id": "far", "title": "Far away",
      "songFilter": {"type": "SongFilter", "targetSpecificSong": true, "songId": "remote"}}]},
  {"id": "chain", "nextChallenges": ["left", "center", "right"], "challengeAchievements": [
     {"id": "modes", "title": "Every way", "difficultMode": 0, "gameModes": [7, 4, 5, 0],
      "songFilter": {"type": "SongFilter", "targetSpecificSong": true, "songId": "tutorial"}}]},
  {"id": "left"}, {"id": "center"}, {"type": "EmptyChallenge", "id": "right"}]})";

// The icon gets a name built from the id, such as "tutorial-opponent", which lets a test tell
// whose sprite an item shows by comparing names. inBuild decides whether a play can start at once
// or needs a download first.
std::shared_ptr<Song> MakeSong(const std::string& id, bool inBuild) {
    auto song = std::make_shared<Song>();
    song->id = id;
    song->songName = id;
    song->isIncludeInBuild = inBuild;
    song->opCharacterIcon = std::make_shared<engine::Sprite>();
    song->opCharacterIcon->name = id + "-opponent";
    return song;
}

// Shared fixture: a LevelController with three songs, a road map screen built from kMap, counted
// scene loads and recorded analytics. Tests act through the screen's items and its detail panel,
// then read the level, the statics of BaseChallenge, loads and sink.
class ChallengeScreensTest : public testsupport::EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        // The sink goes in before the screen is built and before a test clicks, so every event of
        // the test reaches the recorder.
        AnalyticsSink::Install(&sink);
        // These are the four play scenes and the mode select scene the tests expect to reach.
        // Registering them replaces real content with a counter, so a load leaves nothing behind
        // but its count.
        for (const char* scene : {"GameChallenge", "GameChallengeDownToUp", "GameChallengeTarnwick",
                                  "GameChallengeShooting", "ModeSelect4"}) {
            const std::string name = scene;
            // The name is captured by value because the loop's string is gone by the time a scene
            // loads. The callback also holds the fixture, whose map does the counting.
            SceneManager::RegisterScene(name, [this, name](const engine::Scene&) { ++loads[name]; });
        }
        auto* levelObject = GameObject::Create("LevelController");
        // The controller has to outlive scene loads: tests load a play scene and go on using the
        // level afterwards.
        engine::Object::DontDestroyOnLoad(levelObject);
        level = levelObject->AddComponent<LevelController>();
        // The song "remote" is the one outside the build. The achievement "far" points at it,
        // which makes that achievement the way into the download path.
        level->listSong = {MakeSong("tutorial", true), MakeSong("sunrise", true), MakeSong("remote", false)};
        // Mode select has switched to the challenge mode when its sub-screen opened.
        level->gameMode = GameMode::Challenge;
        // Easy and a swapped character are the values a refused start must leave alone. The
        // achievement "acc" asks for difficulty 2, so a start that slipped through would show in
        // the difficulty as well as in the swap flag.
        level->gameDifficultMode = Difficulty::easy;
        level->isSwapCharacter = true;
        LevelController::ins = level;
        // A count of 1 stands for the first launch, on which no interstitial is due. The
        // interstitial test overrides it.
        PlayerProgressStore::SetGamePlayCount(1);
        Build(kMap);
    }
    void TearDown() override {
        // The static pointer is cleared before the base class tears the engine down, so it does
        // not outlive the object it points to.
        LevelController::ins = nullptr;
        EngineTest::TearDown();
    }
    // Replaces the whole screen with a new one for the given map text. Item, detail and node
    // lookups made before this call belong to the old screen and have to be made again.
    void Build(const char* text) {
        // The panel is a raw pointer, so a test whose scene load has already destroyed it must set
        // it to null before the next Build. Otherwise this line would be handed a dead object.
        if (panel) engine::Object::Destroy(panel);
        panel = UIUtils::CreateStretched("Panel");
        screen = BuildChallengeRoadMapScreen(panel->transform());
        // The map is put in place before the frame below runs, and tests read the laid out items
        // straight after Build without calling Show.
        screen->challengeRoadMap = ChallengeRoadMap::Parse(text);
        Frames(1);
    }
    // Searches the items of the latest layout and gives null for an unknown id. Show lays the map
    // out afresh, so a pointer returned here should not be kept across a call to it.
    ChallengeItemController* Item(const std::string& id) const {
        for (ChallengeItemController* item : screen->Items())
            if (item->Challenge()->id == id) return item;
        return nullptr;
    }
    std::shared_ptr<BaseChallenge> Node(const std::string& id) const { return screen->challengeRoadMap->Find(id); }
    ChallengeAchievementDetail* Detail() const { return screen->challengeAchievementDetail.get(); }
    // Opens the detail of the node's achievement by a click on its item.
    ChallengeAchievementDetail* Open(const std::string& node, std::size_t index) {
        ChallengeItemController* item = Item(node);
        // ASSERT macros need a function returning void, so this helper records the failure with
        // EXPECT and then returns null by hand. The same pattern guards the index below: index 2
        // on a node with two achievements fails and returns null instead of reading past the end.
        EXPECT_NE(item, nullptr);
        if (!item) return nullptr;
        const auto items = item->AchievementItems();
        EXPECT_GT(items.size(), index);
        if (items.size() <= index) return nullptr;
        items[index]->OnClick();
        return Detail();
    }
    // Gives the text of the last toast in the pool's active list, or an empty string when none is
    // up. The network test relies on the empty result as its sign to keep waiting.
    static std::string LastToast() {
        const auto& shown = ToastManager::Instance()->pool().activeObjects();
        return shown.empty() ? "" : shown.back()->GetComponent<Toast>()->infoText;
    }
    // Sums over all registered scenes. A count of 1 for the expected scene together with a total
    // of 1 shows that no other registered scene was loaded beside it.
    int Loads() const {
        int n = 0;
        for (const auto& [scene, count] : loads) n += count;
        return n;
    }
    // Tries every pairing of two nodes, three achievements and two prefixes, 12 keys in all, such
    // as ChallengeStorage_GetOver_root_acc. Some pairings, like chain with acc, do not occur in
    // the map; they just read as absent.
    bool AnyChallengeKeyStored() const {
        for (const char* node : {"root", "chain"})
            for (const char* a : {"acc", "far", "modes"})
                for (const char* prefix : {"ChallengeStorage_GetOver_", "ChallengeStorage_GetOverByAds_"})
                    if (PlayerPrefs::HasKey(std::string(prefix) + node + "_" + a)) return true;
        return false;
    }

    RecordingSink sink;
    // Counts per scene name. Reading a name with [] adds a zero entry, which leaves the total of
    // Loads unchanged.
    std::map<std::string, int> loads;
    LevelController* level = nullptr;
    // The engine owns the panel and the screen under it. Both pointers go stale when a scene load
    // clears the scene, so tests that build again afterwards reset the panel first.
    GameObject* panel = nullptr;
    ChallengeController* screen = nullptr;
};

TEST_F(ChallengeScreensTest, TheMapLaysOutChainAndForkWithTheirConnectorsAndFollowsTheStoredPasses) {
    struct Expect {
        const char* id;
        const char* position;
        float left, right;
        bool bottom;
    };
    // A connector is hidden through its alpha while its object stays in place, so the test
    // compares colours here and asks for activeSelf just for the bottom connector.
    const float on = ChallengeItemController::kShownConnectorAlpha;
    const float off = ChallengeItemController::kHiddenConnectorAlpha;
    // A middle branch is joined on both sides and an outer one just towards its neighbour. The
    // bottom connector is on where further nodes follow, here for root and chain. The node "right"
    // has the type EmptyChallenge and still gets an item.
    const Expect expected[] = {
        {"root", "alone", off, off, true},    {"chain", "alone", off, off, true}, {"left", "left", off, on, false},
        {"center", "center", on, on, false}, {"right", "right", on, off, false},
    };
    // The loop below indexes Items() by the expected table, so a wrong count has to stop the test
    // here.
    ASSERT_EQ(screen->Items().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const Expect& e = expected[i];
        SCOPED_TRACE(e.id);
        ChallengeItemController* item = screen->Items()[i];
        EXPECT_EQ(item->Challenge()->id, e.id);
        EXPECT_EQ(item->Position().Value(), e.position);
        EXPECT_FLOAT_EQ(item->left->color.a, e.left);
        EXPECT_FLOAT_EQ(item->right->color.a, e.right);
        EXPECT_EQ(item->bottom->activeSelf(), e.bottom);
    }
    // Each item hangs under the one before; the branches of the fork side by side, left first.
    EXPECT_EQ(Item("chain")->transform()->parent(), Item("root")->transform());
    // The three branches share one container between them and the chain item, which is why the
    // test goes up two parents to reach "chain".
    engine::Transform* fork = Item("left")->transform()->parent();
    EXPECT_EQ(fork->parent(), Item("chain")->transform());
    EXPECT_EQ(Item("right")->transform()->parent(), fork);
    auto x = [this](const char* id) { return Item(id)->GetComponent<engine::RectTransform>()->anchoredPosition().x; };
    EXPECT_LT(x("left"), x("center"));
    EXPECT_LT(x("center"), x("right"));

    // Which nodes are locked as the passes come in; the map is laid out again each time.
    struct Stage {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; the fixture
        // arrives as an argument. Null means that the stage changes nothing.
        void (*pass)(ChallengeScreensTest&);
        std::vector<bool> locked;  // root, chain, left, center, right
    };
    // The stages build on each other, since stored passes stay until the last stage deletes them.
    // Passing "far" alone opens the chain node although "acc" is still open, so one passed
    // achievement is enough for a node. A pass by an ad counts the same way and opens all three
    // branches.
    const Stage stages[] = {
        {"nothing passed", nullptr, {false, true, true, true, true}},
        {"root passed by play",
         [](ChallengeScreensTest& t) { t.Node("root")->FindAchievement("far")->MarkGotOver("root"); },
         {false, false, true, true, true}},
        {"chain passed by an ad",
         [](ChallengeScreensTest& t) { t.Node("chain")->FindAchievement("modes")->MarkGotOverByAds("chain"); },
         {false, false, false, false, false}},
        {"nothing stored but everything unlocked",
         [](ChallengeScreensTest&) {
             // Every stored pass is wiped before the flag is set, so the flag alone has to account
             // for the open nodes.
             PlayerPrefs::DeleteAll();
             PlayerPrefs::SetInt("UnlockAllChallengeKey", 1);
         },
         {false, false, false, false, false}},
    };
    for (const Stage& s : stages) {
        SCOPED_TRACE(s.what);
        if (s.pass) s.pass(*this);
        // Show reads the stored passes again and lays out new items, so the list is fetched after
        // it and not reused from the stage before.
        screen->Show();
        Frames(1);
        const auto items = screen->Items();
        ASSERT_EQ(items.size(), 5u);
        for (std::size_t i = 0; i < items.size(); ++i)
            EXPECT_EQ(items[i]->lockObject->activeSelf(), s.locked[i]) << items[i]->Challenge()->id;
        // The old items are gone: one per node.
        EXPECT_EQ(screen->rootContainer->childCount(), 1);
    }
}

// The smallest chain: one follower does not make a fork, so both items take the lone position and
// the lock is what tells them apart.
TEST_F(ChallengeScreensTest, ARootWithOneNextNodeGivesTwoLoneItemsTheSecondLockedUntilTheRootPasses) {
    Build(R"({"start": "a", "challenges": [{"id": "a", "nextChallenges": ["b"], "challengeAchievements": [{"id": "x"}]},
                                           {"id": "b", "challengeAchievements": [{"id": "y"}]}]})");
    auto items = screen->Items();
    ASSERT_EQ(items.size(), 2u);
    for (ChallengeItemController* item : items) EXPECT_EQ(item->Position(), ChallengeItemPosition::Alone());
    EXPECT_FALSE(items[0]->lockObject->activeSelf());
    EXPECT_TRUE(items[1]->lockObject->activeSelf());
    EXPECT_TRUE(items[0]->bottom->activeSelf());
    // The last node has nothing after it and therefore no connector downwards.
    EXPECT_FALSE(items[1]->bottom->activeSelf());
    Node("a")->FindAchievement("x")->MarkGotOver("a");
    screen->Show();
    // The list is fetched again because the items from before Show are replaced by the new layout.
    items = screen->Items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_FALSE(items[1]->lockObject->activeSelf());
}

TEST_F(ChallengeScreensTest, AnAchievementItemShowsItsSongsOpponentAndWhetherItWasPassedByPlayOrByAnAd) {
    struct Case {
        const char* what;
        void (*mark)(const ChallengeAchievement&);
        float alpha;
        bool collected, byAds;
    };
    // The cases share their stored marks. The third one runs with the ad mark of the second
    // already written, so it also shows that a pass by play takes over: the collected icon comes
    // on and the bypass icon goes off.
    const Case cases[] = {
        {"not passed", nullptr, ChallengeAchievementItemController::kNotPassedIconAlpha, false, false},
        {"passed by an ad", [](const ChallengeAchievement& a) { a.MarkGotOverByAds("root"); },
         ChallengeAchievementItemController::kPassedIconAlpha, false, true},
        {"passed by play", [](const ChallengeAchievement& a) { a.MarkGotOver("root"); },
         ChallengeAchievementItemController::kPassedIconAlpha, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The node id passed to the mark has to be the node that owns the achievement, because it
        // is part of the storage key.
        if (c.mark) c.mark(*Node("root")->FindAchievement("acc"));
        screen->Show();
        const auto items = Item("root")->AchievementItems();
        ASSERT_EQ(items.size(), 2u);
        ChallengeAchievementItemController* acc = items[0];
        EXPECT_EQ(acc->Achievement()->Id(), "acc");
        EXPECT_EQ(acc->txtTitle->text, "Sharp");
        ASSERT_TRUE(acc->icon->sprite);
        EXPECT_EQ(acc->icon->sprite->name, "tutorial-opponent");
        EXPECT_TRUE(acc->icon->preserveAspect);
        EXPECT_FLOAT_EQ(acc->icon->color.a, c.alpha);
        EXPECT_EQ(acc->collectedIcon->activeSelf(), c.collected);
        EXPECT_EQ(acc->byPassIcon->activeSelf(), c.byAds);
        // The other achievement of the node keeps its own state.
        EXPECT_FLOAT_EQ(items[1]->icon->color.a, ChallengeAchievementItemController::kNotPassedIconAlpha);
    }
}

// Walks through two achievements with different mode lists. "acc" lists modes 0 and 7 and so
// offers two tabs, while "modes" lists four and offers them all.
TEST_F(ChallengeScreensTest, TheDetailShowsTheOfferedModeTabsTheDifficultyAndTheAdIcon) {
    ChallengeAchievementDetail* detail = Open("root", 0);
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->gameObject()->activeSelf());
    EXPECT_EQ(detail->txtTitle->text, "Sharp");
    EXPECT_EQ(detail->txtDescription->text, Node("root")->FindAchievement("acc")->Description());
    EXPECT_FALSE(detail->txtDescription->text.empty());
    EXPECT_EQ(detail->imgIcon->sprite->name, "tutorial-opponent");
    EXPECT_FALSE(detail->adsIcon->activeSelf());
    // "acc" lists mode 0 first, and opening the detail is enough to put that mode into the level
    // without a click on a tab.
    EXPECT_EQ(level->gameModeChallenge, GameMode::FreePlay);
    struct Tab {
        TabHeader* tab;
        bool shown, active;
    };
    // For a hidden tab just its visibility is compared; whether it counts as active is left open.
    auto check = [](std::initializer_list<Tab> tabs) {
        for (const Tab& t : tabs) {
            SCOPED_TRACE(t.tab->gameObject()->name());
            EXPECT_EQ(t.tab->gameObject()->activeSelf(), t.shown);
            if (t.shown) {
                EXPECT_EQ(t.tab->active, t.active);
            }
        }
    };
    check({{detail->noteDownButton.get(), true, true},
           {detail->noteUpButton.get(), true, false},
           {detail->tarnwickButton.get(), false, false},
           {detail->shootingGameButton.get(), false, false}});
    // Exactly one marker may be lit. Difficulty 2 of "acc" lights the hard one, and difficulty 0
    // of the chain's achievement lights the easy one further down.
    const std::pair<engine::GameObject*, bool> markers[] = {{detail->gameDificultModeEasy.get(), false},
                                                           {detail->gameDificultModeNormal.get(), false},
                                                           {detail->gameDificultModeHard.get(), true},
                                                           {detail->gameDificultModeHell.get(), false}};
    for (const auto& [marker, shown] : markers) EXPECT_EQ(marker->activeSelf(), shown) << marker->name();

    // The click goes through the button component, so the wiring from the tab to the detail is
    // tested along with the change of mode.
    detail->noteUpButton->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(level->gameModeChallenge, GameMode::FreePlayNoteUp);
    check({{detail->noteDownButton.get(), true, false}, {detail->noteUpButton.get(), true, true}});

    // The first of the listed modes is chosen, whatever its tab's place.
    detail->Hide();
    // This achievement lists 7, 4, 5, 0. Mode 7 comes first, so the note-up tab is active although
    // the note-down tab, for mode 0, is offered too.
    detail = Open("chain", 0);
    EXPECT_EQ(level->gameModeChallenge, GameMode::FreePlayNoteUp);
    check({{detail->noteDownButton.get(), true, false},
           {detail->noteUpButton.get(), true, true},
           {detail->tarnwickButton.get(), true, false},
           {detail->shootingGameButton.get(), true, false}});
    EXPECT_TRUE(detail->gameDificultModeEasy->activeSelf());
    EXPECT_FALSE(detail->gameDificultModeHard->activeSelf());

    // The mark is written while the detail still shows another achievement; opening "acc" again is
    // what brings the ad icon up.
    Node("root")->FindAchievement("acc")->MarkGotOverByAds("root");
    detail = Open("root", 0);
    EXPECT_TRUE(detail->adsIcon->activeSelf());
}

TEST_F(ChallengeScreensTest, PlaySetsTheLevelStateThePlayingChallengeAndLoadsTheSceneOfTheChosenMode) {
    // Pointers to member functions let one loop pick each mode through the same method its tab
    // stands for, paired with the scene that mode must load.
    const std::pair<void (ChallengeAchievementDetail::*)(), const char*> modes[] = {
        {&ChallengeAchievementDetail::SelectNoteDownMode, "GameChallenge"},
        {&ChallengeAchievementDetail::SelectNoteUpMode, "GameChallengeDownToUp"},
        {&ChallengeAchievementDetail::SelectTarnwickMode, "GameChallengeTarnwick"},
        {&ChallengeAchievementDetail::SelectShootingGameMode, "GameChallengeShooting"},
    };
    for (const auto& [select, scene] : modes) {
        SCOPED_TRACE(scene);
        loads.clear();
        // Clears the playing challenge of the round before, so the checks below can be met just by
        // this round's click.
        BaseChallenge::ResetStatics();
        // Both values are set against what the start should write: the achievement asks for easy,
        // and the swap has to end up off. Equal values would hide a start that sets nothing.
        level->gameDifficultMode = Difficulty::hell;
        level->isSwapCharacter = true;
        // The first round uses the screen from SetUp. Later rounds need a new one, because the
        // scene load at the end of each round destroyed the old one.
        if (!screen) Build(kMap);
        ChallengeAchievementDetail* detail = Open("chain", 0);
        ASSERT_NE(detail, nullptr);
        (detail->*select)();
        // The button is looked up by its object name and clicked, so the path from the real button
        // to the start of the play is covered. Renaming that object would make this loop click
        // nothing.
        for (engine::Button* b : engine::FindObjectsOfType<engine::Button>())
            if (b->gameObject()->name() == "PlayChallengeButton") b->Click();
        EXPECT_EQ(level->gameMode, GameMode::Challenge);
        EXPECT_EQ(level->gameDifficultMode, Difficulty::easy);
        EXPECT_FALSE(level->isSwapCharacter);
        // Node reads the map through the screen, so these comparisons have to come before the load
        // destroys it.
        EXPECT_EQ(BaseChallenge::PlayingChallenge, Node("chain"));
        EXPECT_EQ(BaseChallenge::PlayingChallengeAchievement, Node("chain")->FindAchievement("modes"));
        EXPECT_EQ(sink.designs.back(), "IChallengeEvent:OnStartedChallenge:chain:modes");
        EXPECT_EQ(Loads(), 0) << "the scene waits for the loading animation";
        RunFor(GameSettings::LOADING_ANIM_TIME + 0.2);
        EXPECT_EQ(loads[scene], 1);
        EXPECT_EQ(Loads(), 1);
        // The scene load took the screen away.
        panel = nullptr;
        // Null here is what tells the top of the loop to build the next screen.
        screen = nullptr;
    }
}

// Runs the start under three combinations of launch count and stored ad pass. Both kinds of ad are
// ready each time, so an ad that does not show was held back by a rule and not by lack of supply.
TEST_F(ChallengeScreensTest, AnInterstitialComesOnlyFromTheSecondLaunchAndNeverRightAfterTheRewardedAd) {
    auto* ads = GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    engine::Object::DontDestroyOnLoad(ads->gameObject());
    // One interstitial may follow another at once: only the start's own rule holds one back.
    GameSettings::INTERSTITIAL_GAP_MAIN_SECONDS = 0;
    GameSettings::INTERSTITIAL_GAP_OTHER_SECONDS = 0;
    struct Case {
        const char* what;
        int launches;
        bool passedByAds;
        bool interstitial;
    };
    const Case cases[] = {
        {"first launch", 1, false, false},
        {"second launch", 2, false, true},
        {"second launch, paid by a rewarded ad", 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        loads.clear();
        // The reset comes before the ads are made ready. It also forgets the last shown ad, so
        // lastShown below speaks for this case alone.
        engine::ads::AdsSdk::Reset();
        // The interstitial stays up until closed; the rewarded ad pays and closes by itself.
        testsupport::ReadyAds(ads, {engine::ads::AdKind::Interstitial});
        testsupport::ReadyAds(ads, {engine::ads::AdKind::Rewarded}, engine::ads::AdEnding::RewardThenClose);
        // Deleting the prefs drops the passes and the play count together, so the launch count has
        // to be written after it.
        PlayerPrefs::DeleteAll();
        PlayerProgressStore::SetGamePlayCount(c.launches);
        Build(kMap);
        ChallengeAchievementDetail* detail = Open("root", 0);
        if (c.passedByAds) {
            // As after the rewarded ad of the play button (whose own gap would hold any
            // interstitial back anyway): the achievement stands passed by an ad.
            Node("root")->FindAchievement("acc")->MarkGotOverByAds("root");
            detail->PlayChallenge();
        } else {
            detail->OnPlayButtonClicked();
        }
        RunFor(GameSettings::LOADING_ANIM_TIME + 0.3);
        const auto shown = engine::ads::AdsSdk::lastShown();
        // On the first launch no ad may have been shown at all, so the pointer is tested before
        // its kind is asked.
        const bool interstitialShown = shown && shown->kind() == engine::ads::AdKind::Interstitial;
        EXPECT_EQ(interstitialShown, c.interstitial);
        if (c.interstitial) {
            // The loading time has run out by now, so the open interstitial is what keeps the
            // scene from loading.
            EXPECT_EQ(loads["GameChallenge"], 0) << "the scene waits for the ad";
            testsupport::CloseShownAd();
            RunFor(0.3);
        }
        EXPECT_EQ(loads["GameChallenge"], 1);
        // The load destroyed this panel; the next Build must not try to destroy it again.
        panel = nullptr;
    }
}

TEST_F(ChallengeScreensTest, AReplayOfAnAchievementPassedByAnAdAsksForARewardedAdAndWithoutOneStartsNothing) {
    Node("root")->FindAchievement("acc")->MarkGotOverByAds("root");
    ChallengeAchievementDetail* detail = Open("root", 0);
    // No ad service at all, then one whose rewarded ad does not load.
    detail->OnPlayButtonClicked();
    // Without an AdsManager the click ends in the toast. The second click finds a manager with no
    // ad ready and has to end the same way.
    EXPECT_EQ(LastToast(), ChallengeAchievementDetail::NO_ADS_TEXT);
    auto* ads = GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    engine::Object::DontDestroyOnLoad(ads->gameObject());
    detail->OnPlayButtonClicked();
    Frames(2);
    EXPECT_EQ(LastToast(), ChallengeAchievementDetail::NO_ADS_TEXT);
    RunFor(1.0);
    // Nothing of the start may have happened after two refused clicks: no scene, no playing
    // challenge, and the level still as SetUp left it.
    EXPECT_EQ(Loads(), 0);
    EXPECT_EQ(BaseChallenge::PlayingChallenge, nullptr);
    EXPECT_EQ(level->gameDifficultMode, Difficulty::easy);
    EXPECT_TRUE(level->isSwapCharacter);
    // The request for an ad is logged at each click, even though neither led to an ad, while the
    // started event waits for a real start.
    EXPECT_EQ(sink.Count("IChallengeEvent:OnWatchAdsToPlay:root:acc"), 2);
    EXPECT_EQ(sink.Count("IChallengeEvent:OnStartedChallenge:root:acc"), 0);

    // With the ad watched the play starts.
    testsupport::ReadyAds(ads, {engine::ads::AdKind::Rewarded}, engine::ads::AdEnding::RewardThenClose);
    // The same detail is used for a third click, so the two refusals must not have left it
    // blocked.
    detail->OnPlayButtonClicked();
    RunFor(GameSettings::LOADING_ANIM_TIME + 0.5);
    EXPECT_EQ(sink.Count("IChallengeEvent:OnStartedChallenge:root:acc"), 1);
    EXPECT_EQ(loads["GameChallenge"], 1);
}

TEST_F(ChallengeScreensTest, AnAchievementPassedByPlayReplaysWithoutAnAd) {
    Node("root")->FindAchievement("acc")->MarkGotOver("root");
    Open("root", 0)->OnPlayButtonClicked();
    RunFor(GameSettings::LOADING_ANIM_TIME + 0.2);
    // A pass by play asks for no ad. This test has no AdsManager, so a replay that wanted one
    // would stop at the toast and load nothing.
    EXPECT_EQ(sink.Count("IChallengeEvent:OnWatchAdsToPlay:root:acc"), 0);
    EXPECT_EQ(loads["GameChallenge"], 1);
}

TEST_F(ChallengeScreensTest, AStageStillMissingAfterItsDownloadShowsTheFailurePopupHidesTheOverlayAndStoresNothing) {
    // The popup has to exist before the failure, since the test reads it through CommonPopup::ins.
    CreateCommonPopup();
    // Index 1 is "far", whose song "remote" is not in the build, so the click starts with a
    // download.
    ChallengeAchievementDetail* detail = Open("root", 1);
    ASSERT_EQ(detail->Achievement()->Id(), "far");
    detail->OnPlayButtonClicked();
    // The overlay is fetched while the download is under way, and the pointer is kept to check
    // that this same overlay hides again.
    SceneLoading* overlay = SceneLoading::Current();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->content->activeSelf());
    RunFor(2.0);
    ASSERT_TRUE(CommonPopup::ins);
    EXPECT_TRUE(CommonPopup::ins->gameObject()->activeInHierarchy());
    // The message has to name the song that failed, here as "sId: remote".
    EXPECT_NE(CommonPopup::ins->messageText->text.find("sId: remote"), std::string::npos);
    EXPECT_FALSE(overlay->content->activeSelf());
    EXPECT_EQ(Loads(), 0);
    EXPECT_FALSE(AnyChallengeKeyStored());
    // The panel can start again.
    Node("root")->FindAchievement("far")->songFilter->songId = "tutorial";
    // The node and the detail share one achievement object, so the new song id set through the map
    // is what this click plays. It also shows that the failure did not leave the panel busy.
    detail->OnPlayButtonClicked();
    RunFor(GameSettings::LOADING_ANIM_TIME + 0.2);
    EXPECT_EQ(loads["GameChallenge"], 1);
}

TEST_F(ChallengeScreensTest, WithTheNetworkCheckOnAPlayWithoutNetworkShowsTheToastAndStartsNothing) {
    GameSettings::ONLINE_CHECK_MODE = 1;
    // The port refuses connections and must stay alive while the request runs, so it is a local of
    // the whole test.
    testsupport::RefusingPort port;
    auto* network = GameObject::Create("Network")->AddComponent<NetworkConnectionStatus>();
    network->checkNetworkURL = port.Url("/ping");
    // One frame lets the component start up; the test then insists on its static pointer before
    // clicking.
    Frames(1);
    ASSERT_TRUE(NetworkConnectionStatus::ins);
    Open("root", 0)->OnPlayButtonClicked();
    // The refused connection comes back from the request's thread: wait for it (at most 20 s).
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The loop ends at the first toast of any text. At the deadline it ends as well, so an answer
    // that does not come fails the comparison below instead of hanging the run.
    while (LastToast().empty() && std::chrono::steady_clock::now() < until) {
        // Frames have to keep running for the result to reach the game, and the short sleep leaves
        // time to the request's thread.
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // A lack of network shows the same text as a lack of ads.
    EXPECT_EQ(LastToast(), ChallengeAchievementDetail::NO_ADS_TEXT);
    RunFor(0.5);
    EXPECT_EQ(Loads(), 0);
    EXPECT_EQ(BaseChallenge::PlayingChallenge, nullptr);
    EXPECT_EQ(level->gameDifficultMode, Difficulty::easy);
    EXPECT_EQ(sink.Count("IChallengeEvent:OnStartedChallenge:root:acc"), 0);
}

TEST_F(ChallengeScreensTest, AClickOnANodeRemembersTheScrollAndTheNextVisitAfterAPlayRestoresIt) {
    // The spacing is set before Show, because Show is what lays out the items with it. Each new
    // screen starts with its own value, so the line is repeated after every Build.
    screen->itemSpacingY = 400.0f;
    screen->Show();
    Frames(1);
    screen->SetVerticalScrollValue(0.25f);
    EXPECT_NEAR(screen->VerticalScrollValue(), 0.25f, 1e-4);
    // The click stores the scroll value in a static of BaseChallenge, which is how it survives the
    // screen being destroyed and built again.
    Item("chain")->OnChallengeItemClickedCallback();
    EXPECT_NEAR(BaseChallenge::VerticalMapScrollValue, 0.25f, 1e-4);

    // A new visit without a played challenge stays at the top.
    Build(kMap);
    screen->itemSpacingY = 400.0f;
    screen->Show();
    RunFor(1.5);
    // A value of 1 is the top of the map. The stored 0.25 is still there, but without a playing
    // challenge it is not used.
    EXPECT_NEAR(screen->VerticalScrollValue(), 1.0f, 1e-4);
    // After a play the map scrolls back to where it was.
    Node("chain")->SetPlayingChallenge(Node("chain")->FindAchievement("modes"));
    // The new screen knows the old one just through the statics: the playing challenge set above
    // says that a play took place, and the stored value says where to scroll.
    Build(kMap);
    screen->itemSpacingY = 400.0f;
    screen->Show();
    RunFor(1.5);
    // The tolerance is wider than above because the value is reached by a scroll over time and not
    // by a direct set.
    EXPECT_NEAR(screen->VerticalScrollValue(), 0.25f, 1e-3);
}

TEST_F(ChallengeScreensTest, BackGoesToModeSelectForgettingItsSubScreen) {
    PlayerPrefs::SetString(SceneController::SCENE_MODE_SELECT() + "subScene", "Challenge");
    screen->OnBack();
    RunFor(1.0);
    // The default "x" tells a key that was stored empty from one that is absent. Deleting the key
    // would give "x" and fail.
    EXPECT_EQ(PlayerPrefs::GetString(SceneController::SCENE_MODE_SELECT() + "subScene", "x"), "");
    EXPECT_EQ(loads["ModeSelect4"], 1);
}

}  // namespace

namespace {

// Versions 1 and 2 keep the challenge screen inside mode select, so hiding it is enough. Version 0
// has it in a scene of its own and must load mode select to get back.
TEST_F(ChallengeScreensTest, HideOnlyClosesTheScreenInsideModeSelectAndLoadsModeSelectInTheSplitLayout) {
    struct Case {
        int version;
        bool loadsModeSelect;
    };
    for (const Case c : {Case{2, false}, Case{1, false}, Case{0, true}}) {
        SCOPED_TRACE(c.version);
        loads.clear();
        GameSettings::MODE_SELECT_VERSION = c.version;
        // The names depend on the version just set, so they are reset before the mode select name
        // is asked for.
        SceneController::ResetSceneNamesForTests();
        const std::string modeSelect = SceneController::SCENE_MODE_SELECT();
        // The name may differ from version to version, so each round registers the one it was
        // given and counts loads under it.
        SceneManager::RegisterScene(modeSelect, [this, modeSelect](const engine::Scene&) { ++loads[modeSelect]; });
        Build(kMap);
        screen->Hide();
        RunFor(1.0);
        EXPECT_EQ(loads[modeSelect], c.loadsModeSelect ? 1 : 0);
        if (!c.loadsModeSelect) {
            EXPECT_FALSE(screen->gameObject()->activeSelf());
        }
        panel = nullptr;
    }
    // Drops the names worked out for version 0, so they do not carry over into the next test.
    SceneController::ResetSceneNamesForTests();
}

}  // namespace
