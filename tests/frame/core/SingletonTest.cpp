/*
 * Compares two bases for components that exist once: Singleton<T> and SingletonComponent<T>. Both
 * are reached through a static Instance(), which returns the known object or makes one when none
 * exists; Singleton<T> also reports in the log when it finds a placed object or makes a new one.
 * The fixture registers small scenes and zeroes the static counters, which would otherwise carry
 * over between tests. A test loads a scene, asks for the instance, then checks identity, counts,
 * log lines and whether the object outlives the next load.
 */
#include "frame/core/Singleton.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/World.h"
#include "frame/core/RoutineFunction.h"
#include "frame/core/SingletonComponent.h"
#include "frame/text/TextTranslator.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::LogLevel;
using engine::SceneManager;

namespace singleton_test {

// Keeps the base Awake. The static counter covers all objects of the type and the member covers
// one object, so a replaced instance can be told from one that was set up twice.
class Probe : public Singleton<Probe> {
public:
    static inline int createdCalls = 0;
    int ownCreatedCalls = 0;

protected:
    void OnSingletonCreated() override {
        ++createdCalls;
        ++ownCreatedCalls;
    }
};

// Replaces the base creation step (it does not store itself), so only Instance finds it.
class Found : public Singleton<Found> {
public:
    static inline int createdCalls = 0;
    void Awake() override {}

protected:
    void OnSingletonCreated() override { ++createdCalls; }
};

// Asks for its own Instance while it is being created.
class Reentrant : public Singleton<Reentrant> {
public:
    Reentrant* seenInAwake = nullptr;
    Reentrant* seenInCreated = nullptr;
    void Awake() override {
        // The base step goes first, so that the object is known by the time Instance() is asked
        // for it on the next line.
        Singleton::Awake();
        seenInAwake = Instance();
    }

protected:
    void OnSingletonCreated() override { seenInCreated = Instance(); }
};

// Counts every wake, including that of a surplus copy, because the line after the base Awake still
// runs for it.
class Audio : public SingletonComponent<Audio> {
public:
    static inline int awakeCalls = 0;
    void Awake() override {
        SingletonComponent::Awake();
        ++awakeCalls;
    }
};

// Sits next to Audio on the same object, to show that removing a surplus Audio leaves the other
// components in place.
class Marker : public engine::Component {};

}  // namespace singleton_test

using namespace singleton_test;

namespace {

// Compared as a whole with the logged text, so even the two spaces before the dash matter.
const char* kTooMany =
    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the scene "
    "might fix it.";

class SingletonTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Probe::createdCalls = 0;
        Found::createdCalls = 0;
        Audio::awakeCalls = 0;
        SceneManager::RegisterScene("Empty", [](const engine::Scene&) {});
        SceneManager::RegisterScene("OneFound",
                                    [](const engine::Scene&) { GameObject::Create("Placed")->AddComponent<Found>(); });
        SceneManager::RegisterScene("TwoFound", [](const engine::Scene&) {
            GameObject::Create("First")->AddComponent<Found>();
            GameObject::Create("Second")->AddComponent<Found>();
        });
        SceneManager::RegisterScene("TwoProbes", [](const engine::Scene&) {
            GameObject::Create("First")->AddComponent<Probe>();
            GameObject::Create("Second")->AddComponent<Probe>();
        });
        SceneManager::RegisterScene("WithAudio", [](const engine::Scene&) {
            auto* go = GameObject::Create("Speaker");
            go->AddComponent<Marker>();
            go->AddComponent<Audio>();
        });
        // Asks from inside the scene's own build step, when the scene is not yet complete.
        SceneManager::RegisterScene("AsksWhileBuilding", [](const engine::Scene&) { Probe::Instance(); });
    }
    // Runs one frame after the request, so callers find the new scene's objects in place when it
    // returns.
    void Load(const std::string& scene) {
        SceneManager::LoadScene(scene);
        Frames(1);
    }
    // An object kept across loads belongs to a special scene with its own handle, so comparing
    // handles tells whether it was moved there without loading anything.
    static bool Survives(const engine::Component* c) {
        return c->gameObject()->sceneHandle() == SceneManager::kDontDestroyOnLoadHandle;
    }
};

}  // namespace

TEST_F(SingletonTest, NonePlacedCreatesOneSurvivingObjectOnce) {
    engine::LogCapture log;
    Probe* probe = Probe::Instance();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->name(), "(singleton) singleton_test.Probe");
    EXPECT_EQ(probe->ownCreatedCalls, 1);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Log);
    EXPECT_EQ(log.lines()[0].text,
              "[Singleton] An instance of singleton_test.Probe is needed in the scene, so '(singleton) "
              "singleton_test.Probe (GameObject)' was created with DontDestroyOnLoad.");

    log.Clear();
    // The second ask must return the stored object silently; the log was cleared just before so
    // that any new line would show.
    EXPECT_EQ(Probe::Instance(), probe);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(engine::FindObjectsOfType<Probe>().size(), 1u);

    Load("Empty");
    EXPECT_EQ(Probe::Instance(), probe);
    EXPECT_EQ(Probe::createdCalls, 1);
}

TEST_F(SingletonTest, ExactlyOnePlacedIsUsedAndSurvivesTheNextLoad) {
    Load("OneFound");
    Found* placed = GameObject::Find("Placed")->GetComponent<Found>();
    // Found does not store or move itself in Awake, so until Instance() is called the placed
    // object is an ordinary part of its scene.
    EXPECT_FALSE(Survives(placed));

    engine::LogCapture log;
    EXPECT_EQ(Found::Instance(), placed);
    EXPECT_EQ(log.Texts(LogLevel::Log), std::vector<std::string>{"[Singleton] Using instance already created: Placed"});
    // Found's empty Awake and the search both leave OnSingletonCreated uncalled, so adopting a
    // placed object counts as no creation.
    EXPECT_EQ(Found::createdCalls, 0);

    Load("Empty");
    engine::Ref<Found> kept(placed);
    ASSERT_TRUE(kept);
    EXPECT_EQ(Found::Instance(), placed);
    EXPECT_EQ(Found::createdCalls, 0);
}

TEST_F(SingletonTest, TwoPlacedLogsTheErrorAndMarksNeither) {
    Load("TwoFound");
    engine::Ref<Found> first(GameObject::Find("First")->GetComponent<Found>());
    engine::Ref<Found> second(GameObject::Find("Second")->GetComponent<Found>());

    engine::LogCapture log;
    // With two candidates the first one found is still returned, but with an error and without the
    // usual log line.
    EXPECT_EQ(Found::Instance(), first.get());
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{kTooMany});
    EXPECT_EQ(log.Count(LogLevel::Log), 0);
    EXPECT_EQ(Found::createdCalls, 0);
    Frames(1);
    EXPECT_TRUE(first && second);
    EXPECT_FALSE(Survives(first.get()) || Survives(second.get()));

    // Neither object was marked to survive, so this load has to remove both.
    Load("Empty");
    EXPECT_FALSE(first || second);
}

TEST_F(SingletonTest, WithTheBaseCreationStepTheLatestPlacedIsTheInstance) {
    Load("TwoProbes");
    engine::Ref<Probe> first(GameObject::Find("First")->GetComponent<Probe>());
    engine::Ref<Probe> second(GameObject::Find("Second")->GetComponent<Probe>());

    engine::LogCapture log;
    // Each Probe stores itself when it wakes, so Second replaces First. Instance() then has an
    // answer without searching, which is why nothing is logged and the two objects cause no error.
    EXPECT_EQ(Probe::Instance(), second.get());
    EXPECT_TRUE(log.lines().empty());
    Frames(1);
    EXPECT_TRUE(first && second);
}

TEST_F(SingletonTest, DestroyedInstanceIsReplacedOnTheNextAsk) {
    engine::Ref<Probe> old(Probe::Instance());
    engine::Object::Destroy(old->gameObject());
    // Destroy takes effect at the end of the frame, so the reference turns false only after this
    // step.
    Frames(1);
    ASSERT_FALSE(old);

    engine::LogCapture log;
    Probe* fresh = Probe::Instance();
    ASSERT_NE(fresh, nullptr);
    // raw() still gives the old address, which is only compared here and not followed.
    EXPECT_NE(fresh, old.raw());
    EXPECT_EQ(fresh->ownCreatedCalls, 1);
    // One for the destroyed object and one for its replacement, while the new object's own count
    // is 1.
    EXPECT_EQ(Probe::createdCalls, 2);
    EXPECT_TRUE(log.Contains(LogLevel::Log, "[Singleton] An instance of singleton_test.Probe is needed"));
}

TEST_F(SingletonTest, InstanceMayBeAskedAgainWhileBeingCreated) {
    Reentrant* r = Reentrant::Instance();
    EXPECT_EQ(r->seenInAwake, r);
    EXPECT_EQ(r->seenInCreated, r);
    // Had a nested ask failed to see the object being made, it would have created another and this
    // count would be above 1.
    EXPECT_EQ(engine::FindObjectsOfType<Reentrant>().size(), 1u);
}

TEST_F(SingletonTest, CreatedWhileASceneIsBuiltStillWakesAndSurvives) {
    Load("AsksWhileBuilding");
    Probe* probe = Probe::Instance();
    ASSERT_NE(probe, nullptr);
    // An object made during the build must not be left asleep or inactive with the unfinished
    // scene.
    EXPECT_TRUE(probe->awoken());
    EXPECT_TRUE(probe->gameObject()->activeInHierarchy());
    Load("Empty");
    EXPECT_EQ(Probe::Instance(), probe);
    EXPECT_EQ(Probe::createdCalls, 1);
}

TEST_F(SingletonTest, ComponentCopyBroughtByAReloadedSceneRemovesOnlyItself) {
    Load("WithAudio");
    engine::Ref<Audio> first(GameObject::Find("Speaker")->GetComponent<Audio>());
    ASSERT_TRUE(first);
    EXPECT_EQ(Audio::Instance(), first.get());
    EXPECT_TRUE(Survives(first.get()));

    // Loading the same scene again brings a second Speaker while the first still lives.
    Load("WithAudio");
    ASSERT_TRUE(first);
    EXPECT_EQ(Audio::Instance(), first.get());
    // Two wakes: the first object's, and that of the copy before its component was removed.
    EXPECT_EQ(Audio::awakeCalls, 2);
    // The new scene's copy: its object stays, without the component.
    GameObject* copy = nullptr;
    // Two objects now share the name, so a lookup by name could give the surviving one. The scan
    // takes the one that is not the first object.
    for (auto* go : engine::World::Get().AllObjects())
        if (go->name() == "Speaker" && go != first->gameObject()) copy = go;
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<Audio>(), nullptr);
    EXPECT_NE(copy->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(engine::FindObjectsOfType<Audio>().size(), 1u);
}

TEST_F(SingletonTest, ComponentInstanceWithNoneAnywhereIsNamedByItsType) {
    engine::LogCapture log;
    Audio* audio = Audio::Instance();
    // No "(singleton) " prefix and no log line, unlike the object that Singleton<T> makes for
    // Probe.
    EXPECT_EQ(audio->name(), "singleton_test.Audio");
    EXPECT_EQ(RoutineFunction::Instance()->name(), "RoutineFunction");
    EXPECT_TRUE(log.lines().empty());
    Load("Empty");
    EXPECT_EQ(Audio::Instance(), audio);
    // Still one wake after the scene change, so the same object was kept and not made again.
    EXPECT_EQ(Audio::awakeCalls, 1);
    EXPECT_EQ(engine::FindObjectsOfType<Audio>().size(), 1u);
}

TEST_F(SingletonTest, GameSingletonsAreNamedByTheirType) {
    // The prefix is the one Singleton<T> gives, and the bare name follows because the type is in
    // no namespace.
    EXPECT_EQ(TextTranslator::Instance()->name(), "(singleton) TextTranslator");
}
