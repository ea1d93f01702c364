// The challenge road map's nodes: reading the map, the stored pass states, the playing
// challenge, and passing by play through the landed challenge event handler.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ProcessReset.h"
#include "engine/platform/PlayerPrefs.h"
#include "frame/analytics/AnalyticsSink.h"
#include "gameplay/activity/GameActivityCenter.h"
#include "modes/challenge/ChallengeRoadMap.h"
#include "progression/AchievementFilters.h"
#include "progression/AchievementHandlers.h"
#include "support/EngineFixture.h"
#include "../../progression/RecordingSink.h"

using engine::PlayerPrefs;

namespace {

// A map as the packaged one is shaped: a root, a chain node, a fork of three (the last empty).
const char* kMap = R"({"start": "root", "challenges": [
  {"type": "GeneralChallenge", "id": "root", "nextChallenges": ["chain"],
   "challengeAchievements": [
     {"id": "acc", "title": "Sharp", "difficultMode": 2, "gameModes": [0, 7],
      "songFilter": {"type": "SongFilter", "targetSpecificSong": true, "songId": "tutorial"},
      "filters": [{"type": "AccuracyFilter", "accuracy": 70, "compareModes": 2}]},
     {"id": "miss", "title": "Steady",
      "filters": [{"type": "MissFilter", "totalMiss": 10, "compareModes": 1}]}]},
  {"id": "chain", "nextChallenges": ["left", "center", "right"],
   "challengeAchievements": [{"id": "c1", "filters": [{"type": "MissFilter", "totalMiss": 10, "compareModes": 1}]}]},
  {"id": "left", "challengeAchievements": [{"id": "l1"}]},
  {"id": "center", "challengeAchievements": [{"id": "m1"}]},
  {"type": "EmptyChallenge", "id": "right",
   "challengeAchievements": [{"id": "r1", "filters": [{"type": "MissFilter", "totalMiss": 10, "compareModes": 1}]}]}]})";

// Keeps the order of the list and expects no empty slots, as it reads the id of each node
// directly.
std::vector<std::string> Ids(const std::vector<std::shared_ptr<BaseChallenge>>& nodes) {
    std::vector<std::string> out;
    for (const auto& n : nodes) out.push_back(n->id);
    return out;
}

// The accuracy defaults to 100, which is above the 70 that "acc" asks for, so a call with misses
// alone leaves the miss filter to decide.
std::shared_ptr<FinishedSongActivity> Finished(int misses, float accuracy = 100.0f) {
    auto record = std::make_shared<PlayResult>();
    record->missCount = misses;
    record->accuracy = accuracy;
    return std::make_shared<FinishedSongActivity>(record);
}

class ChallengeRoadMapTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Installed before the map is read and before any node is played, so the designs list
        // covers everything sent in a test body.
        AnalyticsSink::Install(&sink);
        map = ChallengeRoadMap::Parse(kMap, &errors);
        ASSERT_TRUE(map->start);
    }
    // Reads the stored flags by their full keys instead of asking the achievement, so a changed
    // key format is noticed too. The first number is "passed", the second "passed by an ad", and a
    // missing key reads as 0.
    std::pair<int, int> Stored(const std::string& node, const std::string& achievement) const {
        return {PlayerPrefs::GetInt("ChallengeStorage_GetOver_" + node + "_" + achievement, 0),
                PlayerPrefs::GetInt("ChallengeStorage_GetOverByAds_" + node + "_" + achievement, 0)};
    }
    RecordingSink sink;
    std::shared_ptr<ChallengeRoadMap> map;
    std::vector<std::string> errors;
};

TEST_F(ChallengeRoadMapTest, TheMapReadsAsATreeFromItsRootWithItsKindsAndAchievements) {
    // The message calls front() on a list that is empty when all is well. That is fine here, as
    // the streamed part is evaluated just when the expectation fails.
    EXPECT_TRUE(errors.empty()) << errors.front();
    // The walk starts at the root, and a node comes before those that follow it. As the only fork
    // sits at the end, depth-first and breadth-first order look the same in this map.
    EXPECT_EQ(Ids(map->AllChallenges()), (std::vector<std::string>{"root", "chain", "left", "center", "right"}));
    EXPECT_EQ(map->StartChallenge()->id, "root");
    // "chain" has no type in the map, so a node without one reads as a GeneralChallenge.
    EXPECT_TRUE(std::dynamic_pointer_cast<GeneralChallenge>(map->Find("chain")));
    EXPECT_TRUE(std::dynamic_pointer_cast<EmptyChallenge>(map->Find("right")));
    EXPECT_EQ(map->Find("nowhere"), nullptr);
    const auto root = map->Find("root");
    ASSERT_EQ(root->ChallengeAchievements().size(), 2u);
    const auto acc = root->FindAchievement("acc");
    ASSERT_TRUE(acc);
    // The song may be named by the achievement itself or by its song filter, and either place is
    // accepted here.
    EXPECT_EQ(acc->SongId().empty() ? acc->songFilter->songId : acc->SongId(), "tutorial");
    // The map holds plain numbers: difficultMode 2 reads as hard, and gameModes 0 and 7 read as
    // FreePlay and FreePlayNoteUp, in the order given.
    EXPECT_EQ(acc->DifficultMode(), Difficulty::hard);
    EXPECT_EQ(acc->GameModes(), (std::vector<GameMode>{GameMode::FreePlay, GameMode::FreePlayNoteUp}));
    // An achievement without modes plays in free play only.
    EXPECT_EQ(root->FindAchievement("miss")->GameModes(), (std::vector<GameMode>{GameMode::FreePlay}));
    EXPECT_TRUE(root->HasNextChallenge());
    EXPECT_FALSE(map->Find("left")->HasNextChallenge());
    EXPECT_EQ(Ids(map->Find("chain")->NextChallenges()), (std::vector<std::string>{"left", "center", "right"}));
}

TEST_F(ChallengeRoadMapTest, EmptySlotsAmongTheNextNodesAreSkipped) {
    auto root = map->Find("root");
    // The slots are put straight into the raw list, one before and one after the real node, so
    // NextChallenges has to filter and cannot just trim one end.
    root->nextChallenges.insert(root->nextChallenges.begin(), nullptr);
    root->nextChallenges.push_back(nullptr);
    EXPECT_EQ(Ids(root->NextChallenges()), (std::vector<std::string>{"chain"}));
    EXPECT_TRUE(root->HasNextChallenge());
    // A list with nothing but an empty slot has size 1 and still means that no node follows, so
    // HasNextChallenge cannot go by the size.
    map->Find("left")->nextChallenges = {nullptr};
    EXPECT_FALSE(map->Find("left")->HasNextChallenge());
}

TEST_F(ChallengeRoadMapTest, BadRecordsAreLeftOutWithAReasonAndTheRestStillReads) {
    struct Case {
        const char* what;
        const char* text;
        const char* reason;
        std::vector<std::string> nodes;
    };
    // Each text has one thing wrong, and its reason must be the first one reported. The node lists
    // show how far the damage goes: without a usable root nothing is read, while a bad node, link
    // or achievement costs just itself.
    const Case cases[] = {
        {"not json", "{", "not a JSON object", {}},
        {"no list", R"({"start": "a"})", "\"challenges\" is not a list", {}},
        {"no root", R"({"start": "x", "challenges": [{"id": "a"}]})", "names no challenge", {}},
        {"unknown kind", R"({"start": "a", "challenges": [{"id": "a", "nextChallenges": ["b"]}, {"type": "Odd", "id": "b"}]})",
         "unknown type", {"a"}},
        {"no id", R"({"start": "a", "challenges": [{"id": "a"}, {"type": "GeneralChallenge"}]})", "has no id", {"a"}},
        {"id taken", R"({"start": "a", "challenges": [{"id": "a", "nextChallenges": ["b"]}, {"id": "b"}, {"id": "b"}]})",
         "its id is taken", {"a", "b"}},
        {"unknown next", R"({"start": "a", "challenges": [{"id": "a", "nextChallenges": ["zz", "b"]}, {"id": "b"}]})",
         "it names no challenge", {"a", "b"}},
        {"loop to the root", R"({"start": "a", "challenges": [{"id": "a", "nextChallenges": ["b"]}, {"id": "b", "nextChallenges": ["a"]}]})",
         "already has a place", {"a", "b"}},
        {"two parents", R"({"start": "a", "challenges": [{"id": "a", "nextChallenges": ["b", "c"]}, {"id": "b", "nextChallenges": ["c"]}, {"id": "c"}]})",
         "already has a place", {"a", "b", "c"}},
        {"bad achievement", R"({"start": "a", "challenges": [{"id": "a", "challengeAchievements": [{"title": "no id"}, {"id": "ok"}]}]})",
         "has no id", {"a"}},
        {"not a challenge achievement", R"({"start": "a", "challenges": [{"id": "a", "challengeAchievements": [{"type": "GeneralAchievement", "id": "g"}]}]})",
         "not a ChallengeAchievement", {"a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> why;
        // Parse gives back a map object even for text that is not JSON. It is then empty rather
        // than null, so the list can be asked for in every case.
        const auto read = ChallengeRoadMap::Parse(c.text, &why);
        // Stops before front() is called on an empty list.
        ASSERT_FALSE(why.empty());
        EXPECT_NE(why.front().find(c.reason), std::string::npos) << why.front();
        EXPECT_EQ(Ids(read->AllChallenges()), c.nodes);
    }
    std::vector<std::string> why;
    // Index 9 is the "bad achievement" case. A case added or removed before it shifts the index,
    // and this check would then read another text.
    const auto kept = ChallengeRoadMap::Parse(cases[9].text, &why);
    EXPECT_EQ(kept->Find("a")->ChallengeAchievements().size(), 1u) << "the good achievement stays";
}

TEST_F(ChallengeRoadMapTest, TheStoredFlagsGiveTheThreeStatesAndUnlockAllPassesEveryNode) {
    const auto root = map->Find("root");
    const auto acc = root->FindAchievement("acc");
    auto chain = map->Find("chain");
    // The action is a plain function pointer, so the lambdas below cannot capture and get the
    // achievement and node id as arguments. Null means that the state is looked at as it is.
    struct Step {
        const char* what;
        void (*act)(const ChallengeAchievement&, const std::string&);
        std::pair<int, int> stored;
        bool passed;
    };
    // The steps build on each other and their order matters. An ad sets both flags (1, 1). Play
    // afterwards keeps the first and clears the second (1, 0), so the node stays passed but no
    // longer counts as passed by an ad.
    const Step steps[] = {
        {"not passed", nullptr, {0, 0}, false},
        {"passed by an ad", [](const ChallengeAchievement& a, const std::string& n) { a.MarkGotOverByAds(n); }, {1, 1}, true},
        {"passed by play afterwards", [](const ChallengeAchievement& a, const std::string& n) { a.MarkGotOver(n); }, {1, 0}, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.act) s.act(*acc, "root");
        EXPECT_EQ(Stored("root", "acc"), s.stored);
        EXPECT_EQ(acc->IsGotOver("root"), s.passed);
        EXPECT_EQ(acc->IsGotOverByAds("root"), s.stored.second == 1);
        EXPECT_EQ(root->IsGotOver(), s.passed);
    }
    // The same achievement id under another node is another flag.
    EXPECT_FALSE(acc->IsGotOver("chain"));
    // A node is locked until the one before it lets it play or it is passed itself.
    chain->CanPlay = false;
    EXPECT_TRUE(chain->Locked());
    chain->CanPlay = true;
    EXPECT_FALSE(chain->Locked());
    // Closed again before the unlock-all key is set, so that the key alone can explain why the
    // node is open below.
    chain->CanPlay = false;
    PlayerPrefs::SetInt("UnlockAllChallengeKey", 1);
    for (const auto& node : map->AllChallenges()) {
        SCOPED_TRACE(node->id);
        EXPECT_TRUE(node->IsGotOver());
        EXPECT_FALSE(node->Locked());
    }
}

TEST_F(ChallengeRoadMapTest, APlayMeetingThePlayingAchievementPassesItByPlayAndSendsTheCollectedEvent) {
    const auto chain = map->Find("chain");
    const auto c1 = chain->FindAchievement("c1");
    // One call sets the two statics of BaseChallenge and the PlayingChallenge that the event
    // handler asks. They must agree, since the road map uses the former and the game scene the
    // latter.
    chain->SetPlayingChallenge(c1);
    EXPECT_EQ(BaseChallenge::PlayingChallenge, chain);
    EXPECT_EQ(BaseChallenge::PlayingChallengeAchievement, c1);
    ASSERT_TRUE(PlayingChallenge::current);
    EXPECT_EQ(PlayingChallenge::current->challengeId, "chain");
    EXPECT_EQ(PlayingChallenge::current->achievement, c1);

    // Ten misses fail "fewer than 10": nothing is stored, nothing sent.
    EXPECT_FALSE(chain->IsMatch(Finished(10)));
    // IsMatch is more than a question: when it holds, it also stores the pass and sends the event.
    // That is why the flags and the sink are checked after a failed match as well.
    EXPECT_EQ(Stored("chain", "c1"), std::make_pair(0, 0));
    PlayResult running;
    running.missCount = 10;
    // At 10 misses "fewer than 10" can no longer be met, so the running play is broken. At 9 it
    // still can.
    EXPECT_TRUE(chain->IsBroken(running));
    running.missCount = 9;
    EXPECT_FALSE(chain->IsBroken(running));
    // A running record is no finished play.
    EXPECT_FALSE(chain->IsMatch(std::make_shared<ChallengeProgressActivity>(std::make_shared<PlayResult>())));
    EXPECT_TRUE(sink.designs.empty());

    // The ad flag is set first so that its clearing can be seen: the pair goes from (1, 1) to (1,
    // 0). The event is sent although the node already counted as passed.
    c1->MarkGotOverByAds("chain");
    EXPECT_TRUE(chain->IsMatch(Finished(9)));
    EXPECT_EQ(Stored("chain", "c1"), std::make_pair(1, 0)) << "passed by play clears the ad flag";
    // Comparing the whole list also shows that the failed match and the running record above sent
    // nothing. The event ends with the node id and the achievement id.
    EXPECT_EQ(sink.designs, (std::vector<std::string>{"IChallengeEvent:OnChallengeCollected:chain:c1"}));
}

TEST_F(ChallengeRoadMapTest, AnEmptyNodeIsNeverPassedByPlayOnlyByAnAdOrUnlockAll) {
    const auto right = map->Find("right");
    const auto r1 = right->FindAchievement("r1");
    // No misses would meet the "fewer than 10" of r1, so the refusal below comes from the kind of
    // the node and not from its filter.
    right->SetPlayingChallenge(r1);
    EXPECT_FALSE(right->IsMatch(Finished(0)));
    EXPECT_FALSE(right->IsGotOver());
    EXPECT_TRUE(sink.designs.empty());
    // Through the game scene's challenge handler as well.
    auto* handler = engine::GameObject::Create("Challenge")->AddComponent<ChallengeEventHandler>();
    Frames(1);
    // The activity is given to the handler directly, without the queue, so its effect can be
    // checked without another frame.
    handler->Handle(Finished(0));
    EXPECT_EQ(Stored("right", "r1"), std::make_pair(0, 0));
    r1->MarkGotOverByAds("right");
    EXPECT_TRUE(right->IsGotOver());
    // The pass is gone as soon as the preferences are, so a node reads its state from them each
    // time and keeps no copy. The key below then has to open it without any stored pass.
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(right->IsGotOver());
    PlayerPrefs::SetInt("UnlockAllChallengeKey", 1);
    EXPECT_TRUE(right->IsGotOver());
}

TEST_F(ChallengeRoadMapTest, TheGameScenesChallengeHandlerPassesThePlayingNodeThroughIt) {
    const auto root = map->Find("root");
    root->SetPlayingChallenge(root->FindAchievement("acc"));
    auto* handler = engine::GameObject::Create("Challenge")->AddComponent<ChallengeEventHandler>();
    Frames(1);
    // "acc" has no miss filter, so the 50 misses do not matter, and accuracy decides: 60 > 70 is
    // false, 80 > 70 is true.
    handler->Handle(Finished(50, 60.0f));
    EXPECT_EQ(Stored("root", "acc"), std::make_pair(0, 0)) << "60 % is not above 70 %";
    handler->Handle(Finished(50, 80.0f));
    EXPECT_EQ(Stored("root", "acc"), std::make_pair(1, 0));
    // The first, failed play must not have sent an event, so the count is 1 after two finished
    // songs.
    EXPECT_EQ(sink.Count("IChallengeEvent:OnChallengeCollected:root:acc"), 1);
    EXPECT_FALSE(root->FindAchievement("miss")->IsGotOver("root")) << "only the playing achievement";
}

TEST_F(ChallengeRoadMapTest, TheProcessResetForgetsThePlayingChallengeAndTheScroll) {
    const auto root = map->Find("root");
    root->SetPlayingChallenge(root->FindAchievement("acc"));
    // A value other than 0, so that the reset can be seen. The playing challenge and the scroll
    // are statics, which outlive any scene and keep their values until the process reset clears
    // them.
    BaseChallenge::VerticalMapScrollValue = 0.4f;
    engine::ProcessReset::RunAll();
    EXPECT_EQ(BaseChallenge::PlayingChallenge, nullptr);
    EXPECT_EQ(BaseChallenge::PlayingChallengeAchievement, nullptr);
    EXPECT_EQ(BaseChallenge::VerticalMapScrollValue, 0.0f);
}

TEST(ChallengeItemPositionTest, PositionsAreEqualByTheirText) {
    EXPECT_EQ(ChallengeItemPosition::Alone().Value(), "alone");
    EXPECT_EQ(ChallengeItemPosition::Left().Value(), "left");
    EXPECT_EQ(ChallengeItemPosition::Center().Value(), "center");
    EXPECT_EQ(ChallengeItemPosition::Right().Value(), "right");
    // A position built from plain text equals the named one, so positions read from text can be
    // compared with the named ones directly.
    EXPECT_EQ(ChallengeItemPosition("left"), ChallengeItemPosition::Left());
    EXPECT_FALSE(ChallengeItemPosition::Left() == ChallengeItemPosition::Right());
}

}  // namespace
