#pragma once
// GachaDrawer: picks one prize of a gacha by weighted chance. Each prize takes the share
// weight / total of the roll range [0, 100], in list order; the ranges are written back into the
// prizes (probFrom, probTo). A roll on a bound shared by two prizes takes the earlier one.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "gameplay/activity/GachaMasterCollection.h"
#include "progression/RewardData.h"

class GachaDrawer {
public:
    // The fewest reward slots a popup spins over (the highlight trail is five slots long).
    static constexpr std::size_t kMinSlots = 5;

    // Why a draw of `master` over `slotCount` slots cannot be made: no prize, a total weight
    // that is not positive, fewer than kMinSlots slots, or a prize that no slot shows (slot i
    // shows prize i mod the prize count). Empty when it can be made.
    static std::string WhyNotDrawable(const GachaMaster& master, std::size_t slotCount);

    // Writes the ranges and gives the index of the prize the roll falls in; a roll in no range
    // (float rounding below 100) takes the last prize of positive weight. Nothing when the total
    // weight is not positive (logged).
    std::optional<std::size_t> DrawIndex(GachaMaster& master, float roll) const;
    // The same with a roll from the engine's random source, in [0, 100] both ends included.
    std::optional<std::size_t> DrawIndex(GachaMaster& master) const;

    // The drawn prize's reward; none when nothing can be drawn.
    std::shared_ptr<RewardData> Draw(GachaMaster& master) const;
};
