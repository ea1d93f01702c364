// Lucky items as the game controller asks about them: the score multiplier of the active items,
// the protections they grant, and their active time on the real-time clock.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "gameplay/assists/LuckyItem.h"
#include "gameplay/assists/LuckyItemController.h"
#include "gameplay/assists/LuckyItemManager.h"
#include "support/EngineFixture.h"

using engine::GameObject;

namespace {

class CountingItem : public LuckyItem {
public:
    int finished = 0;
    void OnFinishActivating() override { ++finished; }
};

class LuckyItemTest : public testsupport::EngineTest {
protected:
    LuckyItemManager* manager = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        manager = GameObject::Create("lucky items")->AddComponent<LuckyItemManager>();
    }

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
        auto* item = GameObject::Create("item")->AddComponent<CountingItem>();
        item->Init(controller->itemInfo);
        controller->items.emplace_back(item);
        if (activate) item->OnActivate();
        return item;
    }
};

TEST_F(LuckyItemTest, TheManagerIsTheScenesOnlyWhileItLives) {
    EXPECT_EQ(LuckyItemManager::ins.get(), manager);
    engine::Object::Destroy(manager->gameObject());
    Frames(1);
    EXPECT_EQ(LuckyItemManager::ins.get(), nullptr);
}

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
    LuckyItemController* plain = Controller(LuckyItemType::LuckyStar, 0.5f);
    Item(plain, true);
    EXPECT_FALSE(manager->IsNotLoseHpWhenTouchWrong());
    EXPECT_FALSE(manager->IsNotLoseHpWhenMissNote());
    LuckyItemController* wrongTaps = Controller(LuckyItemType::LuckyStarItemBoost, 0.0f, true, false);
    CountingItem* waiting = Item(wrongTaps, false);
    EXPECT_FALSE(manager->IsNotLoseHpWhenTouchWrong()) << "not tapped yet";
    waiting->OnActivate();
    EXPECT_TRUE(manager->IsNotLoseHpWhenTouchWrong());
    EXPECT_FALSE(manager->IsNotLoseHpWhenMissNote());
    Item(Controller(LuckyItemType::LuckyStar, 0.0f, false, true), true);
    EXPECT_TRUE(manager->IsNotLoseHpWhenMissNote());
}

TEST_F(LuckyItemTest, AnItemLastsItsTimeOfRealTimeEvenWhileTheGameStands) {
    LuckyItemController* stars = Controller(LuckyItemType::LuckyStar, 0.5f, false, false, 1.0f);
    CountingItem* item = Item(stars, true);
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

TEST_F(LuckyItemTest, ASecondTapDoesNotRestartTheActiveTime) {
    CountingItem* item = Item(Controller(LuckyItemType::LuckyStar, 0.5f, false, false, 1.0f), true);
    const float first = item->activatedAt;
    RunFor(0.5);
    item->OnActivate();
    EXPECT_FLOAT_EQ(item->activatedAt, first);
}

TEST_F(LuckyItemTest, ControllersAreFoundByTypeAndAGoneItemIsNotCounted) {
    EXPECT_EQ(manager->GetListLuckyItemsByType(LuckyItemType::LuckyStar), nullptr);
    LuckyItemController* boost = Controller(LuckyItemType::LuckyStarItemBoost, 0.5f);
    LuckyItemController* star = Controller(LuckyItemType::LuckyStar, 0.5f);
    Controller(LuckyItemType::LuckyStar, 0.5f);
    EXPECT_EQ(manager->GetListLuckyItemsByType(LuckyItemType::LuckyStar), star) << "the first of its type";
    EXPECT_EQ(manager->GetListLuckyItemsByType(LuckyItemType::LuckyStarItemBoost), boost);
    CountingItem* item = Item(star, true);
    ASSERT_EQ(star->GetLuckyItemActivating().size(), 1u);
    engine::Object::Destroy(item->gameObject());
    Frames(1);
    EXPECT_TRUE(star->GetLuckyItemActivating().empty());
}

TEST_F(LuckyItemTest, TheTapBoxIncludesItsBounds) {
    CountingItem* item = Item(Controller(LuckyItemType::LuckyStar, 0.5f), false);
    item->transform()->setPosition({1.0f, 2.0f, 0.0f});
    EXPECT_TRUE(item->IsTouched({3.0f, 4.0f, 0.0f}));
    EXPECT_TRUE(item->IsTouched({-1.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(item->IsTouched({3.01f, 2.0f, 0.0f}));
    EXPECT_FALSE(item->IsTouched({1.0f, -0.01f, 0.0f}));
}

TEST_F(LuckyItemTest, EndTakesTheItemIn) {
    CountingItem* item = Item(Controller(LuckyItemType::LuckyStar, 0.5f), false);
    EXPECT_TRUE(item->isStarted);
    item->End();
    EXPECT_FALSE(item->isStarted);
    EXPECT_FALSE(item->gameObject()->activeSelf());
}

}  // namespace
