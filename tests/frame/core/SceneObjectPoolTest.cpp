/*
 * Follows objects through SceneObjectPool, which keeps a free list and an active list. AddNew and
 * PreCache fill the free list; Get moves its front object to the active list and switches it on,
 * or makes a copy when no live free object is left. Return, Release, ReturnAfter and ReturnAll put
 * objects back at the end of the free list, and Clear destroys both groups. Delayed returns and
 * pre-caching advance with frames, so those tests step the engine with Frames or RunFor.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/Time.h"
#include "frame/core/PoolItemComponent.h"
#include "frame/core/SceneObjectPool.h"
#include "support/EngineFixture.h"

using engine::GameObject;

namespace {

// Has no behaviour of its own; it is there to run the PreCache coroutine.
class Host : public engine::Component {};

class SceneObjectPoolTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        parent = GameObject::Create("Pool Parent");
        templateObject = GameObject::Create("Note");
        // The template hangs under the parent because the pool places its copies there when it has
        // to grow.
        templateObject->transform()->SetParent(parent->transform());
        templateObject->SetActive(false);
        host = GameObject::Create("Host")->AddComponent<Host>();
    }

    // Fills the pool with `count` free objects made at once.
    void Fill(SceneObjectPool& pool, int count) {
        for (int i = 0; i < count; ++i) pool.AddNew(templateObject, parent->transform());
    }

    // Takes raw pointers so that whole lists can be compared by identity and order; the tests
    // compare these pointers and do not follow them.
    static std::vector<GameObject*> Objects(const std::vector<SceneObjectPool::ObjectRef>& list) {
        std::vector<GameObject*> out;
        for (auto& r : list) out.push_back(r.raw());
        return out;
    }

    GameObject* parent = nullptr;
    GameObject* templateObject = nullptr;
    Host* host = nullptr;
};

TEST_F(SceneObjectPoolTest, ANewPoolWithNothingMadeHandsOutNothing) {
    SceneObjectPool pool;
    EXPECT_EQ(pool.Get(), nullptr);
}

TEST_F(SceneObjectPoolTest, GetTakesFromTheFrontAndActivates) {
    SceneObjectPool pool;
    Fill(pool, 2);
    // Noted before Get, since Get removes this entry from the free list.
    GameObject* first = pool.freeObjects()[0].get();
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(pool.Get(), first);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(Objects(pool.activeObjects()), std::vector<GameObject*>{first});
    EXPECT_EQ(pool.freeObjects().size(), 1u);
}

TEST_F(SceneObjectPoolTest, DestroyedFreeObjectsAreDroppedAndThePoolGrows) {
    SceneObjectPool pool;
    Fill(pool, 2);
    // Destroys the objects but leaves their entries in the list. Get then has to skip two dead
    // entries and copy the template, which leaves 0 free and 1 active.
    for (auto& r : pool.freeObjects()) engine::Object::DestroyImmediate(r.get());
    GameObject* got = pool.Get();
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->transform()->parent(), parent->transform());
    EXPECT_EQ(got->name(), "Note(Clone)");
    EXPECT_TRUE(pool.freeObjects().empty());
    EXPECT_EQ(pool.activeObjects().size(), 1u);
}

TEST_F(SceneObjectPoolTest, APoolThatCannotGrowReturnsNothing) {
    // Only destroyed free objects and no template left: nothing to copy.
    SceneObjectPool noTemplate;
    Fill(noTemplate, 1);
    engine::Object::DestroyImmediate(noTemplate.freeObjects()[0].get());
    // With the template gone as well and nothing in use, Get has no source left to copy.
    engine::Object::DestroyImmediate(templateObject);
    EXPECT_EQ(noTemplate.Get(), nullptr);
    EXPECT_TRUE(noTemplate.freeObjects().empty());

    // A template at the top level of the scene: no parent known.
    GameObject* top = GameObject::Create("Toast");
    SceneObjectPool topLevel;
    topLevel.AddNew(top, nullptr);
    // The first Get hands out the one object made by AddNew. The second would have to grow the
    // pool, and without a parent it gives null.
    ASSERT_NE(topLevel.Get(), nullptr);
    EXPECT_EQ(topLevel.Get(), nullptr);

    // An object registered by its owner at the top level is no parent either.
    SceneObjectPool registered;
    // The same step with a parented object succeeds in the next test, so the missing parent is
    // what stops the copy here.
    registered.AddActiveObject(GameObject::Create("Made by owner"));
    EXPECT_EQ(registered.Get(), nullptr);
}

TEST_F(SceneObjectPoolTest, WithoutATemplateTheFirstObjectInUseIsCopied) {
    SceneObjectPool pool;
    GameObject* own = GameObject::Create("Own");
    own->transform()->SetParent(parent->transform());
    pool.AddActiveObject(own);
    GameObject* got = pool.Get();
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->name(), "Own(Clone)");
    // The object that served as the source is kept as the pool's template from then on.
    EXPECT_EQ(pool.templateObject(), own);
}

TEST_F(SceneObjectPoolTest, ReturnKeepsOneEntryAndLeavesTheActiveStateAlone) {
    SceneObjectPool pool;
    Fill(pool, 1);
    GameObject* a = pool.Get();
    pool.Return(a);
    // The object has already left the active list and is free, so a second return must not add a
    // second entry. Two entries would let two callers get the same object.
    pool.Return(a);
    EXPECT_EQ(Objects(pool.freeObjects()), std::vector<GameObject*>{a});
    EXPECT_TRUE(pool.activeObjects().empty());
    EXPECT_TRUE(a->activeSelf());

    GameObject* b = pool.Get();
    // Release takes the wanted active state, while Return above left the object switched on. The
    // pool holds one object, so b is the same one as a.
    pool.Release(b, false);
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(pool.freeObjects().size(), 1u);

    GameObject* stranger = GameObject::Create("Stranger");
    pool.Return(stranger);  // not checked: it joins the free list
    EXPECT_EQ(pool.freeObjects().back().get(), stranger);
}

TEST_F(SceneObjectPoolTest, ReturnAfterWaitsScaledTimeAndIgnoresNonPositiveDelays) {
    SceneObjectPool pool;
    Fill(pool, 2);
    GameObject* never = pool.Get();
    GameObject* later = pool.Get();
    // Zero and negative delays schedule nothing, and they do not return the object at once either:
    // it is still in use at the end of the test.
    pool.ReturnAfter(never, 0);
    pool.ReturnAfter(never, -1);
    pool.ReturnAfter(later, 0.5f);
    // 0.45 is just short of the 0.5 delay; the next 0.1 brings the total to 0.55 and past it.
    RunFor(0.45);
    EXPECT_TRUE(pool.freeObjects().empty());
    RunFor(0.1);
    EXPECT_EQ(Objects(pool.freeObjects()), std::vector<GameObject*>{later});
    RunFor(2);
    EXPECT_EQ(Objects(pool.activeObjects()), std::vector<GameObject*>{never});

    // Frozen time holds the return back.
    GameObject* frozen = pool.Get();
    engine::Time::setTimeScale(0);
    pool.ReturnAfter(frozen, 0.5f);
    // At time scale 0 a whole second adds nothing to the delay, so the full 0.5 is still to come
    // once the scale is back at 1.
    RunFor(1);
    EXPECT_EQ(pool.activeObjects().size(), 2u);
    engine::Time::setTimeScale(1);
    RunFor(0.6);
    EXPECT_EQ(pool.activeObjects().size(), 1u);
}

TEST_F(SceneObjectPoolTest, ReturnAfterOutlivesASceneLoad) {
    engine::SceneManager::RegisterScene("Empty", [](const engine::Scene&) {});
    // Keeps the parent, and with it the template and the pooled object, through the load, so the
    // test is about the pending return alone.
    engine::Object::DontDestroyOnLoad(parent);
    SceneObjectPool pool;
    Fill(pool, 1);
    GameObject* object = pool.Get();
    pool.ReturnAfter(object, 0.5f);
    // Lets the wait begin before the scene changes, so the load falls in the middle of the delay.
    Frames(2);
    engine::SceneManager::LoadScene("Empty");
    RunFor(0.6);
    EXPECT_EQ(Objects(pool.freeObjects()), std::vector<GameObject*>{object});
}

TEST_F(SceneObjectPoolTest, ReturnAfterAPoolIsGoneDoesNothing) {
    auto pool = std::make_unique<SceneObjectPool>();
    Fill(*pool, 1);
    GameObject* object = pool->Get();
    pool->ReturnAfter(object, 0.2f);
    // The pool ends with the return still pending. The object is not owned in that sense: it stays
    // alive and switched on.
    pool.reset();
    RunFor(0.5);  // must not touch the released pool
    EXPECT_TRUE(object->activeSelf());
}

TEST_F(SceneObjectPoolTest, PreCacheMakesTheFullCountOneAFrame) {
    SceneObjectPool pool;
    Fill(pool, 3);
    // The count is added to what is there and is not a target: 3 free objects and a count of 10
    // end in 13, not 10.
    host->StartCoroutine(pool.PreCache(templateObject, parent->transform(), 10));
    EXPECT_EQ(pool.freeObjects().size(), 4u);  // the first is made when the routine starts
    Frames(1);
    EXPECT_EQ(pool.freeObjects().size(), 5u);
    GameObject* between = pool.Get();  // a Get between steps sees what is made so far
    EXPECT_NE(between, nullptr);
    // Two of the ten are made by now, so 20 frames are more than enough for the other eight. The
    // object taken in between moves to the active list and leaves the sum at 13.
    Frames(20);
    EXPECT_EQ(pool.freeObjects().size() + pool.activeObjects().size(), 13u);
    for (auto& r : pool.freeObjects()) EXPECT_FALSE(r->activeSelf());

    const std::size_t before = pool.freeObjects().size();
    ASSERT_GE(before, 10u);
    // 12 objects are free here, already at least the 10 asked for, so the routine adds none. With
    // 3 free, as above, it made the full count.
    host->StartCoroutine(pool.PreCache(templateObject, parent->transform(), 10));
    Frames(3);
    EXPECT_EQ(pool.freeObjects().size(), before);
}

TEST_F(SceneObjectPoolTest, ReturnAllMovesObjectsInUseToTheEndInOrder) {
    SceneObjectPool pool;
    Fill(pool, 4);
    GameObject* a = pool.Get();
    GameObject* b = pool.Get();
    GameObject* c = pool.Get();
    // The one object never handed out. It stays in front, and the returned ones follow in the
    // order they were taken.
    GameObject* waiting = pool.freeObjects()[0].get();
    pool.ReturnAll();
    EXPECT_EQ(Objects(pool.freeObjects()), (std::vector<GameObject*>{waiting, a, b, c}));
    EXPECT_TRUE(pool.activeObjects().empty());
    // Unlike Return, ReturnAll also switches the objects off.
    for (GameObject* o : {a, b, c}) EXPECT_FALSE(o->activeSelf());
}

TEST_F(SceneObjectPoolTest, ClearDestroysObjectsInUseAndFreeAtOnce) {
    SceneObjectPool pool;
    Fill(pool, 3);
    // These references turn false once their objects are destroyed. No frame is run after Clear,
    // so the destruction has to be immediate.
    engine::Ref<GameObject> inUse = pool.Get();
    engine::Ref<GameObject> free = pool.freeObjects()[0];
    pool.Clear();
    EXPECT_FALSE(inUse);
    EXPECT_FALSE(free);
    EXPECT_TRUE(pool.freeObjects().empty());
    EXPECT_TRUE(pool.activeObjects().empty());
}

TEST_F(SceneObjectPoolTest, MadeObjectsKnowTheirPoolBeforeOnCreatedRuns) {
    // Added to the template before the pool is filled, so the copies carry it too.
    templateObject->AddComponent<PoolItemComponent>();
    int created = 0;
    bool linkedFirst = false;
    // The callback needs the pool, which does not exist yet while its constructor argument is
    // written. The pointer is set right after, before Fill makes the first object and runs the
    // callback.
    SceneObjectPool* self = nullptr;
    SceneObjectPool pool([&](GameObject* o) {
        ++created;
        auto* item = o->GetComponent<PoolItemComponent>();
        linkedFirst = item && item->pool() && *item->pool() == *self;
    });
    self = &pool;
    Fill(pool, 1);
    EXPECT_EQ(created, 1);
    EXPECT_TRUE(linkedFirst);

    GameObject* object = pool.Get();
    // The object goes back through its own link, without the caller naming the pool.
    object->GetComponent<PoolItemComponent>()->ReturnToPool();
    EXPECT_EQ(Objects(pool.freeObjects()), std::vector<GameObject*>{object});
}

}  // namespace
