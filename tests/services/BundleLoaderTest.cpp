// The typed loads of the asset loaders: templates, components of templates and JSON data
// records, from the packaged resources, from a bundle file and from a bundle downloaded from
// a local server.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/Application.h"
#include "engine/scene/AssetBundle.h"
#include "engine/scene/AssetBundleWriter.h"
#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"
#include "engine/core/World.h"
#include "frame/core/GameLog.h"
#include "frame/core/ICloudAsset.h"
#include "services/CloudAssetPrefetch.h"
#include "services/DownloadedBundleLoader.h"
#include "services/ResourceAssetLoader.h"
#include "services/StreamingAssetLoader.h"
#include "services/StreamingAssetPath.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"

using nlohmann::json;

namespace {

// A component only these tests register, to ask for by type.
class LoaderMark : public engine::Component {
public:
    // Read from the template's JSON with 0 as default, so the 3 written by Template proves that
    // the data reached the component.
    int level = 0;
};

struct SkinRecord {
    std::string id;
    int size = 0;
    // The loaders build a record through this function when asked for the type. Anything but an
    // object gives null; a "size" that is not a number makes get throw, which the loader has to
    // turn into a missing asset.
    static std::shared_ptr<SkinRecord> FromJson(const json& j, const std::string&) {
        if (!j.is_object()) return nullptr;
        auto r = std::make_shared<SkinRecord>();
        r->id = j.value("id", "");
        if (j.contains("size")) r->size = j.at("size").get<int>();
        return r;
    }
};

json Template(const std::string& name, bool marked) {
    json components = json::array();
    // The component sits on the child "Body" and not on the root, so a load by component type has
    // to search the whole template.
    if (marked) components.push_back({{"type", "LoaderMark"}, {"level", 3}});
    return {{"name", name}, {"components", json::array()},
            {"children", json::array({{{"name", "Body"}, {"components", components}}})}};
}

std::string CharacterBundle() {
    engine::AssetBundleWriter w("chars");
    // The order of adding matters: "HeroA" and "heroa_alt" both contain "heroa" once case is
    // ignored, and the test of the first match expects this one.
    w.AddJson("Assets/chars/HeroA.prefab", Template("HeroA", true));
    w.AddJson("Assets/chars/heroa_alt.prefab", Template("heroa_alt", true));
    w.AddJson("Assets/chars/Plain.prefab", Template("Plain", false));
    // The key "extra" has no field in SkinRecord and must not hinder the load. The record after it
    // has text as its size and cannot be read as a SkinRecord.
    w.AddJson("Assets/data/blueSkin.asset", {{"id", "blue"}, {"size", 2}, {"extra", "ignored"}});
    w.AddJson("Assets/data/badSkin.asset", {{"id", "bad"}, {"size", "two"}});
    return w.ToBytes();
}

struct Outcome {
    int successes = 0;
    int failures = 0;
    int loaded = 0;
    int empty = 0;
    std::shared_ptr<engine::Prefab> value;
    std::shared_ptr<LoadedObjectResult> result;
};

// Pumps a routine by hand, waiting for each web operation it yields.
void Pump(engine::Routine& routine, Outcome& out) {
    while (routine.MoveNext()) {
        if (const auto* r = routine.Current<LoadedObjectResult>()) {
            ++out.loaded;
            // Copied, because the record belongs to the routine and is good only until it moves
            // on.
            out.result = std::make_shared<LoadedObjectResult>(*r);
        }
        if (routine.Current<EmptyLoadResult>()) ++out.empty;
        if (routine.currentKind() == engine::WaitKind::Async) {
            // The operation is taken from the coroutine's promise, and frames are stepped until it
            // is done; moving on earlier would resume the loader before its download has finished.
            auto op = routine.handle().promise().operation;
            testsupport::StepFramesUntil([&] { return op->isDone(); });
        } else {
            // Any other yield, result records included, is answered with one frame of a sixtieth
            // of a second.
            engine::World::Get().Step(1.0 / 60.0);
        }
    }
}

class BundleLoaderTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The registered name has to equal the "type" that Template writes, or the component could
        // not be built from the JSON.
        engine::ComponentRegistry::Register<LoaderMark>(
            "LoaderMark", [](LoaderMark& m, const json& j, engine::PrefabContext&) { m.level = j.value("level", 0); });
        server.Answer("/bundles/chars", 200, CharacterBundle());
        // Only the first 300 bytes are sent, with status 200: the download succeeds, and the
        // failure comes when the bundle is opened.
        server.Answer("/bundles/cut", 200, CharacterBundle().substr(0, 300));
        server.AnswerOthers(404, "<html>Not Found</html>");
        server.Start();
        // The failure cases check a logged line, so game logging is switched on here; it is static
        // and therefore switched off again in TearDown.
        GameLog::SetEnabled(true);
    }
    void TearDown() override {
        GameLog::SetEnabled(false);
        EngineTest::TearDown();
    }

    template <class T>
    Outcome Run(IAssetLoader& loader) {
        Outcome out;
        // The callback is generic because the type handed over depends on T: a shared pointer for
        // templates and records, a TemplateComponent for component types.
        engine::Routine routine = loader.Load<T>(
            [&out](auto) { ++out.successes; }, [&out] { ++out.failures; });
        Pump(routine, out);
        // Taken from the yielded record and not from the callback, so value stays empty when the
        // routine yields no loaded result.
        if (out.result) out.value = out.result->Value;
        return out;
    }
    int Requests(const std::string& path) {
        int n = 0;
        // The comparison adds 1 for each request with exactly this path.
        for (const auto& r : server.Requests()) n += r.path == path;
        return n;
    }

    testsupport::RecordingHttpServer server;
};

TEST_F(BundleLoaderTest, TheFirstListedAssetContainingTheNameWinsAndOutlivesTheBundle) {
    DownloadedBundleLoader loader(server.Url("/bundles/chars"), "heroa");
    // Nothing has been downloaded yet, so there is no kept copy; the same call gives true after
    // the load.
    EXPECT_FALSE(loader.IsAvailable());
    const Outcome out = Run<engine::Prefab>(loader);
    EXPECT_EQ(out.successes, 1);
    EXPECT_EQ(out.failures, 0);
    EXPECT_EQ(out.loaded, 1);
    EXPECT_EQ(out.empty, 0);
    ASSERT_TRUE(out.value);
    EXPECT_EQ(out.value->root.value("name", ""), "HeroA");
    // The bundle was closed after the load; the template still builds.
    EXPECT_FALSE(loader.Bundle());
    // Built after the bundle was closed, which works only if the template holds its own data and
    // does not read from the bundle again.
    engine::GameObject* copy = engine::Instantiate(*out.value);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name(), "HeroA");

    // The kept copy serves a second load without a request.
    EXPECT_TRUE(loader.IsAvailable());
    EXPECT_EQ(Requests("/bundles/chars"), 1);
    // A new loader object finds the kept copy by its address. The name matches in spite of its
    // case, and being longer than "HeroA" it selects the second template.
    DownloadedBundleLoader again(server.Url("/bundles/chars"), "HEROA_ALT");
    const Outcome second = Run<engine::Prefab>(again);
    ASSERT_TRUE(second.value);
    EXPECT_EQ(second.value->root.value("name", ""), "heroa_alt");
    EXPECT_EQ(Requests("/bundles/chars"), 1);
}

TEST_F(BundleLoaderTest, AComponentTypeGivesTheTemplateCarryingIt) {
    DownloadedBundleLoader loader(server.Url("/bundles/chars"), "heroa");
    TemplateComponent<LoaderMark> handed;
    // The failure action may be left null; here it is not expected to be called.
    engine::Routine routine = loader.Load<LoaderMark>([&](TemplateComponent<LoaderMark> c) { handed = c; }, nullptr);
    Outcome out;
    Pump(routine, out);
    ASSERT_TRUE(handed);
    LoaderMark* mark = handed.Instantiate();
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->level, 3);
    // The instance is made from the whole HeroA template, but the component returned is the one on
    // its child "Body".
    EXPECT_EQ(mark->gameObject()->name(), "Body");

    // A template without the component counts as found, holding none.
    DownloadedBundleLoader plain(server.Url("/bundles/chars"), "plain");
    int successes = 0;
    // Starts as true, so that false afterwards can only have come from the callback.
    bool handedSomething = true;
    engine::Routine r2 = plain.Load<LoaderMark>(
        [&](TemplateComponent<LoaderMark> c) {
            ++successes;
            handedSomething = static_cast<bool>(c);
        },
        nullptr);
    Outcome out2;
    Pump(r2, out2);
    EXPECT_EQ(successes, 1);
    EXPECT_FALSE(handedSomething);
    // The asset itself was found, so the load counts as a success with an empty value and not as a
    // missing asset.
    EXPECT_EQ(out2.loaded, 1);
    ASSERT_TRUE(out2.result);
    EXPECT_FALSE(out2.result->Value);
}

TEST_F(BundleLoaderTest, ARecordLoadsByTypeAndAnIllTypedOneIsMissing) {
    DownloadedBundleLoader loader(server.Url("/bundles/chars"), "blueskin");
    std::shared_ptr<SkinRecord> handed;
    engine::Routine routine = loader.Load<SkinRecord>([&](std::shared_ptr<SkinRecord> r) { handed = r; }, nullptr);
    Outcome out;
    Pump(routine, out);
    ASSERT_TRUE(handed);
    EXPECT_EQ(handed->id, "blue");
    EXPECT_EQ(handed->size, 2);
    ASSERT_TRUE(out.result);
    // The callback and the yielded record share one object. Asking the record for a type it does
    // not hold, as below, gives null instead of a wrong cast.
    EXPECT_EQ(out.result->Record<SkinRecord>(), handed);
    EXPECT_FALSE(out.result->Record<LoaderMark>());

    DownloadedBundleLoader bad(server.Url("/bundles/chars"), "badskin");
    const Outcome missing = Run<SkinRecord>(bad);
    EXPECT_EQ(missing.loaded, 0);
    // The asset is there, but its size "two" cannot be read as a number. It ends like an asset
    // that was not found: one empty record and no call of the failure action.
    EXPECT_EQ(missing.empty, 1);
    EXPECT_EQ(missing.failures, 0);
}

struct FailCase {
    const char* name;
    const char* path;   // on the server; null for an empty URL
    const char* asset;
    bool failureAction;  // the failure action is called (once)
    bool packLogLine;    // "Couldn't load pack <asset> : <url>" is logged
};

class BundleLoaderFailureTest : public BundleLoaderTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(BundleLoaderFailureTest, EndsWithOneEmptyResult) {
    const FailCase& c = GetParam();
    // The server's address is known only once it runs, so the cases hold paths, and the full URL
    // is put together here. A null path stands for no URL at all.
    const std::string url = c.path ? server.Url(c.path) : "";
    engine::LogCapture log;
    DownloadedBundleLoader loader(url, c.asset);
    const Outcome out = Run<engine::Prefab>(loader);
    EXPECT_EQ(out.successes, 0);
    EXPECT_EQ(out.loaded, 0);
    EXPECT_EQ(out.empty, 1);
    EXPECT_EQ(out.failures, c.failureAction ? 1 : 0);
    // Compared with the expected flag in both directions, so a line logged in a case that should
    // stay quiet fails as well.
    EXPECT_EQ(log.Contains("Couldn't load pack " + std::string(c.asset) + " : " + url), c.packLogLine);
}

// The failure action is for a load that could not be asked for, through an empty URL or name, and
// for a download that failed. When the file arrived but does not open or lacks the asset, only the
// empty record tells. The pack line is logged for the failed download alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, BundleLoaderFailureTest,
    ::testing::Values(FailCase{"NoSuchAsset", "/bundles/chars", "villain", false, false},
                      FailCase{"NotFound", "/bundles/none", "heroa", true, true},
                      FailCase{"TruncatedBundle", "/bundles/cut", "heroa", false, false},
                      FailCase{"EmptyUrl", nullptr, "heroa", true, false},
                      FailCase{"EmptyName", "/bundles/chars", "", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BundleLoaderTest, TheUntypedLoadOfADownloadedBundleIsNotImplemented) {
    DownloadedBundleLoader loader(server.Url("/bundles/chars"), "heroa");
    // Written out as a try block because the message is checked too. The error comes from the call
    // itself, before any routine is pumped.
    try {
        (void)loader.LoadObject(nullptr, nullptr);
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "not implemented");
    }
}

// The smallest item the prefetch can work with: only its address matters, and the list of further
// assets is empty and ignores changes.
struct Item : ICloudAsset {
    std::string url;
    std::string Id() const override { return "item"; }
    std::string CloudAssetUrl() const override { return url; }
    void SetCloudAssetUrl(const std::string& u) override { url = u; }
    std::vector<CloudAssetItem> CloudAssetItems() const override { return {}; }
    void SetCloudAssetItems(std::vector<CloudAssetItem>) override {}
};

TEST_F(BundleLoaderTest, PrefetchLoadsThroughTheBundleAndDeletesTheKeptCopy) {
    Item item;
    int calls = 0;
    // With an empty address the routine ends without a request, a record or a callback. Both
    // callbacks raise the same counter, so either one would be noticed.
    engine::Routine nothing = CloudAssetPrefetch::Download<SkinRecord>(
        item, "blueskin", "", [&](std::shared_ptr<SkinRecord>) { ++calls; }, [&] { ++calls; });
    Outcome none;
    Pump(nothing, none);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(none.loaded + none.empty, 0);
    EXPECT_TRUE(server.Requests().empty());

    item.url = server.Url("/bundles/chars");
    std::shared_ptr<SkinRecord> got;
    // From here on only the failure action raises calls, so a count of 0 afterwards means that the
    // load did not fail.
    engine::Routine load = CloudAssetPrefetch::Download<SkinRecord>(
        item, "blueskin", item.url, [&](std::shared_ptr<SkinRecord> r) { got = r; }, [&] { ++calls; });
    Outcome out;
    Pump(load, out);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->id, "blue");
    EXPECT_EQ(out.loaded, 1);
    EXPECT_EQ(calls, 0);
    // The asset name plays no part in this question, so "x" serves although the bundle holds no
    // such asset; the kept copy is found by its address.
    ASSERT_TRUE(DownloadedBundleLoader(item.url, "x").IsAvailable());
    CloudAssetPrefetch::DeleteDownloadedAsset(item);
    EXPECT_FALSE(DownloadedBundleLoader(item.url, "x").IsAvailable());
}

TEST_F(BundleLoaderTest, ABundleFileOfThePackagedAssetsLoadsByContainedName) {
    engine::AssetBundleWriter w("local");
    // Stored as "BlueSkin" and asked for as "blueskin" below, which shows that the case of names
    // is ignored here as well.
    w.AddJson("Assets/skins/BlueSkin.asset", {{"id", "blue"}});
    w.AddJson("Assets/chars/HeroA.prefab", Template("HeroA", true));
    const std::string file = dataDir() + "/local.bundle";
    ASSERT_TRUE(w.WriteToFile(file));
    StreamingAssetLoader records(file, "blueskin");
    const Outcome record = Run<SkinRecord>(records);
    ASSERT_TRUE(record.result);
    EXPECT_EQ(record.result->Record<SkinRecord>()->id, "blue");
    StreamingAssetLoader prefab(file, "hero");
    const Outcome found = Run<engine::Prefab>(prefab);
    EXPECT_EQ(found.successes, 1);
    ASSERT_TRUE(found.value);
    // The file opens but has no such asset, which gives the empty record alone; the failure action
    // is kept for files that cannot be opened, as in the loop below.
    StreamingAssetLoader missing(file, "villain");
    const Outcome nothing = Run<engine::Prefab>(missing);
    EXPECT_EQ(nothing.empty, 1);
    EXPECT_EQ(nothing.failures, 0);
    for (const std::string& path : {std::string(), dataDir() + "/absent.bundle"}) {
        StreamingAssetLoader broken(path, "hero");
        const Outcome failed = Run<engine::Prefab>(broken);
        EXPECT_EQ(failed.failures, 1) << path;
        EXPECT_EQ(failed.empty, 1) << path;
    }
    EXPECT_EQ(StreamingAssetPath::GetPath("skins.bundle"),
              engine::Application::streamingAssetsPath() + "/skins.bundle");
}

TEST_F(BundleLoaderTest, PackagedResourcesLoadAsComponentsAndRecords) {
    // "Toast" is a packaged template; the gacha collection a packaged JSON document.
    ResourceAssetLoader toast("Toast");
    const Outcome t = Run<engine::Prefab>(toast);
    EXPECT_EQ(t.successes, 1);
    ASSERT_TRUE(t.value);
    ResourceAssetLoader plain("Toast");
    const Outcome lacking = Run<LoaderMark>(plain);
    // The template exists but carries no LoaderMark, so the result counts as loaded with an empty
    // value, just as with a downloaded bundle.
    EXPECT_EQ(lacking.loaded, 1);
    EXPECT_FALSE(lacking.value);
    engine::LogCapture log;
    ResourceAssetLoader absent("chars/NoSuchRecord");
    const Outcome none = Run<SkinRecord>(absent);
    // Unlike a name missing from a bundle, a missing packaged resource also calls the failure
    // action.
    EXPECT_EQ(none.failures, 1);
    EXPECT_EQ(none.empty, 1);
    EXPECT_TRUE(log.Contains("Couldn't not load object from chars/NoSuchRecord"));
}

}  // namespace

#include "engine/core/GameObject.h"
#include "services/GameAssetPack.h"

namespace {

// The fixture is visible here because an unnamed namespace opened again in the same source file is
// the same namespace.
TEST_F(BundleLoaderTest, AnAssetPackAnswersWithFixedValues) {
    GameAssetPack* pack = engine::GameObject::Create("pack")->AddComponent<GameAssetPack>();
    EXPECT_EQ(pack->AssetPackSize, 0);
    EXPECT_FALSE(pack->IsAssetPackSizeValid);
    EXPECT_FALSE(pack->IsCellularConfirmationActive);
    EXPECT_FALSE(pack->DidApproveCellularData);
    pack->InitializeAssetPack("songs", true);
    // Neither this call nor the next one changes what the pack reports: no download becomes active
    // and the error stays 0. Only the name and the single-bundle flag given to InitializeAssetPack
    // are taken over.
    pack->StartDownload();
    pack->RequestCellularDataDownload();
    EXPECT_EQ(pack->AssetPackName, "songs");
    EXPECT_TRUE(pack->IsSingleAssetBundlePack);
    EXPECT_TRUE(pack->IsDownloaded());
    EXPECT_FALSE(pack->IsDownloadActive());
    EXPECT_EQ(pack->GetError(), 0);
}

}  // namespace
