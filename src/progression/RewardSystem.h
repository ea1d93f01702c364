#pragma once
// RewardSystem: grants rewards and shows each received item in turn in the scene's reward popup.
//
// Apply is the grant itself (the unlock flags, coins and item counts in the progress store, the
// coin views refreshed, open gacha popups told) and needs no scene component: callers without a
// RewardSystem in their scene grant through it directly and show nothing. A scene that grants
// rewards with popups places one RewardSystem; `ins` names the newest. Each grant empties the
// popup queue first, so a later grant replaces what an earlier one still had to show (both
// grants' store writes stand).
#include <concepts>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "progression/RewardData.h"
#include "progression/RewardDisplayInfo.h"

class RewardReceivedPopup;

class RewardSystem : public engine::Component {
public:
    static inline engine::Ref<RewardSystem> ins;

    // Called after a grant added gacha items, so that open gacha popups show the new counts.
    // Set by the gacha screens; empty means nobody listens.
    static inline std::function<void()> onGachaItemsChanged;

    engine::Ref<RewardReceivedPopup> rewardReceivedPopup;
    std::vector<RewardDisplayInfo> pendingRewards;

    // Grants one reward and gives the entries to show for it, in order (none for a reward that
    // gave nothing: a song-unlock type, an unknown type, a missing or exhausted source).
    static std::vector<RewardDisplayInfo> Apply(const IReward& reward);
    // Grants each reward in list order; the entries of all of them, in order.
    static std::vector<RewardDisplayInfo> Apply(const std::vector<std::shared_ptr<IReward>>& rewards);
    // The same for a list of a reward class (RewardData, as the authored records hold them).
    template <class R>
        requires(std::derived_from<R, IReward> && !std::same_as<R, IReward>)
    static std::vector<RewardDisplayInfo> Apply(const std::vector<std::shared_ptr<R>>& rewards) {
        return Apply(std::vector<std::shared_ptr<IReward>>(rewards.begin(), rewards.end()));
    }

    void ClaimReward(const RewardData& reward) { HandleReceivedReward(reward); }
    // Empties the queue, grants, queues what the grant gave, shows the first entry.
    void HandleReceivedReward(const IReward& reward);
    void HandleReceivedRewards(const std::vector<std::shared_ptr<IReward>>& rewards);
    template <class R>
        requires(std::derived_from<R, IReward> && !std::same_as<R, IReward>)
    void HandleReceivedRewards(const std::vector<std::shared_ptr<R>>& rewards) {
        HandleReceivedRewards(std::vector<std::shared_ptr<IReward>>(rewards.begin(), rewards.end()));
    }
    // Queues the entries of a grant made earlier through Apply (replacing what was still to
    // show) and shows the first; grants nothing.
    void ShowGranted(std::vector<RewardDisplayInfo> granted);
    // Shows the next queued entry; nothing when the queue is empty.
    void ShowRewardReceivedPopup();

    void Awake() override;
    void OnDestroy() override;
};
