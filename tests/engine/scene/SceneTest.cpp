/*
 * Drives scene switching through the SceneManager with two small registered scenes, each building
 * one named object, so a lookup by name tells which scene's content is present. The tests request
 * a load, then step frames with Frames, and only afterwards check the active scene, the surviving
 * objects and the listener calls.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/World.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Marker : public Component {};

class SceneTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Only this scene's object carries a Marker, so a search by that type finds it without its
        // name.
        SceneManager::RegisterScene("One", [](const Scene&) { GameObject::Create("one-object")->AddComponent<Marker>(); });
        SceneManager::RegisterScene("Two", [](const Scene&) { GameObject::Create("two-object"); });
    }
};

}  // namespace

TEST_F(SceneTest, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
    SceneManager::LoadScene("One");
    Frames(1);
    auto op = SceneManager::LoadSceneAsync("Two");
    ASSERT_TRUE(op);
    // Must come before the first frame is stepped, or the load could finish and activate before
    // the hold applies.
    op->setAllowSceneActivation(false);
    Frames(10);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name, "One");
    op->setAllowSceneActivation(true);
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Two");
    EXPECT_NE(GameObject::Find("two-object"), nullptr);
    EXPECT_EQ(GameObject::Find("one-object"), nullptr);
}

TEST_F(SceneTest, SurvivorsLiveOnAndTheRestIsDestroyed) {
    SceneManager::LoadScene("One");
    Frames(1);
    auto* keep = GameObject::Create("keep");
    auto* child = GameObject::Create("keep-child");
    child->transform()->SetParent(keep->transform());
    Object::DontDestroyOnLoad(child);  // marks the whole tree through its root
    // Held as a Ref because it is tested after its object is destroyed, when a raw pointer would
    // dangle.
    Ref<Marker> gone(FindObjectOfType<Marker>());
    ASSERT_TRUE(gone);
    int loadedEvents = 0;
    std::string loadedName;
    SceneManager::AddSceneLoadedListener([&](const Scene& s, LoadSceneMode) {
        ++loadedEvents;
        loadedName = s.name;
    });
    SceneManager::LoadScene("Two");
    Frames(1);
    EXPECT_FALSE(gone);
    EXPECT_TRUE(Ref<GameObject>(keep));
    EXPECT_TRUE(Ref<GameObject>(child));
    EXPECT_EQ(loadedEvents, 1);
    EXPECT_EQ(loadedName, "Two");
    EXPECT_EQ(keep->sceneHandle(), SceneManager::kDontDestroyOnLoadHandle);
}

TEST_F(SceneTest, UnknownSceneLogsAnErrorAndKeepsTheCurrentScene) {
    SceneManager::LoadScene("One");
    Frames(1);
    LogCapture log;
    SceneManager::LoadScene("Nowhere");
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    Frames(1);
    // One error from each call: the plain load and the background load, which also returns null.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "One");
    EXPECT_NE(GameObject::Find("one-object"), nullptr);
}

TEST_F(SceneTest, UnloadListenersHearTheOldSceneAfterItsObjectsBeforeTheNewScene) {
    SceneManager::LoadScene("One");
    Frames(1);
    // Copied by value, since the active scene will have changed by the time the listener's
    // argument is compared with it.
    const Scene one = SceneManager::GetActiveScene();
    std::vector<std::string> events;
    const int unloaded = SceneManager::AddSceneUnloadedListener([&](const Scene& s) {
        // The suffixes record timing: a bare "unloaded One" means the old object was already gone
        // and the new one not yet built.
        events.push_back("unloaded " + s.name + (GameObject::Find("one-object") ? " with objects" : "") +
                         (GameObject::Find("two-object") ? " after build" : ""));
        EXPECT_EQ(s, one);
    });
    SceneManager::AddSceneLoadedListener([&](const Scene& s, LoadSceneMode) { events.push_back("loaded " + s.name); });
    SceneManager::LoadScene("Two");
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"unloaded One", "loaded Two"}));
    SceneManager::RemoveSceneUnloadedListener(unloaded);
    SceneManager::LoadScene("One");
    Frames(1);
    // Two events from before plus one: leaving "Two" adds nothing once the unload listener is
    // removed, while the load listener still fires.
    EXPECT_EQ(events.size(), 3u);
    EXPECT_EQ(events.back(), "loaded One");
}
