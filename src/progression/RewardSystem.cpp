#include "progression/RewardSystem.h"

#include "progression/RewardReceivedPopup.h"

std::vector<RewardDisplayInfo> RewardSystem::Apply(const IReward&) { return {}; }

std::vector<RewardDisplayInfo> RewardSystem::Apply(const std::vector<std::shared_ptr<IReward>>& rewards) {
    std::vector<RewardDisplayInfo> shown;
    for (const auto& r : rewards) {
        if (!r) continue;
        auto one = Apply(*r);
        shown.insert(shown.end(), one.begin(), one.end());
    }
    return shown;
}

void RewardSystem::HandleReceivedReward(const IReward& reward) {
    pendingRewards.clear();
    pendingRewards = Apply(reward);
    ShowRewardReceivedPopup();
}

void RewardSystem::HandleReceivedRewards(const std::vector<std::shared_ptr<IReward>>& rewards) {
    pendingRewards.clear();
    pendingRewards = Apply(rewards);
    ShowRewardReceivedPopup();
}

void RewardSystem::ShowRewardReceivedPopup() {}

void RewardSystem::Awake() { ins = this; }

void RewardSystem::OnDestroy() {
    if (ins.get() == this) ins = nullptr;
}
