// The challenge result scene: which panel shows for which hand-over, the challenge result
// panel's verdict, summary, buttons and coins, the broken panel's text and unlock offer, the
// replay that a second press cannot start again.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UI.h"
#include "frame/core/BoostState.h"
#include "frame/scenes/SceneController.h"
#include "gameplay/DataTransaction.h"
#include "modes/challenge/ChallengeResultPanels.h"
#include "modes/challenge/ChallengeRoadMap.h"
#include "modes/challenge/ChallengeScreens.h"
#include "modes/challenge/RegisterChallengeMode.h"
#include "progression/AchievementFilters.h"
#include "songs/LevelController.h"
#include "support/EngineFixture.h"

namespace {

// A root whose achievement asks for an accuracy above 70 (and fewer than 10 misses), followed by
// a last node.
const char* kMap = R"({"start": "root", "challenges": [
  {"id": "root", "nextChallenges": ["last"],
   "challengeAchievements": [
     {"id": "acc", "filters": [{"type": "AccuracyFilter", "accuracy": 70, "compareModes": 2},
                               {"type": "MissFilter", "totalMiss": 10, "compareModes": 1}]}]},
  {"id": "last", "challengeAchievements": [
     {"id": "end", "filters": [{"type": "MissFilter", "totalMiss": 10, "compareModes": 1}]}]}]})";

// An unset reference counts as not shown, so a check for "not shown" holds for a button that is
// missing as well as for one that is inactive.
bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }

class ChallengeResultSceneTest : public testsupport::EngineTest {
protected:
    // The node tree is parsed anew in each SetUp. The playing challenge and the expected nodes
    // come from this tree, so comparing them by pointer is meaningful.
    std::shared_ptr<ChallengeRoadMap> map;
    ChallengeGameResultController* scene = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        RegisterChallengeTypes();
        map = ChallengeRoadMap::Parse(kMap);
        // The tests below use the nodes without checking them, so a map that failed to parse has
        // to stop here.
        ASSERT_TRUE(map && map->start);
        engine::GameObject::Create("level")->AddComponent<LevelController>();
    }
    // The names must exist in kMap, since the found node is used unchecked. This has to run before
    // Build, because the panels take their challenge from what is being played.
    void Play(const std::string& node, const std::string& achievement) {
        const auto challenge = map->Find(node);
        challenge->SetPlayingChallenge(challenge->FindAchievement(achievement));
    }
    // What a finished play hands over: the outcome, its finished song and coins.
    static void HandOver(PlayOutcome outcome, float accuracy, int misses, int coins) {
        auto record = std::make_shared<PlayResult>();
        record->accuracy = accuracy;
        record->missCount = misses;
        // The record's win flag follows the outcome, so a broken challenge gives a record that is
        // not won, just as a loss does.
        record->isWin = outcome == PlayOutcome::WIN;
        DataTransaction& data = *DataTransaction::Instance();
        data.gameResult = outcome;
        data.onFinishedSongActivity = std::make_shared<FinishedSongActivity>(record);
        // The context is cleared on every hand-over. A test that wants a broken record must set it
        // after calling HandOver, or it is wiped here.
        data.onBrokeChallengeContext = nullptr;
        data.coinBonus = coins;
    }
    void Build() {
        // The scene reads its data while it is built and in its first frames, so the hand-over and
        // the playing challenge have to be in place by now.
        scene = BuildChallengeResultScene();
        Frames(2);
    }
    ChallengeGameResult& Result() { return *scene->challengeGameResult; }
    ChallengeBrokenGameResult& Broken() { return *scene->challengeBrokenGameResult; }
};

TEST_F(ChallengeResultSceneTest, TheChallengeDecidesTheVerdictAndTheButtons) {
    struct Case {
        const char* what;
        PlayOutcome handed;
        float accuracy;
        bool victory;
    };
    // Each case has 2 misses, which keeps the limit of 10, so the first two differ by accuracy
    // alone: 90 > 70 holds and 50 > 70 does not. The third meets both filters and is lost all the
    // same.
    const Case cases[] = {
        {"a won song that meets the achievement", PlayOutcome::WIN, 90, true},
        {"a won song under the accuracy", PlayOutcome::WIN, 50, false},
        {"a lost song whatever the achievement says", PlayOutcome::LOSE, 90, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Play("root", "acc");
        HandOver(c.handed, c.accuracy, 2, 0);
        Build();
        ASSERT_TRUE(scene->panelShown);
        ChallengeGameResult& result = Result();
        EXPECT_TRUE(result.gameObject()->activeSelf());
        EXPECT_FALSE(Broken().gameObject()->activeSelf());
        // The scene writes its verdict back over the outcome it was handed. In the second case WIN
        // goes in and LOSE is read here.
        EXPECT_EQ(DataTransaction::Instance()->gameResult, c.victory ? PlayOutcome::WIN : PlayOutcome::LOSE);
        const std::string label = result.txtGameResult->text;
        EXPECT_NE(label.find(c.victory ? "VICTORY" : "LOSE"), std::string::npos) << label;
        EXPECT_NE(label.find(c.victory ? "#FBEF73" : "#FF1300"), std::string::npos) << label;
        EXPECT_TRUE(Shown(result.btnHome));
        // Next and replay exclude each other: a victory leads on, anything else offers another
        // try.
        EXPECT_EQ(Shown(result.btnNext), c.victory);
        EXPECT_EQ(Shown(result.btnReplay), !c.victory);
        EXPECT_FALSE(Shown(result.btnUnlockAndReplay));
        EXPECT_FALSE(Shown(result.btnUnlockByCoinAndNext));
        // The summary is the achievement's condition list, not the song result's lines.
        const std::string summary = result.txtResult->text;
        EXPECT_NE(summary.find("Accuracy"), std::string::npos) << summary;
        EXPECT_NE(summary.find("Miss"), std::string::npos) << summary;
        // "Score:" stands for the lines of an ordinary song result, which must not appear in this
        // panel.
        EXPECT_EQ(summary.find("Score:"), std::string::npos) << summary;
        EXPECT_FALSE(result.coinRewardInfo->gameObject()->activeSelf()) << "no coins, no coin view";
    }
}

TEST_F(ChallengeResultSceneTest, CoinsShowWhenThePlayEarnedSomeAndNextLeadsToTheRoadMap) {
    Play("root", "acc");
    HandOver(PlayOutcome::WIN, 90, 0, 15);
    Build();
    EXPECT_TRUE(Result().coinRewardInfo->gameObject()->activeSelf());
    // This local map is the road map screen and hides the fixture's node tree of the same name.
    ChallengeController* map = Result().challengeController.get();
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(map->gameObject()->activeSelf());
    // The button's own click event is invoked rather than a panel method, so the wiring of the
    // button is tested too.
    Result().btnNext->GetComponent<engine::Button>()->onClick.Invoke();
    Frames(1);
    EXPECT_TRUE(map->gameObject()->activeSelf());
    EXPECT_FALSE(map->Items().empty());
}

TEST_F(ChallengeResultSceneTest, TheUnlockOfferNeedsAnUnpassedChallengeWithANextOne) {
    struct Case {
        const char* what;
        const char* node;
        const char* achievement;
        bool passedBefore;
        bool offered;
    };
    // The offer needs both conditions: "acc" under root has a node after it and is offered until
    // it is passed, while "last" leads nowhere and gets no offer although it is not passed.
    const Case cases[] = {
        {"root not passed, a node follows", "root", "acc", false, true},
        {"root already passed", "root", "acc", true, false},
        {"the last node", "last", "end", false, false},
    };
    for (const bool broken : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (broken ? " (broken panel)" : " (result panel)"));
            TearDown();
            SetUp();
            Play(c.node, c.achievement);
            // Stored before the scene is built, so the panel finds the node passed already and not
            // through this play.
            if (c.passedBefore) map->Find(c.node)->FindAchievement(c.achievement)->MarkGotOver(c.node);
            // An accuracy of 50 and 10 misses fail every filter in kMap (50 > 70 and 10 < 10 are
            // both false), so no case can pass its node through the hand-over itself.
            HandOver(broken ? PlayOutcome::CHALLENGE_BROKEN : PlayOutcome::LOSE, 50, 10, 0);
            Build();
            EXPECT_EQ(broken ? Shown(Broken().btnUnlockWithAds) : Shown(Result().btnUnlockAndNext), c.offered);
        }
    }
}

TEST_F(ChallengeResultSceneTest, TheBrokenPanelShowsTheRecordThatBrokeIt) {
    Play("root", "acc");
    // Switched on first, so that finding it off later shows that the panel cleared it.
    BoostState::SetActive(BoostType::GhostTap, true);
    // The finished song says 0 misses and the broken context below says 10. The ": 10" in the text
    // can therefore come from the context alone.
    HandOver(PlayOutcome::CHALLENGE_BROKEN, 50, 0, 0);
    auto record = std::make_shared<PlayResult>();
    record->missCount = 10;
    DataTransaction::Instance()->onBrokeChallengeContext =
        std::make_shared<ChallengeBrokenContext>(record, BaseChallenge::PlayingChallenge);
    Build();
    ChallengeBrokenGameResult& broken = Broken();
    ASSERT_TRUE(broken.gameObject()->activeSelf());
    EXPECT_FALSE(Result().gameObject()->activeSelf());
    EXPECT_EQ(broken.txtContent->text, BaseChallenge::PlayingChallengeAchievement->GetProgressText(*record));
    EXPECT_NE(broken.txtContent->text.find(": 10"), std::string::npos) << broken.txtContent->text;
    EXPECT_FALSE(BoostState::IsActive(BoostType::GhostTap)) << "the boosts are cleared";
    EXPECT_EQ(broken.Challenge(), map->Find("root"));
}

TEST_F(ChallengeResultSceneTest, ABrokenReportWithoutARecordShowsAnEmptyRecordsProgress) {
    Play("root", "acc");
    // HandOver leaves the broken context null, and the panel has to show something without it: the
    // progress text of a fresh PlayResult, with its count at 0.
    HandOver(PlayOutcome::CHALLENGE_BROKEN, 50, 0, 0);
    Build();
    const std::string text = Broken().txtContent->text;
    EXPECT_EQ(text, BaseChallenge::PlayingChallengeAchievement->GetProgressText(PlayResult()));
    EXPECT_NE(text.find(": 0"), std::string::npos) << text;
}

TEST_F(ChallengeResultSceneTest, ASecondReplayPressStartsNothing) {
    int loads = 0;
    engine::SceneManager::RegisterScene(SceneController::SCENE_GAME_CHALLENGE(),
                                        [&loads](const engine::Scene&) { ++loads; });
    Play("root", "acc");
    HandOver(PlayOutcome::CHALLENGE_BROKEN, 50, 0, 0);
    Build();
    // Set by hand to stand for a first press whose scene load is still running.
    scene->isReplayPress = true;
    Broken().OnClickBtnReplay();
    Frames(1);
    EXPECT_FALSE(scene->nextSceneLoad) << "a replay is under way already";
    // With the flag cleared the same call goes through, which shows that the flag was what held it
    // back. The press then sets the flag itself.
    scene->isReplayPress = false;
    Broken().OnClickBtnReplay();
    Frames(1);
    EXPECT_TRUE(scene->isReplayPress);
    ASSERT_TRUE(scene->nextSceneLoad);
    EXPECT_EQ(scene->nextSceneName, SceneController::SCENE_GAME_CHALLENGE());
    // The callback refers to the local counter, so it is removed before the test returns.
    engine::SceneManager::UnregisterScene(SceneController::SCENE_GAME_CHALLENGE());
}

}  // namespace
