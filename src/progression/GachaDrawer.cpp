/*
 * Turns prize weights into percentage ranges, finds the range a roll falls in and reads that
 * prize's reward. WhyNotDrawable is a separate check that callers make beforehand, as the draw
 * itself knows nothing of slots.
 */
#include "progression/GachaDrawer.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "frame/core/GameLog.h"

std::string GachaDrawer::WhyNotDrawable(const GachaMaster& master, std::size_t slotCount) {
    const std::size_t prizes = master.listRewards.size();
    if (prizes == 0) return "gacha " + master.id + " has no prizes";
    float total = 0;
    for (const GachaRewardMaster& r : master.listRewards) total += r.weight;
    // Written as a negated comparison so that a NaN total is refused too.
    if (!(total > 0)) return "gacha " + master.id + " has no positive total weight";
    if (slotCount < kMinSlots)
        return "gacha " + master.id + " has " + std::to_string(slotCount) + " slots, needs " + std::to_string(kMinSlots);
    // With 6 prizes on 5 slots, prize 5 would have no slot for the spin to stop on.
    if (slotCount < prizes)
        return "gacha " + master.id + " shows " + std::to_string(slotCount) + " slots for " + std::to_string(prizes) +
               " prizes";
    return {};
}

std::optional<std::size_t> GachaDrawer::DrawIndex(GachaMaster& master, float roll) const {
    float total = 0;
    for (const GachaRewardMaster& r : master.listRewards) total += r.weight;
    if (!(total > 0)) {
        engine::Debug::LogError("Gacha " + master.id + ": no prize can be drawn (total weight " +
                                std::to_string(total) + ")");
        return std::nullopt;
    }
    float running = 0;
    // Weights 1, 1 and 2 give the ranges 0 to 25, 25 to 50 and 50 to 100; a roll of 25 takes index
    // 0, as the search stops at the first match.
    for (GachaRewardMaster& r : master.listRewards) {
        r.probFrom = running;
        running += r.weight / total * 100.0f;
        r.probTo = running;
    }
    GameLog::Log("PROB RAND = ", roll);
    std::optional<std::size_t> result;
    for (std::size_t i = 0; i < master.listRewards.size() && !result; ++i)
        if (master.listRewards[i].probFrom <= roll && roll <= master.listRewards[i].probTo) result = i;
    if (!result)
        for (std::size_t i = master.listRewards.size(); i-- > 0 && !result;)
            if (master.listRewards[i].weight > 0) result = i;
    // The index is set by now: a positive total means at least one positive weight for the
    // fallback to find.
    GameLog::Log("Reward result = ", master.listRewards[*result].RewardId());
    return result;
}

std::optional<std::size_t> GachaDrawer::DrawIndex(GachaMaster& master) const {
    GameLog::Log("DRAW GACHA :: ", master.id);
    return DrawIndex(master, engine::Random::Range(0.0f, 100.0f));
}

// Null means no prize or an unreadable one, both logged, so the caller must test it before
// spending items.
std::shared_ptr<RewardData> GachaDrawer::Draw(GachaMaster& master) const {
    const std::optional<std::size_t> index = DrawIndex(master);
    if (!index) return nullptr;
    std::string error;
    std::shared_ptr<RewardData> reward = RewardData::FromJson(master.listRewards[*index].reward, &error);
    if (!reward)
        engine::Debug::LogError("Gacha " + master.id + ": prize " + std::to_string(*index) + " does not read: " + error);
    return reward;
}
