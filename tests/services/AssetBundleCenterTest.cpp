/*
 * Checks how AssetBundleCenter keeps its list of opened bundles: one entry per path, tied to the
 * scene that was current when the bundle was opened. The fixture loads scene "A" before it fetches
 * the center, and the tests open real bundle files written to the data directory. Scene changes
 * come either through SceneManager or by calling the center's handlers directly. An entry is first
 * marked by a load of its scene and then dropped, with its bundle unloaded, when that scene
 * unloads, unless it was opened to be kept.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/scene/AssetBundle.h"
#include "engine/scene/AssetBundleWriter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "services/AssetBundleCenter.h"
#include "support/EngineFixture.h"

using engine::SceneManager;

namespace {

class AssetBundleCenterTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The scene builders are empty: only the load and unload events matter here, not the
        // content.
        for (const char* name : {"A", "B", "Menu", "MENU"}) SceneManager::RegisterScene(name, [](const engine::Scene&) {});
        Load("A");
        center = AssetBundleCenter::Instance();
    }
    void Load(const std::string& scene) {
        SceneManager::LoadScene(scene);
        Frames(1);
    }
    std::string MakeBundle(const std::string& name) {
        engine::AssetBundleWriter w(name);
        w.AddText("a.txt", "hello");
        const std::string path = dataDir() + "/" + name + ".bundle";
        EXPECT_TRUE(w.WriteToFile(path));
        return path;
    }
    AssetBundleCenter* center = nullptr;
};

TEST_F(AssetBundleCenterTest, OpensEachPathOnceAndReopensABundleUnloadedElsewhereIntoItsEntry) {
    const std::string path = MakeBundle("one");
    const auto first = center->LoadLocalAssetBundle(path, false);
    ASSERT_TRUE(first);
    // The keep flag differs on the second request, yet the entry made first stands, so KeepLoaded
    // is still false below.
    EXPECT_EQ(center->LoadLocalAssetBundle(path, true), first);
    ASSERT_EQ(center->LoadedBundles().size(), 1u);
    EXPECT_FALSE(center->LoadedBundles()[0].KeepLoaded);
    EXPECT_EQ(center->LoadedBundles()[0].SceneName, "A");

    first->Unload(true);  // by someone else
    // The entry still refers to the unloaded bundle at this point; the new one takes its place, so
    // the list stays at one entry.
    const auto again = center->LoadLocalAssetBundle(path, false);
    ASSERT_TRUE(again);
    EXPECT_NE(again, first);
    ASSERT_EQ(center->LoadedBundles().size(), 1u);
    EXPECT_EQ(center->LoadedBundles()[0].Bundle, again);
    EXPECT_EQ(again->LoadAsset<engine::TextAsset>("a.txt")->text, "hello");
}

TEST_F(AssetBundleCenterTest, ABundleGoesWithItsSceneOnlyAfterThatSceneLoadedAgain) {
    const auto bundle = center->LoadLocalAssetBundle(MakeBundle("one"), false);
    const auto kept = center->LoadLocalAssetBundle(MakeBundle("kept"), true);
    ASSERT_TRUE(bundle && kept);
    Load("B");  // "A" unloads, but no "A" loaded after the entry was made
    EXPECT_FALSE(bundle->isUnloaded());
    ASSERT_EQ(center->LoadedBundles().size(), 2u);

    Load("A");  // marks the entries of "A"
    EXPECT_TRUE(center->LoadedBundles()[0].SceneLoaded);
    EXPECT_FALSE(bundle->isUnloaded());
    Load("B");  // now "A" unloading takes its bundle, but not the kept one
    EXPECT_TRUE(bundle->isUnloaded());
    EXPECT_FALSE(kept->isUnloaded());
    ASSERT_EQ(center->LoadedBundles().size(), 1u);
    EXPECT_EQ(center->LoadedBundles()[0].Bundle, kept);
}

TEST_F(AssetBundleCenterTest, MarkingComparesNamesExactlyAndUnloadingIgnoresCase) {
    Load("Menu");
    const auto bundle = center->LoadLocalAssetBundle(MakeBundle("menu"), false);
    ASSERT_TRUE(bundle);
    // Calling the handlers directly lets the scene name be the only thing that varies. "MENU" does
    // not mark the entry, so the unload of "Menu" that follows finds it unmarked and leaves the
    // bundle open.
    center->OnSceneLoaded({90, "MENU"}, engine::LoadSceneMode::Single);
    EXPECT_FALSE(center->LoadedBundles()[0].SceneLoaded);
    center->OnSceneUnloaded({91, "Menu"});
    EXPECT_FALSE(bundle->isUnloaded());
    center->OnSceneLoaded({92, "Menu"}, engine::LoadSceneMode::Single);
    center->OnSceneUnloaded({93, "mEnU"});
    EXPECT_TRUE(bundle->isUnloaded());
    EXPECT_TRUE(center->LoadedBundles().empty());
}

TEST_F(AssetBundleCenterTest, HandlersAreRegisteredOnceAndBadFilesLeaveTheListAlone) {
    // Switching the object off and on gives the handlers a second chance to register; registered
    // twice, they would log each scene line twice and break the counts of 1.
    center->gameObject()->SetActive(false);
    center->gameObject()->SetActive(true);
    engine::LogCapture log;
    Load("B");
    EXPECT_EQ(log.CountStartingWith("SCENE LOADED: B"), 1);
    EXPECT_EQ(log.CountStartingWith("SCENE UNLOADED: A"), 1);

    const std::string good = MakeBundle("good");
    std::ifstream in(good, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const std::string truncated = dataDir() + "/truncated.bundle";
    // The temporary stream is closed at the end of this statement, so the shortened file is
    // complete on disk before it is opened as a bundle.
    std::ofstream(truncated, std::ios::binary) << bytes.substr(0, bytes.size() - 10);
    log.Clear();
    EXPECT_FALSE(center->LoadLocalAssetBundle(truncated, false));
    EXPECT_FALSE(center->LoadLocalAssetBundle(dataDir() + "/missing.bundle", false));
    EXPECT_GE(log.Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(center->LoadedBundles().empty());
}

}  // namespace
