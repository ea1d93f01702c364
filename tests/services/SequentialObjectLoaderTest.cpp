// The sequential loader: its sources in order, in the callback form and the routine form.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "frame/core/GameLog.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "services/SequentialObjectLoader.h"
#include "services/ResourceAssetLoader.h"
#include "support/EngineFixture.h"

namespace {

// A source that counts the routines made of it and then defers to a resource loader.
class CountingSource : public IAssetLoader {
public:
    explicit CountingSource(std::string path) : inner_(std::move(path)) {}
    // Both overrides are plain functions, not coroutines, so this rises as soon as a loader asks
    // for a routine, even if that routine is never stepped. Zero therefore means the source was
    // not asked at all.
    int made = 0;
    engine::Routine LoadObject(SuccessAction onSuccess, FailureAction onFailed) override {
        ++made;
        return inner_.LoadObject(std::move(onSuccess), std::move(onFailed));
    }
    engine::Routine LoadAs(AssetRequest request, ResultAction onSuccess, FailureAction onFailed) override {
        ++made;
        return inner_.LoadAs(std::move(request), std::move(onSuccess), std::move(onFailed));
    }

private:
    ResourceAssetLoader inner_;
};

// Shared ground for both forms. The callback form runs on the host as frames pass and reports into
// the counters below. The routine form needs no frames, since LoadedResults steps it by hand.
class SequentialObjectLoaderTest : public testsupport::EngineTest {
protected:
    // The component the loads run their routines on.
    engine::Component* runnerHost() {
        // Made on first use, so every load in one test shares a single host. The transform serves
        // because the runner only has to be a component.
        if (!host_) host_ = engine::GameObject::Create("host")->transform();
        return host_;
    }
    engine::Component* host_ = nullptr;
    // Counters rather than flags, so a callback that comes twice shows up as 2.
    int successes = 0;
    int failures = 0;
    std::shared_ptr<engine::Prefab> value;
    IAssetLoader::SuccessAction OnSuccess() {
        // Captures the fixture, so the load has to finish, or stop being stepped, before the test
        // ends.
        return [this](std::shared_ptr<engine::Prefab> p) {
            ++successes;
            value = std::move(p);
        };
    }
    IAssetLoader::FailureAction OnFailed() {
        return [this] { ++failures; };
    }
    // The routine form stepped to its end: how many loaded results it yielded.
    static int LoadedResults(engine::Routine routine, std::shared_ptr<engine::Prefab>* found = nullptr) {
        int count = 0;
        // Steps until the routine ends, not just to its first result, so a second result would be
        // counted too. Yields of another kind give a null pointer here and are passed over.
        while (routine.MoveNext())
            if (const auto* r = routine.Current<LoadedObjectResult>()) {
                ++count;
                // With more than one result the last one stays. With none, the caller's pointer is
                // left as it was.
                if (found) *found = r->Value;
            }
        return count;
    }
};

TEST_F(SequentialObjectLoaderTest, WithoutSourcesTheCallbackFormFailsOnceAndTheRoutineFormYieldsNothing) {
    SequentialObjectLoader::UseRunner(runnerHost()).LoadObject(OnSuccess(), OnFailed());
    // With no source to try, one frame is enough for the failure to arrive.
    Frames(1);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(LoadedResults(SequentialObjectLoader::UseRunner(runnerHost()).LoadObject()), 0);
}

TEST_F(SequentialObjectLoaderTest, AFailingFirstSourceHandsOverToTheSecond) {
    auto missing = std::make_shared<CountingSource>("Prefabs/NoSuchThing");
    // "Toast" is a prefab the resources do hold, while the path above names none. The pair forces
    // exactly one handover.
    auto present = std::make_shared<CountingSource>("Toast");
    SequentialObjectLoader::UseRunner(runnerHost()).AddSource(missing).AddSource(present).LoadObject(OnSuccess(),
                                                                                                     OnFailed());
    // One frame more than a first-source success gets below, which leaves room for the failed try
    // before the good one.
    Frames(2);
    EXPECT_EQ(successes, 1);
    // The first source's failure stays inside the loader. The caller hears of a failure only when
    // no source is left.
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(value);

    std::shared_ptr<engine::Prefab> found;
    EXPECT_EQ(LoadedResults(SequentialObjectLoader::UseRunner(runnerHost()).AddSource(missing).AddSource(present).LoadObject(),
                            &found),
              1);
    EXPECT_TRUE(found);
}

TEST_F(SequentialObjectLoaderTest, AFirstSourceThatHasTheObjectIsTheOnlyOneAsked) {
    auto present = std::make_shared<CountingSource>("Toast");
    auto second = std::make_shared<CountingSource>("Toast");
    // Kept in a variable so that both forms run from one loader, which shows that a load does not
    // use up its sources.
    auto loader = SequentialObjectLoader::UseRunner(runnerHost()).AddSource(present).AddSource(second);
    loader.LoadObject(OnSuccess(), OnFailed());
    Frames(1);
    EXPECT_EQ(LoadedResults(loader.LoadObject()), 1);
    EXPECT_EQ(successes, 1);
    // One routine for the callback form and one for the routine form.
    EXPECT_EQ(present->made, 2);
    // Sources are asked lazily: the second one's routine would be made only after the first had
    // failed.
    EXPECT_EQ(second->made, 0);
}

TEST_F(SequentialObjectLoaderTest, EverySourceFailingCallsOnFailedOnce) {
    auto a = std::make_shared<CountingSource>("Prefabs/NoSuchA");
    auto b = std::make_shared<CountingSource>("Prefabs/NoSuchB");
    SequentialObjectLoader::UseRunner(runnerHost()).AddSource(a).AddSource(b).LoadObject(OnSuccess(), OnFailed());
    Frames(3);
    // Two sources fail but the caller is told once. The counts of 1 below show that both were
    // tried and neither was tried again.
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(a->made, 1);
    EXPECT_EQ(b->made, 1);
}

// The typed forms: a fail-then-succeed pair reports one success with the second source's
// template, a first success never makes the second routine, and only the callback form logs.
TEST_F(SequentialObjectLoaderTest, TheTypedFormsTryTheSourcesInOrder) {
    // The start line checked below is written through GameLog, so it has to be on before the load
    // begins. The last line of the test turns it off.
    GameLog::SetEnabled(true);
    engine::LogCapture log;
    auto missing = std::make_shared<CountingSource>("Prefabs/NoSuchThing");
    auto present = std::make_shared<CountingSource>("Toast");
    int typedSuccesses = 0;
    std::shared_ptr<engine::Prefab> typedValue;
    SequentialObjectLoader::UseRunner(runnerHost())
        .AddSource(missing)
        .AddSource(present)
        .Load<engine::Prefab>(
            [&](std::shared_ptr<engine::Prefab> p) {
                // The lambda writes to locals by reference, so the frames that finish the load
                // must run inside this test body, as they do just below.
                ++typedSuccesses;
                typedValue = std::move(p);
            },
            OnFailed());
    Frames(2);
    EXPECT_EQ(typedSuccesses, 1);
    EXPECT_EQ(failures, 0);
    ASSERT_TRUE(typedValue);
    // Compares pointers, not contents: the typed load must hand out the very prefab that the
    // resources return.
    EXPECT_EQ(typedValue, engine::Resources::TryLoad<engine::Prefab>("Toast"));
    // Two sources were added, and the line appears once for the whole load, not once for each
    // source tried.
    EXPECT_EQ(log.CountStartingWith("[GameLog] START LOAD OBJECT: 2"), 1);

    // The routine form: one result, the second source's; nothing logged.
    log.Clear();
    std::shared_ptr<engine::Prefab> found;
    EXPECT_EQ(LoadedResults(SequentialObjectLoader::UseRunner(runnerHost())
                                .AddSource(missing)
                                .AddSource(present)
                                .Load<engine::Prefab>(),
                            &found),
              1);
    EXPECT_EQ(found, typedValue);
    // Means something only because the log was cleared after the callback form had written its
    // line.
    EXPECT_FALSE(log.Contains("START LOAD OBJECT"));

    // A first source with the object: the second one's routine is never made.
    auto first = std::make_shared<CountingSource>("Toast");
    auto second = std::make_shared<CountingSource>("Toast");
    EXPECT_EQ(LoadedResults(SequentialObjectLoader::UseRunner(runnerHost()).AddSource(first).AddSource(second).Load<engine::Prefab>()),
              1);
    // Both callbacks may be null. The load still runs, which the count of 2 on the first source
    // proves.
    SequentialObjectLoader::UseRunner(runnerHost()).AddSource(first).AddSource(second).Load<engine::Prefab>(nullptr, nullptr);
    Frames(1);
    EXPECT_EQ(first->made, 2);
    EXPECT_EQ(second->made, 0);
    GameLog::SetEnabled(false);
}

}  // namespace
