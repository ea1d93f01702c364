// The challenge game controllers of the four play modes on a hand-made play field, with the
// scene's challenge event handler and a playing challenge of a miss limit (and, where asked,
// an accuracy that only a finished play can show): which steps report progress, where a
// broken challenge stops the play, what a won or lost play hands over (outcome and coins),
// that reports and finished songs of another play are not taken as this one's, and the
// handler ids.
#include <gtest/gtest.h>

#include <memory>
#include <functional>
#include <map>
#include <set>
#include <type_traits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "frame/core/GameSettings.h"
#include "frame/core/SupportedActivitiesAttribute.h"
#include "frame/scenes/SceneController.h"
#include "frame/stores/PlayerProgressStore.h"
#include "gameplay/DataTransaction.h"
#include "gameplay/activity/GameActivityCenter.h"
#include "gameplay/notes/BoxBase.h"
#include "modes/challenge/ChallengeGameControllers.h"
#include "progression/Achievement.h"
#include "progression/AchievementFilters.h"
#include "progression/AchievementHandlers.h"
#include "songs/LevelController.h"
#include "support/PlayField.h"

namespace {

using engine::GameObject;
using namespace testsupport::playfield;

// The challenge as the event handler asks it: the achievement's own rules.
class AchievementRules : public IChallengeCondition {
public:
    // The rules share ownership of the achievement, which must not be null because both IsBroken
    // and IsMatch go straight through it.
    explicit AchievementRules(std::shared_ptr<ChallengeAchievement> a) : achievement(std::move(a)) {}
    bool IsBroken(const PlayResult& running) const override { return achievement->IsBroken(running); }
    bool IsMatch(const std::shared_ptr<IGameActivity>& activity) const override {
        return achievement->IsMatch(activity);
    }
    std::shared_ptr<ChallengeAchievement> achievement;
};

// Fewer than `misses` misses, and when `accuracy` is above 0 an accuracy above it.
std::shared_ptr<ChallengeAchievement> MakeAchievement(int misses, float accuracy) {
    // For MakeAchievement(10, 0) the result has one filter, misses < 10: nine misses hold and the
    // tenth fails. MakeAchievement(10, 90) adds a second one, accuracy > 90.
    auto achievement = std::make_shared<ChallengeAchievement>();
    achievement->id = "limit";
    auto miss = std::make_shared<MissFilter>();
    miss->totalMiss = misses;
    miss->compareModes = CompareMode::LESS_THAN;
    achievement->filters.push_back(miss);
    // A floor of 0 adds no filter at all. A filter of "more than 0" would be something else: it
    // would fail a play whose accuracy is exactly 0.
    if (accuracy > 0) {
        auto acc = std::make_shared<AccuracyFilter>();
        acc->accuracy = accuracy;
        acc->compareModes = CompareMode::MORE_THAN;
        achievement->filters.push_back(acc);
    }
    return achievement;
}

// The controller with a load that only marks it loaded. It declares the controller's
// activities for itself: the queue matches a handler by its exact class.
template <class Controller>
class Fielded : public Controller {
public:
    Fielded() { SupportedActivitiesAttribute::Declare<Fielded, ChallengeBrokenActivity, FinishedSongActivity>(); }
    // The song argument is ignored and the coroutine ends without a wait, so the controller counts
    // as loaded without level data or notes.
    engine::Routine LoadGameRoutine(std::shared_ptr<Song>) override {
        this->isGameLoaded = true;
        co_return;
    }
};

// One suite body runs for four controllers. Its base depends on the template parameter, so
// inherited members such as game and Frames have to be reached through this-> or Base::, or they
// do not compile.
template <class Controller>
class ChallengeControllerTest : public testsupport::PlayFieldTest<Fielded<Controller>> {
protected:
    using Base = testsupport::PlayFieldTest<Fielded<Controller>>;
    int resultLoads = 0;

    void SetUp() override {
        Base::SetUp();
        resultLoads = 0;
        // The result scene is replaced by a counter. That lets a test tell "not opened" (0) from
        // "opened once" (1) and from a play that is handed over twice (2).
        engine::SceneManager::RegisterScene(SceneController::SCENE_CHALLENGE_GAME_RESULT(),
                                            [this](const engine::Scene&) { ++resultLoads; });
        GameObject::Create("handler")->AddComponent<ChallengeEventHandler>();
        // The default challenge allows nine misses and asks for no accuracy. A test that needs
        // another one calls Play again, which replaces it.
        Play(MakeAchievement(10, 0));
        // One frame passes with the handler and the challenge in place before the play is marked
        // PLAYING. The tests count frames from here, so another frame added to SetUp or taken from
        // it may shift what they expect.
        this->Frames(1);
        this->game->gameState = GameState::PLAYING;
    }
    void TearDown() override {
        // The scene callback captures this, so it is removed before the fixture goes away.
        engine::SceneManager::UnregisterScene(SceneController::SCENE_CHALLENGE_GAME_RESULT());
        Base::TearDown();
    }
    // The achievement goes in twice: as itself and wrapped in AchievementRules as the condition.
    // Both come from the same object, so what is asked and what is judged cannot differ.
    void Play(std::shared_ptr<ChallengeAchievement> achievement) {
        auto playing = std::make_shared<PlayingChallenge>();
        playing->challengeId = "node";
        playing->achievement = achievement;
        playing->challenge = std::make_shared<AchievementRules>(achievement);
        PlayingChallenge::current = playing;
    }
    // Counts the progress reports still waiting in the shared queue, without taking them out.
    // Activities of other kinds fail the cast and are skipped. A call after Frames would miss the
    // reports which that frame has already handed to the handler.
    static int QueuedReports() {
        int n = 0;
        for (const auto& a : GameActivityCenter::Instance()->activities())
            if (dynamic_cast<const ChallengeProgressActivity*>(a.get())) ++n;
        return n;
    }
    // Spawns a note in the given lane and puts it on the line where a touch is judged, so that a
    // test can pass it on as a touched box without letting the song run.
    BoxBase* Box(int lane) {
        BoxBaseData note;
        note.start_time = 1.0f;
        note.note_id = lane;
        note.mustHitSection = true;
        auto* g = this->game;
        BoxBase* box = g->SpawnBox(note, 1.0f, 0.0f, GameSettings::DEFAULT_BOX_SIZE, true, lane, false, true, "", 0);
        box->transform()->setPosition({kLaneX[lane], g->GetPerfectAreaPosition(false).y, 0.0f});
        // The box keeps its position in a field of its own. It is copied after the move, as
        // otherwise it would still hold the place where the box was spawned.
        box->boxPosition = box->transform()->position();
        return box;
    }
    // The shooting controller reports nothing for a wrong press, and the other three report it
    // once. The step table below takes its expected count from this.
    static constexpr bool kReportsWrongPress = !std::is_same_v<Controller, ShootingChallengeGameController>;
};

using Controllers = ::testing::Types<ChallengeGameController, DTUChallengeGameController,
                                     ShootingChallengeGameController, TarnwickChallengeGameController>;
TYPED_TEST_SUITE(ChallengeControllerTest, Controllers);

TYPED_TEST(ChallengeControllerTest, EachJudgedTouchMissWrongPressAndScoreChangeReportsOnce) {
    auto* game = this->game;
    struct Step {
        const char* what;
        std::function<void()> run;
        int reports;
    };
    // The steps run in this order on one game. The score change comes before the judged touch, and
    // the last report is still expected to show a score of 40, so the touch effect must not add
    // points itself.
    const std::vector<Step> steps = {
        {"miss", [game] { game->MissNote(1, 1, ""); }, 1},
        {"wrong press", [game] { game->MissPressButton(2, false); }, this->kReportsWrongPress ? 1 : 0},
        {"score change", [game] { game->updateScore(40); }, 1},
        {"judged touch", [this, game] { game->PlayBoxTouchedEffectText(this->Box(0)); }, 1},
    };
    for (const Step& step : steps) {
        // Both counts are compared as differences, since the reports of earlier steps stay in the
        // counter and in the queue. For the second step on the shooting controller both
        // differences are 0.
        const int before = game->progressReports;
        const int queuedBefore = this->QueuedReports();
        step.run();
        EXPECT_EQ(game->progressReports - before, step.reports) << step.what;
        // What the queue got is what the count says (nothing takes them before the next frame).
        EXPECT_EQ(this->QueuedReports() - queuedBefore, step.reports) << step.what;
    }
    // Each report carries the record as it was then, not the live one.
    game->MissNote(0, 1, "");
    const auto& queued = GameActivityCenter::Instance()->activities();
    // Guards the back() call below, which is undefined on an empty queue.
    ASSERT_FALSE(queued.empty());
    const auto* last = dynamic_cast<const ChallengeProgressActivity*>(queued.back().get());
    ASSERT_NE(last, nullptr);
    // A different address shows that the report carries a snapshot. Its numbers still equal the
    // live ones because nothing has changed the game since the last miss.
    EXPECT_NE(last->Record().get(), game->playResult.get());
    EXPECT_EQ(last->Record()->missCount, game->missCount);
    EXPECT_EQ(last->Record()->score, 40);
}

TYPED_TEST(ChallengeControllerTest, TheTenthMissBreaksTheChallengeAndOpensTheBrokenResult) {
    auto* game = this->game;
    // The misses go round the lanes 0, 1, 2, 3 and end in lane 0 again, so the limit has to count
    // them together and not lane by lane.
    for (int i = 0; i < 9; ++i) game->MissNote(i % 4, 1, "");
    // A broken challenge needs two frames to reach the result scene. Three are run, so a count of
    // 0 means that no break was reported, not that it is still under way.
    this->Frames(3);
    EXPECT_EQ(this->resultLoads, 0) << "nine misses keep a limit of fewer than ten";
    EXPECT_EQ(game->gameState, GameState::PLAYING);

    // The tenth miss makes 10 < 10 false, and that breaks the challenge.
    game->MissNote(0, 1, "");
    // The handler answers the report in the next frame, the controller the answer in the one after.
    this->Frames(1);
    ASSERT_EQ(game->gameState, GameState::PLAYING);
    this->Frames(1);
    EXPECT_EQ(this->resultLoads, 1);
    // The hand-over is read from the shared DataTransaction, where the result scene finds it. The
    // broken context carries the record with all ten misses, including the one that broke the
    // limit.
    const DataTransaction& data = *DataTransaction::Instance();
    EXPECT_EQ(data.gameResult, PlayOutcome::CHALLENGE_BROKEN);
    EXPECT_EQ(data.coinBonus, 0);
    ASSERT_TRUE(data.onBrokeChallengeContext);
    ASSERT_TRUE(data.onBrokeChallengeContext->Record());
    EXPECT_EQ(data.onBrokeChallengeContext->Record()->missCount, 10);
}

TYPED_TEST(ChallengeControllerTest, AWonSongHandsOverWinAndPaysOnlyWhenTheConditionsHold) {
    GameSettings::IS_COIN_SYSTEM_ENABLED = 1;
    struct Case {
        const char* what;
        float accuracy;  // the achievement's accuracy floor (0: none)
        int misses;      // misses before the song ends
        int coins;
    };
    // In the last case three misses keep the miss limit (3 < 10), but the accuracy of a play with
    // nothing but misses is not above 90. The song is still won, and just the coins are withheld.
    const std::vector<Case> cases = {
        {"no condition failed", 0, 0, GameSettings::COIN_BONUS_CHALLENGE},
        {"misses within the limit", 0, 3, GameSettings::COIN_BONUS_CHALLENGE},
        {"accuracy below the floor", 90, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework has already run SetUp once for this test, so each case first tears that
        // down and builds a new field. The framework's own TearDown then closes the last one,
        // which keeps the calls paired.
        this->TearDown();
        this->SetUp();
        // The coin switch is set again after SetUp, so that a case does not depend on what the
        // fixture does to the settings.
        GameSettings::IS_COIN_SYSTEM_ENABLED = 1;
        // Takes the place of the challenge from SetUp before any miss is made, so the whole play
        // is judged by this case's conditions.
        this->Play(MakeAchievement(10, c.accuracy));
        auto* game = this->game;
        for (int i = 0; i < c.misses; ++i) game->MissNote(0, 1, "");
        // Coins are measured as a difference, which makes the check independent of the balance the
        // case starts with. It also shows that coinBonus was really paid and not just announced.
        const int coinsBefore = PlayerProgressStore::GetCoins();
        game->WinGame();
        EXPECT_EQ(this->resultLoads, 0) << "the win only reports";
        this->Frames(2);
        EXPECT_EQ(this->resultLoads, 1);
        const DataTransaction& data = *DataTransaction::Instance();
        EXPECT_EQ(data.gameResult, PlayOutcome::WIN);
        EXPECT_EQ(data.coinBonus, c.coins);
        EXPECT_EQ(PlayerProgressStore::GetCoins() - coinsBefore, c.coins);
        ASSERT_TRUE(data.onFinishedSongActivity);
        // This compares pointers: the finished song hands over the play's own record, whereas a
        // progress report carries a copy.
        EXPECT_EQ(data.onFinishedSongActivity->Record(), game->playResult);
    }
}

TYPED_TEST(ChallengeControllerTest, AGameOverHandsOverALossWithTheRecordMarkedLost) {
    GameSettings::IS_COIN_SYSTEM_ENABLED = 1;
    auto* game = this->game;
    game->gameOver();
    // A single frame is enough for a loss, while the win above is given two.
    this->Frames(1);
    EXPECT_EQ(this->resultLoads, 1);
    const DataTransaction& data = *DataTransaction::Instance();
    EXPECT_EQ(data.gameResult, PlayOutcome::LOSE);
    EXPECT_EQ(data.coinBonus, 0);
    ASSERT_TRUE(data.onFinishedSongActivity);
    EXPECT_FALSE(data.onFinishedSongActivity->Record()->isWin);
}

TYPED_TEST(ChallengeControllerTest, LeavingThePlayGoesToTheChallengeScreenOrToModeSelect) {
    struct Case {
        const char* what;
        bool home;  // the pause panel's home (else the mode-select button)
        const char* eventId;
        std::string target;
    };
    // A non-empty event id takes the place of the mode-select scene: with "ev-scene" the button
    // loads "ev-scene", with an empty id it loads SCENE_MODE_SELECT.
    const std::vector<Case> cases = {
        {"home from the pause panel", true, "", SceneController::SCENE_CHALLENGE()},
        {"the mode-select button", false, "", SceneController::SCENE_MODE_SELECT()},
        {"the mode-select button during an event", false, "ev-scene", "ev-scene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        this->TearDown();
        this->SetUp();
        std::map<std::string, int> loads;
        // All three scenes are registered in every case, so a load of the wrong one is counted as
        // well and shows up in the size check.
        for (const std::string& name : {SceneController::SCENE_CHALLENGE(), SceneController::SCENE_MODE_SELECT(),
                                        std::string("ev-scene")})
            engine::SceneManager::RegisterScene(name, [&loads, name](const engine::Scene&) { ++loads[name]; });
        auto* level = GameObject::Create("level")->AddComponent<LevelController>();
        // The controllers find the level through this static. It is set by hand here and cleared
        // at the end of each case, so it cannot point into a field that has been torn down.
        LevelController::ins = level;
        level->eventId = c.eventId;
        if (c.home)
            this->game->GoToHome();
        else
            this->game->GoToModeSelect();
        // The wait before the interstitial is at most a second of the game clock.
        this->Frames(70);
        EXPECT_EQ(loads[c.target], 1);
        // The lookup above adds its key even when the scene was not loaded, but then it fails
        // itself with 0. A size of 1 after it means that neither of the other two scenes was
        // loaded.
        EXPECT_EQ(loads.size(), 1u);
        // The callbacks hold a reference to the local loads map, so they must be gone before this
        // loop body ends.
        for (const std::string& name : {SceneController::SCENE_CHALLENGE(), SceneController::SCENE_MODE_SELECT(),
                                        std::string("ev-scene")})
            engine::SceneManager::UnregisterScene(name);
        LevelController::ins = nullptr;
    }
}

TYPED_TEST(ChallengeControllerTest, ReportsAndFinishedSongsOfAnotherPlayAreNotThisPlays) {
    auto* game = this->game;
    // Fifty misses are far over the limit of ten, so taking any of these activities for this
    // play's would end it.
    PlayResult stranger;
    stranger.missCount = 50;
    GameActivityCenter& center = *GameActivityCenter::Instance();
    // The challenge is the one being played, and just the play named in the record is a different
    // one. Matching by challenge alone would therefore stop the game here.
    center.PushActivity(std::make_shared<ChallengeBrokenActivity>(
        PlayingChallenge::current->challenge, std::make_shared<ChallengeProgressRecord>(stranger, "an earlier play")));
    // This one carries a plain PlayResult, which names no play at all. A record whose play cannot
    // be told must not count as this play's either.
    center.PushActivity(std::make_shared<ChallengeBrokenActivity>(PlayingChallenge::current->challenge,
                                                                  std::make_shared<PlayResult>(stranger)));
    // A finished song with a record that is not the game's own playResult object.
    center.PushActivity(std::make_shared<FinishedSongActivity>(std::make_shared<PlayResult>(stranger)));
    this->Frames(3);
    EXPECT_EQ(this->resultLoads, 0);
    EXPECT_EQ(game->gameState, GameState::PLAYING);
    // An empty handedOver shows that no outcome was taken, even one that had not yet led to a
    // scene load.
    EXPECT_FALSE(game->handedOver.has_value());
}

class ChallengeHandlerIdTest : public testsupport::EngineTest {};

TEST_F(ChallengeHandlerIdTest, EveryControllerHasAnIdOfItsOwn) {
    std::set<std::string> ids;
    std::vector<ChallengePlay*> made;
    // Two rounds give two controllers of each class, eight in all, so an id derived from the class
    // alone would be caught.
    for (int round = 0; round < 2; ++round) {
        made.push_back(GameObject::Create("a")->AddComponent<ChallengeGameController>());
        made.push_back(GameObject::Create("b")->AddComponent<DTUChallengeGameController>());
        made.push_back(GameObject::Create("c")->AddComponent<ShootingChallengeGameController>());
        made.push_back(GameObject::Create("d")->AddComponent<TarnwickChallengeGameController>());
    }
    for (ChallengePlay* play : made) {
        EXPECT_EQ(play->Id(), play->handlerId);
        EXPECT_EQ(play->handlerId.size(), 36u);
        ids.insert(play->handlerId);
    }
    // The set drops duplicates, so its size equals the number of controllers just when all eight
    // ids differ.
    EXPECT_EQ(ids.size(), made.size());
}

}  // namespace
