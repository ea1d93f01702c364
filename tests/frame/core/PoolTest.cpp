// The ball-hopping mode's object pool: filled when it wakes, reused first in first out, and
// given back with or without a change of the object's active state.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "frame/core/Pool.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class PoolTest : public testsupport::EngineTest {
protected:
    GameObject* Template() {
        auto* templ = GameObject::Create("Plate");
        templ->AddComponent<Animator>();
        templ->SetActive(false);
        return templ;
    }
};

TEST_F(PoolTest, WakingFillsTheQueueToTheStartAmount) {
    struct Case {
        int startAmount;
        int queued;
    };
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{3, 3}}) {
        GameObject* templ = Template();
        auto* object = GameObject::Create("Pool");
        object->SetActive(false);
        auto* pool = object->AddComponent<Pool>();
        pool->prefab = templ;
        pool->startAmount = c.startAmount;
        object->SetActive(true);
        EXPECT_EQ(pool->queuedCount(), c.queued) << c.startAmount;
        EXPECT_EQ(object->transform()->childCount(), c.queued);
        for (int i = 0; i < object->transform()->childCount(); ++i)
            EXPECT_FALSE(object->transform()->GetChild(i)->gameObject()->activeSelf());
        // A second fill adds nothing.
        pool->Fill();
        EXPECT_EQ(pool->queuedCount(), c.queued);
    }
}

TEST_F(PoolTest, GivenBackObjectsAreReusedInOrderWithTheirActiveStateAsAsked) {
    auto* pool = GameObject::Create("Pool")->AddComponent<Pool>();
    pool->prefab = Template();
    GameObject* a = pool->GetItem();
    GameObject* b = pool->GetItem();
    ASSERT_NE(a, b);
    EXPECT_TRUE(a->activeSelf());
    a->setName("renamed");
    a->GetComponent<Animator>()->SetTrigger("Perfect");
    // One argument: the object stays as it is (active here).
    pool->ReturnItem(a);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->name(), "Plate");
    EXPECT_FALSE(a->GetComponent<Animator>()->IsTriggerSet("Perfect"));
    pool->ReturnItem(b, false);
    EXPECT_FALSE(b->activeSelf());
    pool->ReturnItem(b, false);
    EXPECT_EQ(pool->queuedCount(), 2) << "an object is queued once";
    EXPECT_EQ(pool->GetItem(), a);
    EXPECT_EQ(pool->GetItem(), b);
    EXPECT_TRUE(b->activeSelf());
}

}  // namespace
