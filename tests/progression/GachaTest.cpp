// The gacha draw: weighted ranges and refusals; the popup's spin over the built-in ring of eight
// slots; paying and granting in one step at the draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "frame/core/GameLog.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/ui/Toast.h"
#include "frame/ui/ToastManager.h"
#include "frame/ui/UITemplate.h"
#include "frame/FrameTypes.h"
#include "engine/core/Transform.h"
#include "engine/ui/UI.h"
#include "gameplay/activity/GachaMasterCollection.h"
#include "progression/GachaController.h"
#include "progression/GachaDrawer.h"
#include "progression/GachaPopup.h"
#include "support/EngineFixture.h"

namespace {

// A coin prize of `coins` under the id "r<coins>".
GachaRewardMaster CoinPrize(int coins, float weight) {
    // The number of coins doubles as the prize's name, so a test can tell which prize was drawn
    // either from the id a slot shows or from the coins that arrive.
    GachaRewardMaster prize;
    prize.reward = {{"id", "r" + std::to_string(coins)}, {"rewardType", 12}, {"num", coins}};
    prize.weight = weight;
    return prize;
}

// One round costs 5 "ticket" items. Prizes are numbered from 1 in the order of the weights, so the
// prize at index i grants i + 1 coins: Gacha({1, 0, 0}) offers r1, r2 and r3, of which r1 alone
// has weight. An empty list gives a gacha without prizes.
GachaMaster Gacha(std::vector<float> weights) {
    GachaMaster master;
    master.id = "g1";
    master.itemRequire.id = "ticket";
    master.numItemPerRound = 5;
    int coins = 1;
    for (float w : weights) master.listRewards.push_back(CoinPrize(coins++, w));
    return master;
}

class GachaTest : public testsupport::EngineTest {
protected:
    // Reads the last of the pool's active toasts. With none showing it returns a marker text, so a
    // failed comparison prints something readable and back() is not called on an empty list.
    static std::string LastToast() {
        const auto& shown = ToastManager::Instance()->pool().activeObjects();
        return shown.empty() ? "<none>" : shown.back()->GetComponent<Toast>()->infoText;
    }
    // The step time is set here so that the length of a spin in frames does not hang on the
    // controller's default.
    GachaPopup* Popup() {
        GachaPopup* popup = GachaController::BuildBuiltInPopup(nullptr);
        popup->stepInterval = 0.02f;
        return popup;
    }
};

// The weights 1, 1, 2 add up to 4, so on a roll from 0 to 100 they take 25, 25 and 50.
// Neighbouring ranges share their bound: a roll of 25 fits both [0, 25] and [25, 50], and the
// earlier prize gets it.
TEST_F(GachaTest, WeightsSplitTheRollRangeAndABoundGoesToTheEarlierPrize) {
    GachaDrawer drawer;
    GachaMaster master = Gacha({1, 1, 2});
    struct Roll {
        float roll;
        std::size_t prize;
    };
    for (const Roll r : {Roll{0, 0}, Roll{25, 0}, Roll{25.01f, 1}, Roll{50, 1}, Roll{50.01f, 2}, Roll{100, 2}}) {
        EXPECT_EQ(drawer.DrawIndex(master, r.roll), r.prize) << r.roll;
    }
    // Gacha() sets no ranges, so these values come from DrawIndex, which writes them into the
    // master it is given.
    const float expected[][2] = {{0, 25}, {25, 50}, {50, 100}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(master.listRewards[i].probFrom, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(master.listRewards[i].probTo, expected[i][1]) << i;
    }

    // A first prize of weight 0 has the range [0, 0].
    GachaMaster zeroFirst = Gacha({0, 1});
    // The bound rule holds for an empty range too: a roll of exactly 0 takes the weightless prize,
    // and the smallest step above it already belongs to the next one.
    EXPECT_EQ(drawer.DrawIndex(zeroFirst, 0.0f), 0u);
    EXPECT_EQ(drawer.DrawIndex(zeroFirst, 0.0001f), 1u);
    EXPECT_EQ(drawer.DrawIndex(zeroFirst, 100.0f), 1u);

    // A roll beyond every range (float rounding below 100) takes the last prize that has weight.
    GachaMaster trailingZero = Gacha({1, 1, 0});
    // The ranges are [0, 50], [50, 100] and [100, 100], and 100.5 lies past them. The fallback
    // skips index 2, which has no weight, and settles on index 1.
    EXPECT_EQ(drawer.DrawIndex(trailingZero, 100.5f), 1u);

    // Seeded: the engine's roll picks the same prize twice, and only prizes with weight.
    GachaMaster seeded = Gacha({0, 1, 3});
    // The generator is reseeded before both draws, so they see the same roll. Prize 0 has the
    // range [0, 0] and would need a roll of exactly 0, which the test counts on these seeds not
    // giving.
    for (int seed = 1; seed <= 20; ++seed) {
        engine::Random::InitState(seed);
        const auto first = drawer.DrawIndex(seeded);
        engine::Random::InitState(seed);
        ASSERT_TRUE(first);
        EXPECT_EQ(drawer.DrawIndex(seeded), first);
        EXPECT_NE(*first, 0u) << seed;
    }
}

TEST_F(GachaTest, ADrawWithoutWeightsEnoughSlotsOrAShownPrizeIsRefused) {
    GachaDrawer drawer;
    GachaMaster none = Gacha({0, 0});
    engine::LogCapture log;
    // Logging is switched on just around the refused draw, whose error line is checked below, and
    // the capture is in place before it.
    GameLog::SetEnabled(true);
    EXPECT_FALSE(drawer.DrawIndex(none, 10.0f));
    GameLog::SetEnabled(false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no prize can be drawn"));

    struct Case {
        std::vector<float> weights;
        std::size_t slots;
        bool drawable;
    };
    // Three prizes pass with five slots and fail with four, so a ring needs five slots even when
    // the prizes would fit in fewer. Nine prizes on eight slots fail because one would have no
    // slot to stop on, while eight fit exactly. No prizes, or weights of 0 alone, leave nothing to
    // draw.
    const Case cases[] = {
        {{1, 1, 2}, 8, true}, {{1, 1, 2}, 5, true},  {{1, 1, 2}, 4, false}, {{}, 8, false},
        {{0, 0}, 8, false},   {std::vector<float>(9, 1.0f), 8, false},    {std::vector<float>(8, 1.0f), 8, true},
    };
    for (const Case& c : cases) {
        GachaMaster master = Gacha(c.weights);
        // WhyNotDrawable answers with a reason, so an empty text means the draw may go ahead.
        EXPECT_EQ(GachaDrawer::WhyNotDrawable(master, c.slots).empty(), c.drawable)
            << c.weights.size() << " prizes, " << c.slots << " slots";
    }
}

TEST_F(GachaTest, TheSpinPaysAndGrantsAtTheDrawAndStopsOnASlotOfThePrizeAfterFiveLoops) {
    GachaPopup* popup = Popup();
    ASSERT_EQ(popup->listRewardUI.size(), 8u);
    // Only the first prize has weight: it shows in slots 0, 3 and 6.
    popup->Open(Gacha({1, 0, 0}));
    std::vector<std::string> shown;
    for (const auto& slot : popup->listRewardUI) shown.push_back(slot->rewardId);
    // The prizes repeat around the ring: slot i shows prize i % 3, so the last two slots hold r1
    // and r2 again.
    EXPECT_EQ(shown, (std::vector<std::string>{"r1", "r2", "r3", "r1", "r2", "r3", "r1", "r2"}));
    EXPECT_FLOAT_EQ(popup->buttonDrawImg->color.a, 0.6f);
    EXPECT_FALSE(popup->buttonDrawEffect->activeSelf());

    PlayerProgressStore::SetGachaItemCount("ticket", 12);
    PlayerProgressStore::SetCoins(0);
    // UpdateInfo brings the button in line with the store: 12 tickets cover a round of 5, so it
    // goes to full alpha and its effect comes on.
    popup->UpdateInfo();
    EXPECT_FLOAT_EQ(popup->buttonDrawImg->color.a, 1.0f);
    EXPECT_TRUE(popup->buttonDrawEffect->activeSelf());

    // Twelve tickets pay for two rounds, 12 to 7 to 2, and leave too few for the third draw after
    // the loop.
    for (int draw = 0; draw < 2; ++draw) {
        popup->DrawGacha();
        ASSERT_TRUE(popup->spinning);
        // No frame has run since DrawGacha, so payment and grant both happened inside that call.
        // The spin that follows is display only.
        EXPECT_EQ(PlayerProgressStore::GetGachaItemCount("ticket"), 12 - 5 * (draw + 1));
        EXPECT_EQ(PlayerProgressStore::GetCoins(), draw + 1) << "granted before the spin ends";
        popup->DrawGacha();  // ignored while spinning
        EXPECT_EQ(PlayerProgressStore::GetGachaItemCount("ticket"), 12 - 5 * (draw + 1));

        int passesOverFirst = 0, frames = 0;
        // The frame limit turns a spin that does not end into a failed assertion below instead of
        // a hanging test.
        while (popup->spinning && frames++ < 2000) {
            const int before = popup->currentSlot;
            Frames(1);
            // Counts arrivals at slot 0, not frames spent there, so a slot lit for several frames
            // counts once. The second spin may start from another slot, which this way of counting
            // allows for.
            if (popup->currentSlot == 0 && before != 0) ++passesOverFirst;
        }
        ASSERT_FALSE(popup->spinning);
        EXPECT_GE(passesOverFirst, 5);
        // Slots 0, 3 and 6 show the winning prize, and the spin may end on whichever of them it
        // picks.
        EXPECT_TRUE(popup->currentSlot % 3 == 0) << popup->currentSlot;
        // Once stopped, the trail is gone: the final slot is fully lit and the others are at alpha
        // 0.
        for (std::size_t i = 0; i < 8; ++i)
            EXPECT_FLOAT_EQ(popup->listRewardUI[i]->selected->color.a, static_cast<int>(i) == popup->currentSlot ? 1.f : 0.f)
                << i;
        RunFor(0.5);
        EXPECT_EQ(PlayerProgressStore::GetCoins(), draw + 1) << "the spin's end grants nothing more";
    }
    // The third draw lacks items: a toast, nothing spent or granted.
    popup->DrawGacha();
    EXPECT_FALSE(popup->spinning);
    EXPECT_EQ(LastToast(), "Not enough item!!!");
    EXPECT_EQ(PlayerProgressStore::GetGachaItemCount("ticket"), 2);
    EXPECT_EQ(PlayerProgressStore::GetCoins(), 2);
    EXPECT_EQ(popup->numPlayerItemText->text, "2");
}

TEST_F(GachaTest, ClosingMidSpinKeepsTheGrantAndGrantsNothingTwice) {
    GachaPopup* popup = Popup();
    popup->Open(Gacha({1, 1, 1}));
    // The tickets arrive after Open and without UpdateInfo, yet the draw goes through, so
    // DrawGacha checks the store and not the count on display.
    PlayerProgressStore::SetGachaItemCount("ticket", 5);
    PlayerProgressStore::SetCoins(0);
    popup->DrawGacha();
    Frames(3);
    ASSERT_TRUE(popup->spinning);
    // Three equal weights make the prize random, worth 1, 2 or 3 coins, so the amount is
    // remembered here and compared after closing.
    const int granted = PlayerProgressStore::GetCoins();
    EXPECT_GE(granted, 1);
    popup->Close();
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_FALSE(popup->spinning);
    RunFor(2.0);
    EXPECT_EQ(PlayerProgressStore::GetCoins(), granted);
    EXPECT_EQ(PlayerProgressStore::GetGachaItemCount("ticket"), 0);

    // Reopened, it keeps its slots and shows the spent count.
    popup->Open(Gacha({5, 5, 5, 5}));
    // The new master has four prizes and would put r4 in slot 3. Finding r1 there shows that the
    // slots filled at the first opening, where 3 % 3 is 0, were kept.
    EXPECT_EQ(popup->listRewardUI[3]->rewardId, "r1");
    EXPECT_EQ(popup->numPlayerItemText->text, "0");
}

TEST_F(GachaTest, ARingTooShortForTheTrailRefusesTheDrawAndSpendsNothing) {
    GachaPopup* popup = Popup();
    // Two prizes fit in four slots and nine tickets cover a round, which leaves the length of the
    // ring as the reason for the refusal.
    popup->listRewardUI.resize(4);
    popup->Open(Gacha({1, 1}));
    PlayerProgressStore::SetGachaItemCount("ticket", 9);
    engine::LogCapture log;
    GameLog::SetEnabled(true);
    popup->DrawGacha();
    GameLog::SetEnabled(false);
    EXPECT_FALSE(popup->spinning);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Gacha draw refused"));
    EXPECT_EQ(PlayerProgressStore::GetGachaItemCount("ticket"), 9);
}

TEST_F(GachaTest, DescriptionsBreakLinesAtTheMarker) {
    GachaPopup* popup = Popup();
    GachaMaster master = Gacha({1});
    // The marker is the three characters T_T. They are replaced by the line break alone, with no
    // space added around it.
    master.description = "Spend 5T_Tand win";
    popup->Open(master);
    EXPECT_EQ(popup->descriptionText->text, "Spend 5\nand win");
    EXPECT_EQ(popup->numItemPerRoundText->text, "x5");
}

TEST_F(GachaTest, ThePackagedPopupTemplateOpensThePackagedGachaAndItsButtonsAct) {
    // Both registrations come before Instantiate, which has to create these component types from
    // the template.
    RegisterFrameTypes();  // the UI types the template is made of
    RegisterGachaTypes();
    const auto collection = GachaMasterCollection::Load();
    ASSERT_TRUE(collection);
    const auto active = collection->ActiveGachaMasters();
    ASSERT_EQ(active.size(), 1u);
    engine::GameObject* made = UITemplate::Instantiate(GachaController::POPUP_RESOURCE);
    ASSERT_NE(made, nullptr);
    GachaPopup* popup = made->GetComponent<GachaPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->listRewardUI.size(), 8u);
    for (const auto& slot : popup->listRewardUI) {
        ASSERT_TRUE(slot.get());
        EXPECT_TRUE(slot->icon.get() && slot->numText.get() && slot->selected.get() && slot->backgroundImg.get());
    }
    EXPECT_TRUE(popup->descriptionText.get() && popup->numItemPerRoundText.get() && popup->numPlayerItemText.get());
    EXPECT_TRUE(popup->iconItemInButton.get() && popup->iconItemInfo.get() && popup->buttonDrawEffect.get());
    ASSERT_TRUE(popup->buttonDrawImg.get());

    popup->Open(active[0]);
    EXPECT_EQ(popup->listRewardUI[0]->icon->sprite, active[0].listRewards[0].icon);
    EXPECT_EQ(popup->listRewardUI[0]->numText->text, "x50");
    EXPECT_EQ(popup->iconItemInfo->sprite, active[0].itemRequire.icon);
    // The draw button asks the popup to draw: without tickets, the toast.
    engine::Button* draw = popup->buttonDrawImg->GetComponent<engine::Button>();
    ASSERT_NE(draw, nullptr);
    draw->Click();
    EXPECT_EQ(LastToast(), "Not enough item!!!");
    // And with a round of tickets, a spin.
    PlayerProgressStore::SetGachaItemCount("ticket", 5);
    draw->Click();
    EXPECT_TRUE(popup->spinning);
    // Payment and grant fall in the same call, so the count is checked by its remainder: 0 passes,
    // and so would tickets won in a multiple of five.
    EXPECT_EQ(PlayerProgressStore::GetGachaItemCount("ticket") % 5, 0);
    engine::GameObject* close = made->transform()->Find("Box/GachaCloseButton")->gameObject();
    close->GetComponent<engine::Button>()->Click();
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_FALSE(popup->spinning);
}

}  // namespace
