#include "progression/CoinRewardInfo.h"

#include "frame/ui/UIFormat.h"

void CoinRewardInfo::SetInfo(int coinCount, float coinMultiplier) {
    coins = coinCount;
    multiplier = coinMultiplier;
    if (engine::Text* t = txtCoin.get()) t->text = std::to_string(coins);
    if (engine::Text* t = txtMultiplier.get()) t->text = "x" + UIFormat::PlainNumber(multiplier);
}

void CoinRewardInfo::SetItemRewardInfo(std::vector<GachaItemData> rewards) {
    items = std::move(rewards);
    engine::Text* t = txtItems.get();
    if (!t) return;
    std::string lines;
    for (const GachaItemData& entry : items) {
        if (!lines.empty()) lines += '\n';
        lines += entry.item.id + " x" + std::to_string(entry.count);
    }
    t->text = lines;
}
