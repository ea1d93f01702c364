#pragma once
// The challenge road map: a tree of challenge nodes that starts at one root. Each node holds
// the challenge achievements that pass it (any one of them does); a node opens when the node
// before it has been passed. The passed flags live in the challenge store of StoreRegistry,
// keyed by node id and achievement id, with the global unlock-all flag on top.
//
// The road map is a packaged JSON asset ("challenges/ChallengeRoadMap"), read leniently:
//   {"start": "root",
//    "challenges": [
//      {"type": "GeneralChallenge", "id": "root", "nextChallenges": ["chain"],
//       "challengeAchievements": [<a ChallengeAchievement record of the achievement catalogue>]},
//      {"type": "EmptyChallenge", "id": "chain", ...}]}
// A node whose record does not read, an achievement that does not read and a next id that
// names no node (or a node already placed, or the root: the map stays a tree) are left out,
// each with a line in the errors and the log.
#include <memory>
#include <string>
#include <vector>

#include "gameplay/activity/GameActivity.h"
#include "progression/Achievement.h"

// Where a node item sits on the map: alone in a chain, or one branch of a fork. Two positions
// are equal when their texts are.
class ChallengeItemPosition {
public:
    explicit ChallengeItemPosition(std::string value) : value_(std::move(value)) {}

    static ChallengeItemPosition Alone() { return ChallengeItemPosition("alone"); }
    static ChallengeItemPosition Left() { return ChallengeItemPosition("left"); }
    static ChallengeItemPosition Center() { return ChallengeItemPosition("center"); }
    static ChallengeItemPosition Right() { return ChallengeItemPosition("right"); }

    const std::string& Value() const { return value_; }
    bool operator==(const ChallengeItemPosition& other) const { return value_ == other.value_; }

private:
    std::string value_;
};

class BaseChallenge : public IChallengeCondition, public std::enable_shared_from_this<BaseChallenge> {
public:
    std::string id;
    std::vector<std::shared_ptr<ChallengeAchievement>> challengeAchievements;
    // Empty slots are ignored.
    std::vector<std::shared_ptr<BaseChallenge>> nextChallenges;
    // Set while the road map is laid out: the node before it is passed (always for the root).
    bool CanPlay = false;

    // The challenge being played, kept across scenes for the rest of the run.
    static inline std::shared_ptr<BaseChallenge> PlayingChallenge;
    static inline std::shared_ptr<ChallengeAchievement> PlayingChallengeAchievement;
    // The road map's vertical scroll value (0 bottom .. 1 top) when a node was last clicked.
    static inline float VerticalMapScrollValue = 0.0f;
    // Process reset: no challenge played, the scroll at 0.
    static void ResetStatics();

    ~BaseChallenge() override = default;

    std::vector<std::shared_ptr<BaseChallenge>> NextChallenges() const;
    bool HasNextChallenge() const { return !NextChallenges().empty(); }
    const std::vector<std::shared_ptr<ChallengeAchievement>>& ChallengeAchievements() const {
        return challengeAchievements;
    }
    // Some achievement of the node is passed for its id, or everything is unlocked.
    bool IsGotOver() const;
    bool Locked() const { return !CanPlay && !IsGotOver(); }

    // The playing achievement accepts the activity (a finished song meeting every condition);
    // then it is marked passed by play for this node and "IChallengeEvent:OnChallengeCollected:"
    // + node + ":" + achievement is sent.
    bool IsMatch(const std::shared_ptr<IGameActivity>& activity) const override;
    // Some condition of the playing achievement that is checked during play already failed.
    bool IsBroken(const PlayResult& running) const override;
    // This node and the achievement become the playing challenge (also for the challenge
    // event handler, which follows PlayingChallenge::current).
    virtual void SetPlayingChallenge(std::shared_ptr<ChallengeAchievement> achievement);

    // The achievement of that id; null when the node has none.
    std::shared_ptr<ChallengeAchievement> FindAchievement(const std::string& achievementId) const;
};

// A node that adds nothing.
class GeneralChallenge : public BaseChallenge {};

// A node no play can pass: only a rewarded ad or the unlock-all flag.
class EmptyChallenge : public BaseChallenge {
public:
    bool IsMatch(const std::shared_ptr<IGameActivity>& activity) const override;
};

class ChallengeRoadMap {
public:
    static constexpr const char* RESOURCE_PATH = "challenges/ChallengeRoadMap";

    std::shared_ptr<BaseChallenge> start;

    const std::shared_ptr<BaseChallenge>& StartChallenge() const { return start; }
    // The node of that id reachable from the root; null when there is none.
    std::shared_ptr<BaseChallenge> Find(const std::string& nodeId) const;
    // Every node reachable from the root, root first, depth first.
    std::vector<std::shared_ptr<BaseChallenge>> AllChallenges() const;

    // The road map from its JSON text (see the top of this file).
    static std::shared_ptr<ChallengeRoadMap> Parse(const std::string& text, std::vector<std::string>* errors = nullptr);
    // The packaged road map; one without a root when there is none.
    static std::shared_ptr<ChallengeRoadMap> Load();
};
