// The activity queue: pushing and registering once, the once-a-frame dispatch by declared
// kinds, lost plays dropped when unhandled, pushes during a dispatch, and the reward records
// of the progress systems, the contexts the activities hand out, and a failing handler.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "gameplay/activity/GachaMasterCollection.h"
#include "gameplay/activity/GameActivityCenter.h"
#include "progression/LeaderboardRegistry.h"
#include "frame/core/GameLog.h"
#include "support/EngineFixture.h"

namespace {

// Records what it is handed, by kind.
class Recorder : public ActivityHandler {
public:
    std::vector<std::shared_ptr<IGameActivity>> received;
    // Optional hook, run after the activity has been recorded. A hook that throws therefore still
    // leaves its call counted in `received`.
    std::function<void(const std::shared_ptr<IGameActivity>&)> onHandle;
    void Handle(const std::shared_ptr<IGameActivity>& activity) override {
        received.push_back(activity);
        if (onHandle) onHandle(activity);
    }
};

class ProgressOnly : public Recorder {
public:
    // The declaration is keyed by the class named in the template argument and runs with each new
    // instance, so declaring the same class again has to be harmless.
    ProgressOnly() { SupportedActivitiesAttribute::Declare<ProgressOnly, ChallengeProgressActivity>(); }
};

class Achievements : public Recorder {
public:
    Achievements() {
        // Names Achievements itself, even when the constructor runs as part of a derived class.
        // Such a class gets no entry of its own from here.
        SupportedActivitiesAttribute::Declare<Achievements, FinishedSongActivity, LostGameActivity,
                                              ActionEventActivity>();
    }
};

// Derives from a declaring class and declares nothing of its own.
class UndeclaredAchievements : public Achievements {};

// A kind derived from a declared one.
class SpecialFinishedSong : public FinishedSongActivity {
public:
    using FinishedSongActivity::FinishedSongActivity;
};

std::shared_ptr<PlayResult> Record() { return std::make_shared<PlayResult>(); }

class GameActivityCenterTest : public testsupport::EngineTest {
protected:
    GameActivityCenter* center() { return GameActivityCenter::Instance(); }
};

// The expected form is 8-4-4-4-12 lowercase hex digits, which puts the dashes at positions 8, 13,
// 18 and 23 of 36 characters. Handlers carry ids as well, and two instances of one class differ.
TEST_F(GameActivityCenterTest, IdsAreFreshGuidTexts) {
    const std::string a = FinishedSongActivity(Record()).Id();
    const std::string b = FinishedSongActivity(Record()).Id();
    EXPECT_NE(a, b);
    ASSERT_EQ(a.size(), 36u);
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23)
            EXPECT_EQ(a[i], '-') << a;
        else
            EXPECT_TRUE((a[i] >= '0' && a[i] <= '9') || (a[i] >= 'a' && a[i] <= 'f')) << a;
    }
    EXPECT_NE(ProgressOnly().Id(), ProgressOnly().Id());
}

TEST_F(GameActivityCenterTest, AHandlerRegisteredTwiceIsCalledOnceAndOneUnregisterRemovesIt) {
    Achievements handler;
    center()->Register(&handler);
    // The second Register adds nothing, and registrations are not counted: the single Unregister
    // below empties the list, and the one activity arrives once.
    center()->Register(&handler);
    center()->PushActivity(std::make_shared<FinishedSongActivity>(Record()));
    Frames(1);
    EXPECT_EQ(handler.received.size(), 1u);
    center()->Unregister(&handler);
    EXPECT_TRUE(center()->handlers().empty());
    Achievements stranger;
    center()->Unregister(&stranger);  // not registered: nothing changes
    EXPECT_TRUE(center()->handlers().empty());
}

// The check for duplicates looks at what is waiting in the queue, not at what was delivered
// before. A second push is dropped while the first still waits, and the same object can be queued
// again after its dispatch.
TEST_F(GameActivityCenterTest, OneActivityPushedTwiceQueuesOnceAndAgainAfterItsDispatch) {
    Achievements handler;
    center()->Register(&handler);
    auto won = std::make_shared<FinishedSongActivity>(Record());
    center()->PushActivity(won);
    center()->PushActivity(won);
    EXPECT_EQ(center()->activities().size(), 1u);
    Frames(1);
    ASSERT_EQ(handler.received.size(), 1u);
    // The handler gets the very object that was pushed, compared here by pointer.
    EXPECT_EQ(handler.received[0], won);
    center()->PushActivity(won);
    Frames(1);
    EXPECT_EQ(handler.received.size(), 2u);
}

TEST_F(GameActivityCenterTest, TwoActivitiesOfOneKindGoInPushOrderToEveryHandlerInRegistrationOrder) {
    std::vector<std::string> calls;
    Achievements first, second;
    first.onHandle = [&](const auto& a) { calls.push_back("first " + a->Id()); };
    second.onHandle = [&](const auto& a) { calls.push_back("second " + a->Id()); };
    center()->Register(&first);
    center()->Register(&second);
    auto a = std::make_shared<FinishedSongActivity>(Record());
    auto b = std::make_shared<FinishedSongActivity>(Record());
    center()->PushActivity(a);
    center()->PushActivity(b);
    Frames(1);
    // The outer order is that of the activities, the inner one that of the handlers: the first
    // activity reaches both handlers before the second one reaches either.
    EXPECT_EQ(calls, (std::vector<std::string>{"first " + a->Id(), "second " + a->Id(), "first " + b->Id(),
                                               "second " + b->Id()}));
    EXPECT_TRUE(center()->activities().empty());
}

TEST_F(GameActivityCenterTest, WithOnlyAProgressHandlerALostPlayIsDroppedAndAWonOneWaits) {
    auto won = std::make_shared<FinishedSongActivity>(Record());
    auto lost = std::make_shared<LostGameActivity>(Record());
    center()->PushActivity(won);
    center()->PushActivity(lost);
    // No handler at all: nothing moves, the lost play included.
    Frames(3);
    // Dropping needs at least one registered handler. Until then a lost play waits like the
    // others, so activities pushed before the handlers exist are kept.
    EXPECT_EQ(center()->activities().size(), 2u);

    ProgressOnly progress;
    center()->Register(&progress);
    Frames(1);
    // The registered handler declares neither kind. The lost play is discarded in that dispatch,
    // while the finished song stays queued.
    ASSERT_EQ(center()->activities().size(), 1u);
    EXPECT_EQ(center()->activities()[0], won);
    Frames(5);
    EXPECT_EQ(center()->activities().size(), 1u) << "the won play waits for a handler that takes it";
    // The lost play was removed without being handed over, since a handler sees just the kinds it
    // declares.
    EXPECT_TRUE(progress.received.empty());

    // It reaches the first handler that takes it, once.
    Achievements achievements;
    center()->Register(&achievements);
    // The first frame delivers the waiting play and the second would show a repeated delivery.
    Frames(2);
    ASSERT_EQ(achievements.received.size(), 1u);
    EXPECT_EQ(achievements.received[0], won);
    EXPECT_TRUE(center()->activities().empty());
}

TEST_F(GameActivityCenterTest, KindsMatchOnlyAsTheHandlersOwnClassDeclaresThem) {
    struct Case {
        const char* what;
        // A factory, because the cases build different classes behind one interface and the check
        // depends on the concrete class of the object.
        std::function<std::shared_ptr<IGameActivity>()> make;
        bool takenByAchievements;
    };
    // The last case is the telling one: SpecialFinishedSong is a FinishedSongActivity in C++
    // terms, but kinds are compared by exact class, so declaring the base does not cover it.
    const std::vector<Case> cases = {
        {"won", [] { return std::make_shared<FinishedSongActivity>(Record()); }, true},
        {"lost", [] { return std::make_shared<LostGameActivity>(Record()); }, true},
        {"action event", [] { return std::make_shared<ActionEventActivity>(std::make_shared<ActionEvent>("jump")); },
         true},
        {"challenge progress", [] { return std::make_shared<ChallengeProgressActivity>(Record()); }, false},
        {"challenge broken", [] { return std::make_shared<ChallengeBrokenActivity>(nullptr, Record()); }, false},
        {"a kind derived from a declared one", [] { return std::make_shared<SpecialFinishedSong>(Record()); }, false},
    };
    Achievements achievements;
    // Its base constructor declares kinds for Achievements. The lookup goes by the handler's own
    // class, finds nothing there, and so refuses kinds its base accepts.
    UndeclaredAchievements undeclared;
    for (const Case& c : cases) {
        const auto activity = c.make();
        EXPECT_EQ(GameActivityCenter::Supports(achievements, *activity), c.takenByAchievements) << c.what;
        EXPECT_FALSE(GameActivityCenter::Supports(undeclared, *activity)) << c.what;
    }
    center()->Register(&undeclared);
    center()->PushActivity(std::make_shared<FinishedSongActivity>(Record()));
    Frames(2);
    EXPECT_TRUE(undeclared.received.empty());
    // A handler that supports nothing still takes part in the dispatch, yet the finished song is
    // neither delivered nor lost.
    EXPECT_EQ(center()->activities().size(), 1u);
}

TEST_F(GameActivityCenterTest, AnActivityPushedWhileHandlingArrivesInTheNextFrame) {
    Achievements handler;
    auto follower = std::make_shared<ActionEventActivity>(std::make_shared<ActionEvent>("after"));
    handler.onHandle = [&](const std::shared_ptr<IGameActivity>& a) {
        // The follower comes through this same hook a frame later. Without the comparison it would
        // push itself again on each dispatch and the queue would not run empty.
        if (a != follower) center()->PushActivity(follower);
    };
    center()->Register(&handler);
    center()->PushActivity(std::make_shared<FinishedSongActivity>(Record()));
    Frames(1);
    EXPECT_EQ(handler.received.size(), 1u);
    // The follower was pushed during the dispatch and is still queued after it: a running dispatch
    // does not pick up newcomers, so a handler that pushes cannot keep one frame going forever.
    ASSERT_EQ(center()->activities().size(), 1u);
    EXPECT_EQ(center()->activities()[0], follower);
    Frames(1);
    ASSERT_EQ(handler.received.size(), 2u);
    EXPECT_EQ(handler.received[1], follower);
}

TEST_F(GameActivityCenterTest, GachaMastersReadFromTheirDocumentAndBadDocumentsAreRefused) {
    // The second entry ended in the past and the third names no item, so both are left out of the
    // active list. The other two have no end time and count as open.
    auto collection = GachaMasterCollection::Parse(R"({"gachaMasters": [
        {"id": "m1", "itemRequire": {"id": "star"}},
        {"id": "m2", "endTime": "2000-01-01", "itemRequire": {"id": "moon"}},
        {"id": "m3", "itemRequire": {}},
        {"id": "m4", "itemRequire": {"id": "sun"}}]})");
    ASSERT_TRUE(collection);
    std::vector<std::string> items;
    for (const GachaMaster& m : collection->ActiveGachaMasters()) items.push_back(m.itemRequire.id);
    EXPECT_EQ(items, (std::vector<std::string>{"star", "sun"}));
    // Four ways to be malformed: no text, a list at the top level, a number where the list
    // belongs, and a list entry that is not an object. Each gives an empty result and fills in the
    // error text.
    for (const char* bad : {"", "[1]", R"({"gachaMasters": 3})", R"({"gachaMasters": [1]})"}) {
        std::string error;
        EXPECT_FALSE(GachaMasterCollection::Parse(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    // The packaged collection: one open gacha of eight prize slots' worth, every prize with its icon.
    const auto packaged = GachaMasterCollection::Load();
    ASSERT_TRUE(packaged);
    const auto active = packaged->ActiveGachaMasters();
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active[0].itemRequire.id, "ticket");
    EXPECT_TRUE(active[0].itemRequire.icon);
    ASSERT_EQ(active[0].listRewards.size(), 3u);
    for (const GachaRewardMaster& prize : active[0].listRewards) {
        EXPECT_TRUE(prize.icon) << prize.name;
        // With a weight above 0 on each of its three prizes, the packaged gacha has something to
        // draw and no prize that is merely on show.
        EXPECT_GT(prize.weight, 0) << prize.name;
        EXPECT_FALSE(prize.RewardId().empty()) << prize.name;
    }
}

TEST_F(GameActivityCenterTest, AThrowingHandlerIsLoggedAndTheOthersGetTheActivityOnce) {
    GameLog::SetEnabled(true);
    engine::LogCapture log;
    Achievements first, failing, third;
    // The handler that throws is registered between two sound ones: the third shows that the
    // dispatch carries on after the exception, the first that nothing is delivered again because
    // of it.
    failing.onHandle = [](const auto&) { throw std::runtime_error("broken counter"); };
    center()->Register(&first);
    center()->Register(&failing);
    center()->Register(&third);
    auto won = std::make_shared<FinishedSongActivity>(Record());
    center()->PushActivity(won);
    // More frames than the dispatch needs, so an activity put back after the failure would show up
    // as a second call.
    Frames(3);
    GameLog::SetEnabled(false);
    EXPECT_EQ(first.received.size(), 1u);
    ASSERT_EQ(third.received.size(), 1u);
    EXPECT_EQ(third.received[0], won);
    EXPECT_EQ(failing.received.size(), 1u) << "called once, not again in the later frames";
    EXPECT_TRUE(center()->activities().empty());
    // One failure should be traceable from the log alone, so it has to name the handler's class,
    // the activity's class and the text of the exception.
    EXPECT_TRUE(log.Contains("Achievements")) << "the handler's kind is named";
    EXPECT_TRUE(log.Contains("FinishedSongActivity"));
    EXPECT_TRUE(log.Contains("broken counter"));
    // The handlers are locals registered by address, so they are taken out before they go out of
    // scope.
    center()->Unregister(&first);
    center()->Unregister(&failing);
    center()->Unregister(&third);
}

TEST_F(GameActivityCenterTest, EachContextReadIsANewContextAroundThePayload) {
    const auto record = Record();
    const FinishedSongActivity won(record);
    const LostGameActivity lost(record);
    // The casts give both entries one pointer type, which the braced list needs to deduce its
    // element type.
    for (const IGameActivity* activity : {static_cast<const IGameActivity*>(&won), static_cast<const IGameActivity*>(&lost)}) {
        const auto a = activity->Context();
        const auto b = activity->Context();
        // Both contexts are alive at this point, so different pointers really mean two objects.
        // The record inside is shared, not copied, as the pointer comparisons below show.
        EXPECT_NE(a, b) << "a new object per read";
        const auto* ma = dynamic_cast<const MatchRecordContext*>(a.get());
        const auto* mb = dynamic_cast<const MatchRecordContext*>(b.get());
        ASSERT_TRUE(ma && mb);
        EXPECT_EQ(ma->Record(), record);
        EXPECT_EQ(mb->Record(), record);
    }
    // The activity is a temporary that is gone after this statement. Its context stays usable and
    // still leads to the same record.
    const auto progress = ChallengeProgressActivity(record).Context();
    ASSERT_TRUE(dynamic_cast<const ChallengeProgressContext*>(progress.get()));
    EXPECT_EQ(dynamic_cast<const ChallengeProgressContext&>(*progress).Record(), record);
    // Both context classes offer Record(), but neither stands in for the other, so code that
    // filters on MatchRecordContext does not count a play in progress as a finished one.
    EXPECT_FALSE(dynamic_cast<const MatchRecordContext*>(progress.get())) << "a filter of finished plays refuses it";

    // An empty subclass is enough here: the context just has to hand back the same condition
    // pointer it was given.
    class Rule : public IChallengeCondition {};
    const auto rule = std::make_shared<Rule>();
    const auto broken = ChallengeBrokenActivity(rule, record).Context();
    const auto* b = dynamic_cast<const ChallengeBrokenContext*>(broken.get());
    ASSERT_TRUE(b);
    EXPECT_EQ(b->Record(), record);
    EXPECT_EQ(b->Challenge(), rule);

    const auto event = std::make_shared<ActionEvent>("jump");
    const auto action = ActionEventActivity(event).Context();
    ASSERT_TRUE(dynamic_cast<const ActionEventContext*>(action.get()));
    EXPECT_EQ(dynamic_cast<const ActionEventContext&>(*action).Event(), event);

    // An empty context still carries a record, with score 0, so readers need no null check. The
    // record is new per call, so filling one in does not affect another.
    const auto empty = ChallengeProgressContext::CreateEmpty();
    ASSERT_TRUE(empty->Record());
    EXPECT_NE(empty->Record(), ChallengeProgressContext::CreateEmpty()->Record());
    EXPECT_EQ(empty->Record()->score, 0);
}

TEST_F(GameActivityCenterTest, AModeWithoutABoardGetsTheNullLeaderboardWhosePostsDoNothing) {
    auto board = LeaderboardRegistry::GetLeaderboard(GameMode::TwoBrakkan);
    // A mode without a board yields an object, not a null pointer, so callers can post and read
    // without asking first.
    ASSERT_TRUE(board);
    EXPECT_TRUE(board->TopList().empty());
    bool called = false;
    board->PostScore(100, [&] { called = true; }, [&](std::string) { called = true; });
    // Neither callback runs, so code that waits for one of them after posting would not hear back
    // from this board.
    EXPECT_FALSE(called);
    EXPECT_NE(board, LeaderboardRegistry::GetLeaderboard(GameMode::TwoBrakkan));  // a new one each time
}

}  // namespace
