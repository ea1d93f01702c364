// The packaged-resource and asset-pack loaders: packaged resources load, asset packs have
// nothing to give.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "frame/core/GameSettings.h"
#include "services/AssetPackBundleLoader.h"
#include "services/DownloadedBundleLoader.h"
#include "services/ResourceAssetLoader.h"
#include "support/EngineFixture.h"

namespace {

// Callbacks and yielded records are counted apart, so a test can tell a loader that called back
// from one that only yielded a result.
struct Outcome {
    int successes = 0;
    int failures = 0;
    int loaded = 0;
    int empty = 0;
    std::shared_ptr<engine::Prefab> value;
};

// Runs a loader's routine to its end by hand, counting callbacks and result records.
Outcome RunLoad(IAssetLoader& loader) {
    Outcome out;
    // The callbacks hold out by reference, which is valid because the loop below finishes the
    // routine before out is returned.
    engine::Routine routine = loader.LoadObject(
        [&out](std::shared_ptr<engine::Prefab> p) {
            ++out.successes;
            out.value = std::move(p);
        },
        [&out] { ++out.failures; });
    // No engine frame is stepped between the yields, so this suits only loaders that need no
    // frames to finish.
    while (routine.MoveNext()) {
        if (routine.Current<LoadedObjectResult>()) ++out.loaded;
        if (routine.Current<EmptyLoadResult>()) ++out.empty;
    }
    return out;
}

class AssetLoaderTest : public testsupport::EngineTest {};

TEST_F(AssetLoaderTest, APackagedTemplateIsHandedOverAndYieldedOnce) {
    ResourceAssetLoader loader("Toast");
    const Outcome out = RunLoad(loader);
    EXPECT_EQ(out.successes, 1);
    EXPECT_EQ(out.failures, 0);
    EXPECT_EQ(out.loaded, 1);
    EXPECT_EQ(out.empty, 0);
    EXPECT_TRUE(out.value);
}

TEST_F(AssetLoaderTest, AMissingResourceFailsOnceWithOneEmptyResult) {
    // The capture has to exist before the load starts, or the error line would be missed.
    engine::LogCapture log;
    ResourceAssetLoader loader("Prefabs/NoSuchThing");
    const Outcome out = RunLoad(loader);
    EXPECT_EQ(out.successes, 0);
    EXPECT_EQ(out.failures, 1);
    EXPECT_EQ(out.loaded, 0);
    EXPECT_EQ(out.empty, 1);
    // The text is matched as the loader logs it, so a change of wording there has to be made here
    // too.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Couldn't not load object from Prefabs/NoSuchThing"));
}

struct PackCase {
    // Becomes the suffix of the generated test's name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    const char* bundle;
    const char* asset;
    int packSwitch;
    // false: the routine ends with nothing at all.
    bool reportsFailure;
};

class AssetPackBundleLoaderTest : public AssetLoaderTest, public ::testing::WithParamInterface<PackCase> {};

TEST_P(AssetPackBundleLoaderTest, NeverYieldsAnObject) {
    const PackCase& c = GetParam();
    // Set before the loader is built, so that the whole run sees the switch of this case.
    GameSettings::REQUEST_FLAG_EGABL = c.packSwitch;
    AssetPackBundleLoader loader(c.bundle, c.asset);
    const Outcome out = RunLoad(loader);
    EXPECT_EQ(out.successes, 0);
    EXPECT_EQ(out.loaded, 0);
    EXPECT_EQ(out.failures, c.reportsFailure ? 1 : 0);
    // The callback and the empty record go together: a reported failure gives one of each, a
    // silent end gives neither.
    EXPECT_EQ(out.empty, c.reportsFailure ? 1 : 0);
    EXPECT_FALSE(AssetPackBundleLoader::IsAvailable(c.bundle, c.asset));
}

// With the switch on and both names given ("pack", "note", 1) all four counts stay 0. An empty
// bundle or asset name, or the switch at 0, gives one failure call and one empty record instead.
INSTANTIATE_TEST_SUITE_P(Cases, AssetPackBundleLoaderTest,
                         ::testing::Values(PackCase{"SwitchOff", "pack", "note", 0, true},
                                           PackCase{"SwitchOnBothNames", "pack", "note", 1, false},
                                           PackCase{"SwitchOnNoBundle", "", "note", 1, true},
                                           PackCase{"SwitchOnNoAsset", "pack", "", 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
