// Lucky items as the game controller asks about them: the score multiplier of the active items,
// the protections they grant, their active time on the real-time clock, the controllers'
// generation (chance, limit, reuse) and which item a tap activates.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "gameplay/assists/LuckyItem.h"
#include "gameplay/assists/LuckyItemController.h"
#include "gameplay/assists/LuckyItemManager.h"
#include "support/EngineFixture.h"

using engine::GameObject;

namespace {

// Counts the calls of the finish hook, so a test can tell an effect that ended once from one that
// reports its end again in later frames.
class CountingItem : public LuckyItem {
public:
    int finished = 0;
    void OnFinishActivating() override { ++finished; }
};

// Works on the manager alone, with no game controller. Tests fill its controller list by hand, and
// the order of that list matters: a lookup by type returns the first match.
class LuckyItemTest : public testsupport::EngineTest {
protected:
    LuckyItemManager* manager = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        manager = GameObject::Create("lucky items")->AddComponent<LuckyItemManager>();
    }

    // Fill in the info here, before any item is made: Item() passes it to Init() at that moment.
    // The defaults give an item without protections that stays active for 5 seconds.
    LuckyItemController* Controller(LuckyItemType type, float rate, bool wrongTapFree = false,
                                    bool lossFree = false, float seconds = 5.0f) {
        auto* controller = GameObject::Create("controller")->AddComponent<LuckyItemController>();
        controller->itemInfo.type = type;
        controller->itemInfo.scoreBoostRate = rate;
        controller->itemInfo.isNotLoseHpWhenTouchWrong = wrongTapFree;
        controller->itemInfo.isNotLoseHPWhenMissNote = lossFree;
        controller->itemInfo.timeActivating = seconds;
        manager->luckyItemsController.emplace_back(controller);
        return controller;
    }
    // An item of that controller, put out; activated when asked.
    CountingItem* Item(LuckyItemController* controller, bool activate) {
        // Goes around GenerateLuckyItem(), so neither the chance nor the limit plays a part. The
        // item is out after Init() and counts for score and protections only once OnActivate() has
        // run.
        auto* item = GameObject::Create("item")->AddComponent<CountingItem>();
        item->Init(controller->itemInfo);
        controller->items.emplace_back(item);
        if (activate) item->OnActivate();
        return item;
    }
    // A controller that generates copies of a hidden plain item, with that limit and chance.
    LuckyItemController* Generating(int numberItemMax, int probability) {
        // The template is hidden and stays outside `items`, so the size of that list counts copies
        // alone. A limit of -1 means no limit.
        LuckyItemController* controller = Controller(LuckyItemType::LuckyStar, 0.5f);
        controller->itemInfo.numberItemMax = numberItemMax;
        controller->itemInfo.probabilityActive = probability;
        auto* original = GameObject::Create("template")->AddComponent<CountingItem>();
        original->gameObject()->SetActive(false);
        controller->itemInfo.itemPrefab = original;
        return controller;
    }
    // Gives null for an index past the end instead of reading outside the list.
    static LuckyItem* At(const LuckyItemController* controller, std::size_t i) {
        return i < controller->items.size() ? controller->items[i].get() : nullptr;
    }
};

TEST_F(LuckyItemTest, TheManagerIsTheScenesOnlyWhileItLives) {
    EXPECT_EQ(LuckyItemManager::ins.get(), manager);
    // The destruction gets one frame to take effect before `ins` is read again.
    engine::Object::Destroy(manager->gameObject());
    Frames(1);
    EXPECT_EQ(LuckyItemManager::ins.get(), nullptr);
}

// The multiplier is 1 plus the sum of the active rates. Two items of 0.5 give 1 + 0.5 + 0.5 = 2.0;
// multiplying them would give 1.5 x 1.5 = 2.25.
TEST_F(LuckyItemTest, OnlyActiveItemsRaiseTheScoreMultiplier) {
    EXPECT_FLOAT_EQ(manager->GetScoreBoost(), 1.0f) << "no controller";
    LuckyItemController* stars = Controller(LuckyItemType::LuckyStar, 0.5f);
    Item(stars, false);
    EXPECT_FLOAT_EQ(manager->GetScoreBoost(), 1.0f) << "out but not tapped";
    Item(stars, true);
    EXPECT_FLOAT_EQ(manager->GetScoreBoost(), 1.5f);
    Item(Controller(LuckyItemType::LuckyStarItemBoost, 0.5f), true);
    EXPECT_FLOAT_EQ(manager->GetScoreBoost(), 2.0f) << "every active item of every controller";
}

TEST_F(LuckyItemTest, ProtectionsHoldOnlyWhileAnItemGrantingThemIsActive) {
    EXPECT_FALSE(manager->IsNotLoseHpWhenTouchWrong());
    EXPECT_FALSE(manager->IsNotLoseHpWhenMissNote());
    // An active item whose flags are both false: being active is not enough, the item's own info
    // has to grant the protection.
    LuckyItemController* plain = Controller(LuckyItemType::LuckyStar, 0.5f);
    Item(plain, true);
    EXPECT_FALSE(manager->IsNotLoseHpWhenTouchWrong());
    EXPECT_FALSE(manager->IsNotLoseHpWhenMissNote());
    // Grants the wrong-tap protection alone. The missed-note check has to stay false until the
    // last item, which grants only that one, is active.
    LuckyItemController* wrongTaps = Controller(LuckyItemType::LuckyStarItemBoost, 0.0f, true, false);
    CountingItem* waiting = Item(wrongTaps, false);
    EXPECT_FALSE(manager->IsNotLoseHpWhenTouchWrong()) << "not tapped yet";
    waiting->OnActivate();
    EXPECT_TRUE(manager->IsNotLoseHpWhenTouchWrong());
    EXPECT_FALSE(manager->IsNotLoseHpWhenMissNote());
    Item(Controller(LuckyItemType::LuckyStar, 0.0f, false, true), true);
    EXPECT_TRUE(manager->IsNotLoseHpWhenMissNote());
}

// The item lasts 1.0 s. At 0.5 s it is still active, at 0.5 + 0.6 = 1.1 s it is over, and the run
// up to 1.6 s shows that the finish hook does not fire again.
TEST_F(LuckyItemTest, AnItemLastsItsTimeOfRealTimeEvenWhileTheGameStands) {
    LuckyItemController* stars = Controller(LuckyItemType::LuckyStar, 0.5f, false, false, 1.0f);
    CountingItem* item = Item(stars, true);
    // A time scale of 0 stops game time while RunFor() still moves the real-time clock. The scale
    // is global, so the test puts it back to 1 at its end.
    engine::Time::setTimeScale(0.0f);
    RunFor(0.5);
    EXPECT_TRUE(item->IsActivating());
    EXPECT_FLOAT_EQ(manager->GetScoreBoost(), 1.5f);
    RunFor(0.6);
    EXPECT_FALSE(item->IsActivating()) << "a standing game does not stretch it";
    EXPECT_FALSE(item->isActivated);
    EXPECT_EQ(item->finished, 1);
    EXPECT_FLOAT_EQ(manager->GetScoreBoost(), 1.0f);
    RunFor(0.5);
    EXPECT_EQ(item->finished, 1) << "finished once";
    engine::Time::setTimeScale(1.0f);
}

// `activatedAt` is the start the active time is measured from. If the second tap moved it, an item
// could be kept active by tapping it again and again.
TEST_F(LuckyItemTest, ASecondTapDoesNotRestartTheActiveTime) {
    CountingItem* item = Item(Controller(LuckyItemType::LuckyStar, 0.5f, false, false, 1.0f), true);
    const float first = item->activatedAt;
    RunFor(0.5);
    item->OnActivate();
    EXPECT_FLOAT_EQ(item->activatedAt, first);
}

TEST_F(LuckyItemTest, ControllersAreFoundByTypeAndAGoneItemIsNotCounted) {
    // With no controller of the type the lookup gives null, so a caller has to check the result.
    EXPECT_EQ(manager->GetListLuckyItemsByType(LuckyItemType::LuckyStar), nullptr);
    LuckyItemController* boost = Controller(LuckyItemType::LuckyStarItemBoost, 0.5f);
    LuckyItemController* star = Controller(LuckyItemType::LuckyStar, 0.5f);
    // A second controller of the same type, later in the list. The lookup must stop at `star`,
    // although `star` is itself not the first entry.
    Controller(LuckyItemType::LuckyStar, 0.5f);
    EXPECT_EQ(manager->GetListLuckyItemsByType(LuckyItemType::LuckyStar), star) << "the first of its type";
    EXPECT_EQ(manager->GetListLuckyItemsByType(LuckyItemType::LuckyStarItemBoost), boost);
    CountingItem* item = Item(star, true);
    ASSERT_EQ(star->GetLuckyItemActivating().size(), 1u);
    // The controller's list is not touched by the test, so the entry for the destroyed item has to
    // be passed over when the active items are gathered.
    engine::Object::Destroy(item->gameObject());
    Frames(1);
    EXPECT_TRUE(star->GetLuckyItemActivating().empty());
}

// The default reach is 2 units each way. Around (1, 2) the box runs from -1 to 3 in x and from 0
// to 4 in y: the two opposite corners are inside, while 3.01 in x and -0.01 in y are just outside.
TEST_F(LuckyItemTest, TheTapBoxIncludesItsBounds) {
    CountingItem* item = Item(Controller(LuckyItemType::LuckyStar, 0.5f), false);
    item->transform()->setPosition({1.0f, 2.0f, 0.0f});
    EXPECT_TRUE(item->IsTouched({3.0f, 4.0f, 0.0f}));
    EXPECT_TRUE(item->IsTouched({-1.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(item->IsTouched({3.01f, 2.0f, 0.0f}));
    EXPECT_FALSE(item->IsTouched({1.0f, -0.01f, 0.0f}));
}

// An item that was never tapped can be ended as well. Both signs of being out go together:
// `isStarted` falls and the object is hidden.
TEST_F(LuckyItemTest, EndTakesTheItemIn) {
    CountingItem* item = Item(Controller(LuckyItemType::LuckyStar, 0.5f), false);
    EXPECT_TRUE(item->isStarted);
    item->End();
    EXPECT_FALSE(item->isStarted);
    EXPECT_FALSE(item->gameObject()->activeSelf());
}

// ------------------------------------------------------------------ generation

TEST_F(LuckyItemTest, OneItemAtMostStaysOneEvenAfterItEnded) {
    LuckyItemController* stars = Generating(1, 100);
    manager->GenerateLuckyItem(LuckyItemType::LuckyStar);
    ASSERT_EQ(stars->items.size(), 1u);
    LuckyItem* first = At(stars, 0);
    EXPECT_TRUE(first->isStarted);
    EXPECT_TRUE(first->gameObject()->activeSelf());
    EXPECT_EQ(first->transform()->parent(), stars->transform()) << "copies go under their controller";
    EXPECT_FLOAT_EQ(first->info.scoreBoostRate, 0.5f) << "put out with the controller's info";
    first->End();
    // With a chance of 100 the roll cannot be what stops these five requests. The limit does, and
    // it is held against `generatedCount`, which does not go down when an item ends.
    for (int i = 0; i < 5; ++i) manager->GenerateLuckyItem(LuckyItemType::LuckyStar);
    EXPECT_EQ(stars->generatedCount, 1);
    EXPECT_EQ(stars->items.size(), 1u);
    EXPECT_FALSE(first->isStarted) << "the ended item is not put out again either";
    EXPECT_FALSE(stars->itemInfo.itemPrefab->isStarted) << "the template itself is never put out";
}

// Reuse needs an item that is neither started nor active. If there is none, a further copy is made
// from the template.
TEST_F(LuckyItemTest, WithoutLimitAnItemThatIsNeitherOutNorActiveIsPutOutAgain) {
    LuckyItemController* stars = Generating(-1, 100);
    manager->GenerateLuckyItem(LuckyItemType::LuckyStar);
    manager->GenerateLuckyItem(LuckyItemType::LuckyStar);
    ASSERT_EQ(stars->items.size(), 2u) << "the first is still out: a second copy";
    LuckyItem* a = At(stars, 0);
    LuckyItem* b = At(stars, 1);
    a->End();
    manager->GenerateLuckyItem(LuckyItemType::LuckyStar);
    EXPECT_EQ(stars->items.size(), 2u);
    EXPECT_TRUE(a->isStarted) << "the ended one is reused";
    EXPECT_TRUE(a->gameObject()->activeSelf());
    // A tapped item is no longer out but still active: it is not taken back while it lasts.
    a->OnActivate();
    // Set by hand, since the plain item is used here without any motion of its own to stop. It
    // leaves `a` active but no longer out, and `b` becomes the one item free for reuse.
    a->isStarted = false;
    b->End();
    manager->GenerateLuckyItem(LuckyItemType::LuckyStar);
    EXPECT_TRUE(b->isStarted);
    EXPECT_FALSE(a->isStarted);
    // Now `a` is active and `b` is out, so nothing can be reused and a third copy appears.
    manager->GenerateLuckyItem(LuckyItemType::LuckyStar);
    EXPECT_EQ(stars->items.size(), 3u);
    // The count covers reuse too: a, b, a again, b again, then the third copy make 5, while the
    // list holds 3.
    EXPECT_EQ(stars->generatedCount, 5);
}

// Both bounds are inclusive. Equal bounds demand an exact count, which suits the chances that
// leave nothing to luck.
struct ChanceCase {
    const char* name;
    int probability;
    int least, most;  // items made in 400 requests
};

class GenerationChanceTest : public LuckyItemTest, public ::testing::WithParamInterface<ChanceCase> {};

TEST_P(GenerationChanceTest, ARequestMakesAnItemWhenItsRollIsBelowTheChance) {
    const ChanceCase& c = GetParam();
    LuckyItemController* stars = Generating(-1, c.probability);
    // The fixed seed makes the 400 rolls the same in every run, so a case cannot fail by chance
    // now and then.
    stars->random.seed(11);
    for (int i = 0; i < 400; ++i) manager->GenerateLuckyItem(LuckyItemType::LuckyStar);
    EXPECT_GE(stars->generatedCount, c.least);
    EXPECT_LE(stars->generatedCount, c.most);
}

// An item comes when the roll is below the chance. At 1 percent about 4 of 400 are expected, at 25
// percent about 100, and the bounds leave room on both sides. 0 lets nothing through, and 150 acts
// just like 100.
INSTANTIATE_TEST_SUITE_P(Chances, GenerationChanceTest,
                         ::testing::Values(ChanceCase{"Never", 0, 0, 0}, ChanceCase{"OnePercent", 1, 1, 12},
                                           ChanceCase{"Quarter", 25, 70, 130}, ChanceCase{"Always", 100, 400, 400},
                                           ChanceCase{"AboveHundred", 150, 400, 400}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LuckyItemTest, ARequestForATypeWithoutControllerOrTemplateMakesNothing) {
    LuckyItemController* stars = Generating(-1, 100);
    // The only controller is for LuckyStar and could make an item at once. The request must not
    // fall back on it.
    manager->GenerateLuckyItem(LuckyItemType::LuckyStarItemBoost);
    EXPECT_TRUE(stars->items.empty()) << "no controller of that type";
    EXPECT_EQ(stars->generatedCount, 0);

    LuckyItemController* bare = Controller(LuckyItemType::LuckyStarItemBoost, 0.5f);
    // A chance of 100 gets the requests past the roll, so the absent template is what stops them.
    // None of them may raise `generatedCount`, or failed requests would use up a limit.
    bare->itemInfo.probabilityActive = 100;
    // The capture has to be in place before the first request, because the warning comes only once
    // for the three.
    engine::LogCapture log;
    for (int i = 0; i < 3; ++i) manager->GenerateLuckyItem(LuckyItemType::LuckyStarItemBoost);
    EXPECT_TRUE(bare->items.empty());
    EXPECT_EQ(bare->generatedCount, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << "the missing template is told once";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no item template"));
}

// ------------------------------------------------------------------ which item a tap takes

struct OverlapCase {
    const char* name;
    bool rising;
    float olderY, newerY;
    bool olderWins;
};

class OverlapTest : public LuckyItemTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlapTest, OnlyTheItemNearestTheLineTakesTheTap) {
    const OverlapCase& c = GetParam();
    // The newer item's controller comes first, so that the order the items are found in is
    // not the order they were made in.
    LuckyItemController* first = Controller(LuckyItemType::LuckyStar, 0.5f);
    LuckyItemController* second = Controller(LuckyItemType::LuckyStar, 0.5f);
    // Made first but held by the second controller. A search that simply kept the first item it
    // found would pick `newer` in the cases of equal height.
    CountingItem* older = Item(second, false);
    CountingItem* newer = Item(first, false);
    // The items stand 0.1 and 0.2 units to the side of the tap at x 0.1, so both are in reach and
    // the height has to decide.
    older->transform()->setPosition({0.0f, c.olderY, 0.0f});
    newer->transform()->setPosition({0.3f, c.newerY, 0.0f});
    EXPECT_TRUE(manager->HandleTouch({0.1f, 0.0f, 0.0f}, c.rising));
    EXPECT_EQ(older->isActivated, c.olderWins);
    EXPECT_EQ(newer->isActivated, !c.olderWins);
    // The winner is active now and out of the race: the next tap takes the other one.
    EXPECT_TRUE(manager->HandleTouch({0.1f, 0.0f, 0.0f}, c.rising));
    EXPECT_TRUE(older->isActivated && newer->isActivated);
    // False tells the caller that the tap is still free for something else.
    EXPECT_FALSE(manager->HandleTouch({0.1f, 0.0f, 0.0f}, c.rising)) << "no item left to take it";
}

INSTANTIATE_TEST_SUITE_P(Heights, OverlapTest,
                         ::testing::Values(OverlapCase{"FallingLowerWins", false, -1.0f, 0.5f, true},
                                           OverlapCase{"FallingLowerNewerWins", false, 0.5f, -1.0f, false},
                                           OverlapCase{"RisingUpperWins", true, 0.5f, -1.0f, true},
                                           OverlapCase{"RisingUpperNewerWins", true, -1.0f, 0.5f, false},
                                           OverlapCase{"FallingEqualOlderWins", false, 0.25f, 0.25f, true},
                                           OverlapCase{"RisingEqualOlderWins", true, 0.25f, 0.25f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LuckyItemTest, ATapTakesNoItemThatIsInOrOutOfReach) {
    LuckyItemController* stars = Controller(LuckyItemType::LuckyStar, 0.5f);
    // This item lies right under the tap, so only its having ended can rule it out. The other one
    // is still out, but 2.5 units away with a reach of 2.
    CountingItem* ended = Item(stars, false);
    ended->End();
    CountingItem* far = Item(stars, false);
    far->transform()->setPosition({0.0f, 2.5f, 0.0f});
    EXPECT_FALSE(manager->HandleTouch({0.0f, 0.0f, 0.0f}, false));
    EXPECT_FALSE(ended->isActivated);
    EXPECT_FALSE(far->isActivated);
    // The third argument makes no difference here: a plain item has no motion to trace back, so it
    // is still 2.5 units away.
    EXPECT_FALSE(manager->HandleTouch({0.0f, 0.0f, 0.0f}, false, 1.0f)) << "an item that does not move is where it is";
}

}  // namespace
