/*
 * Runs the loading screen over a temporary folder of packaged assets and follows it through its
 * states until it opens the next scene or stops in an error. The fixture points the streaming
 * assets path at that folder, registers a next scene that counts its openings, and builds the
 * asset manager, progress bar and header that a LoadingSceneTransition is given. A test writes its
 * files and fills the manager's name lists before the transition starts, then checks labels, state
 * and the manager's contents. Files are read on other threads, so Run lets real time pass as well
 * as frames. ProgressBar is also tested alone at the end.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/scene/AssetBundleWriter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/render/Texture.h"
#include "engine/ui/UI.h"
#include "services/LoadingSceneTransition.h"
#include "frame/ui/ProgressBar.h"
#include "services/GameAssetManager.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"

using engine::GameObject;
using engine::SceneManager;

namespace {

using Assets = std::vector<std::pair<std::string, std::string>>;

// A bundle file of binary assets, in the bundle format of the engine.
void WriteBundle(const std::string& path, const std::string& name, const Assets& assets) {
    engine::AssetBundleWriter writer(name);
    for (const auto& [assetName, bytes] : assets) writer.AddBytes(assetName, bytes);
    // ASSERT_TRUE returns from the function it stands in, so this helper has to return void, and a
    // failed write is reported without ending the calling test.
    ASSERT_TRUE(writer.WriteToFile(path));
}

// A square picture whose side serves as a mark: the first test recognises "d.png" by its width of
// 16.
std::string Png(int size) {
    engine::Texture2D texture(size, size);
    return texture.EncodeToPNG();
}

// The temporary stream is closed at the end of the statement, so the file is complete when the
// function returns.
void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// A loading scene over a packaged folder of its own, and the scene it opens.
class LoadingSceneTransitionTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The path is a setting of the whole process; it is saved here and put back in TearDown so
        // that other tests find their own assets.
        savedAssets_ = engine::Application::streamingAssetsPath();
        engine::Application::SetStreamingAssetsPath(packaged_.path());
        nextLoads = 0;
        SceneManager::RegisterScene("AfterLoading", [](const engine::Scene&) {
            ++nextLoads;
            GameObject::Create("next");
        });
        manager = GameObject::Create("GameAssetManager")->AddComponent<GameAssetManager>();
        bar = GameObject::Create("ProgressBar")->AddComponent<ProgressBar>();
        bar->slider = GameObject::Create("Slider")->AddComponent<engine::Slider>();
        bar->percentLabel = GameObject::Create("Percent")->AddComponent<engine::Text>();
        header = GameObject::Create("Header")->AddComponent<engine::Text>();
        // Kept through the scene the transition opens, to be looked at afterwards.
        for (engine::Component* c :
             std::vector<engine::Component*>{bar, bar->slider.get(), bar->percentLabel.get(), header})
            engine::Object::DontDestroyOnLoad(c->gameObject());
    }
    void TearDown() override {
        engine::Application::SetStreamingAssetsPath(savedAssets_);
        EngineTest::TearDown();
    }

    std::string Packaged(const std::string& name) const { return packaged_ / name; }

    // Starts the transition and records every percentage the bar shows, frame by frame,
    // until the next scene opened or `seconds` have passed.
    std::vector<std::string> Run(double seconds = 3.0) {
        // The object is built inactive so that the transition does not begin before its fields are
        // set; SetActive(true) is what starts it, and it has to come last. The object is also kept
        // through the scene change, since the tests read the transition's state afterwards.
        GameObject* go = GameObject::Create("LoadingSceneTransition");
        go->SetActive(false);
        engine::Object::DontDestroyOnLoad(go);
        transition = go->AddComponent<LoadingSceneTransition>();
        transition->sceneToLoad = "AfterLoading";
        transition->headerText = header;
        transition->progressBar = bar;
        transition->gameAssetManager = manager;
        go->SetActive(true);
        std::vector<std::string> shown;
        // Bounded by frames, e.g. 3 seconds x 60 = 180, and left as soon as the next scene has
        // opened. A screen stopped by an error uses up the whole count.
        for (int frame = 0; frame < seconds * 60 && nextLoads == 0; ++frame) {
            Frames(1);
            // The files are read on other threads: give them real time too.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const std::string& label = bar->percentLabel->text;
            // Only changes are recorded, so the list does not depend on how many frames a file
            // takes to load.
            if (shown.empty() || shown.back() != label) shown.push_back(label);
        }
        return shown;
    }

    // Static so that the scene builder can count without referring to a fixture that may be gone
    // by then. The value lasts from one test to the next, which is why SetUp sets it to 0.
    static inline int nextLoads = 0;
    GameAssetManager* manager = nullptr;
    ProgressBar* bar = nullptr;
    engine::Text* header = nullptr;
    LoadingSceneTransition* transition = nullptr;

private:
    testsupport::TempDir packaged_;
    std::string savedAssets_;
};

TEST_F(LoadingSceneTransitionTest, TwoBundlesOfTwoSpritesLoadStageByStageAndOpenTheNextScene) {
    WriteBundle(Packaged("first.bundle"), "first", {{"a.png", Png(4)}, {"b.png", Png(8)}});
    WriteBundle(Packaged("second.bundle"), "second", {{"c.png", Png(2)}, {"d.png", Png(16)}});
    manager->installtimeAssetPackNameList = {"first.bundle"};
    manager->ondemandAssetPackNameList = {"second.bundle"};
    engine::LogCapture log;

    const std::vector<std::string> shown = Run();
    // Two stages in a row: bundles at 0, 1 and 2 of 2, then sprites at 1 to 4 of 4. The bar does
    // not show 0% again between them, so 25.0% follows 100.0% directly.
    EXPECT_EQ(shown, (std::vector<std::string>{"0.0%", "50.0%", "100.0%", "25.0%", "50.0%", "75.0%", "100.0%"}));
    EXPECT_EQ(nextLoads, 1);
    EXPECT_EQ(transition->currentState, LoadingState::LOADING_COMPLETE);
    EXPECT_EQ(header->text, "Loading complete");
    ASSERT_EQ(manager->AssetBundles().size(), 2u);
    // Bundles are kept under their file names, with the install-time list ahead of the on-demand
    // list.
    EXPECT_EQ(manager->AssetBundles()[0].first, "first.bundle");
    EXPECT_EQ(manager->AssetBundles()[1].first, "second.bundle");
    ASSERT_EQ(manager->SpriteAssets().size(), 4u);
    EXPECT_EQ(manager->SpriteAssets().at("d.png")->texture->width(), 16);
    // The lines use two kinds of name: "Loaded asset bundle" gives the name written inside the
    // bundle, while "from bundle" gives the file name. Progress lines hold the count done, the
    // total and the fraction, e.g. 1 of 4 is 0.25.
    for (const char* line : {"Loaded asset bundle: first", "AssetBundleLoad Progress: 1 2 0.5",
                             "AssetBundleLoad Progress: 2 2 1", "All asset bundles loaded",
                             "Loading c.png from bundle second.bundle", "Finished load of a.png",
                             "Asset Load Progress: 1 4 0.25", "All assets loaded"})
        EXPECT_TRUE(log.Contains(engine::LogLevel::Log, line)) << line;
}

TEST_F(LoadingSceneTransitionTest, ABundleThatCannotBeOpenedStopsTheScreenInTheErrorState) {
    struct Case {
        std::string what;
        std::string bytes;  // empty: no file
    };
    std::string good;
    WriteBundle(Packaged("good.bundle"), "good", {{"a.png", Png(4)}});
    {
        // Reads the finished bundle back as bytes, so that the "cut off" case can use exactly its
        // first half.
        std::ifstream in(Packaged("good.bundle"), std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    for (const Case& c : {Case{"missing", ""}, Case{"cut off", good.substr(0, good.size() / 2)},
                          Case{"not a bundle", "<html>Not Found</html>"}}) {
        SCOPED_TRACE(c.what);
        // Clears the file of the previous round. Removing a file that does not exist is no error,
        // so the first round passes here as well.
        std::filesystem::remove(Packaged("bad.bundle"));
        if (!c.bytes.empty()) WriteFile(Packaged("bad.bundle"), c.bytes);
        // A new manager for every round, so that bundles or counts from an earlier one cannot
        // affect the checks. The bad bundle stands first in the list, with a good one behind it.
        manager = GameObject::Create("GameAssetManager")->AddComponent<GameAssetManager>();
        manager->installtimeAssetPackNameList = {"bad.bundle", "good.bundle"};

        // The next scene never opens in this state, so all 120 frames run; that also shows that
        // the screen stays in the error state and does not move on later.
        Run(2.0);
        EXPECT_EQ(transition->currentState, LoadingState::LOADING_ERROR);
        EXPECT_EQ(header->text, "Error loading assets");
        EXPECT_EQ(bar->percentLabel->text, "0.0%");
        EXPECT_EQ(transition->loadedCount, 0);  // the good bundle after it is not counted
        EXPECT_TRUE(manager->AssetBundles().empty());
        EXPECT_EQ(nextLoads, 0);
    }
}

// With all name lists empty there is no file to wait for, and the screen still has to reach the
// complete state by itself, here within 30 frames.
TEST_F(LoadingSceneTransitionTest, NothingToLoadOpensTheNextSceneAtOnce) {
    Run(0.5);
    EXPECT_EQ(nextLoads, 1);
    EXPECT_EQ(transition->currentState, LoadingState::LOADING_COMPLETE);
}

TEST_F(LoadingSceneTransitionTest, LooseImagesThatFailAreCountedSoTheScreenAdvances) {
    WriteFile(Packaged("good.png"), Png(4));
    WriteFile(Packaged("broken.png"), "not an image");
    // One good image and three that fail in different ways: contents that are no image, a file
    // that does not exist, and a path that leads out of the packaged folder.
    manager->discreteAssetNameList = {"good.png", "broken.png", "missing.png", "../outside.png"};
    engine::LogCapture log;
    const std::vector<std::string> shown = Run();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "100.0%");
    // All four count as handled although only one became a sprite. If failures were left out, the
    // count would stop at 1 of 4 and the screen could not finish. Each failure logs one error,
    // hence the 3 below.
    EXPECT_EQ(transition->loadedCount, 4);
    EXPECT_EQ(nextLoads, 1);
    ASSERT_EQ(manager->SpriteAssets().size(), 1u);
    EXPECT_EQ(manager->SpriteAssets().count("good.png"), 1u);
    EXPECT_TRUE(log.Contains("Finished discrete load of good.png"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
}

TEST_F(LoadingSceneTransitionTest, TheCurrentStateSetAgainChangesNothing) {
    WriteBundle(Packaged("only.bundle"), "only", {{"a.png", Png(4)}});
    manager->installtimeAssetPackNameList = {"only.bundle"};
    engine::LogCapture log;
    // Unlike in Run, the object is active from the start and the state is set by hand before the
    // first frame, ahead of the component's Start.
    GameObject* go = GameObject::Create("LoadingSceneTransition");
    engine::Object::DontDestroyOnLoad(go);
    transition = go->AddComponent<LoadingSceneTransition>();
    transition->headerText = header;
    transition->gameAssetManager = manager;
    transition->sceneToLoad = "AfterLoading";
    transition->SetLoadingState(LoadingState::LOADING_ASSETBUNDLES);
    // Overwrites the text that entering the state has just set. If the state were entered a second
    // time, the header would be written again and the mark lost.
    header->text = "kept";
    transition->SetLoadingState(LoadingState::LOADING_ASSETBUNDLES);
    Frames(1);  // Start finds the state already entered
    EXPECT_EQ(header->text, "kept");
    EXPECT_TRUE(testsupport::StepFramesUntil([] { return nextLoads > 0; }));
    // More frames after the scene has opened, so that a second bundle routine, had one been
    // started, would have time to log its line or open the scene again.
    Frames(30);
    EXPECT_EQ(log.CountStartingWith("Loaded asset bundle: "), 1);  // one bundle routine, not two
    EXPECT_EQ(nextLoads, 1);
}

TEST_F(LoadingSceneTransitionTest, WithAssetPacksOnlyTheHeadersShow) {
    WriteBundle(Packaged("only.bundle"), "only", {{"a.png", Png(4)}});
    manager->installtimeAssetPackNameList = {"only.bundle"};
    GameObject* go = GameObject::Create("LoadingSceneTransition");
    go->SetActive(false);
    transition = go->AddComponent<LoadingSceneTransition>();
    // Set while the object is still inactive, because the choice has to be in place when the
    // transition starts.
    transition->usingAssetPacks = true;
    transition->headerText = header;
    transition->gameAssetManager = manager;
    go->SetActive(true);
    // The bundle exists and is listed, so a second of frames would be enough to load it; the empty
    // bundle list shows that this mode leaves it alone. Later states are reached only by calling
    // SetLoadingState, as done below.
    RunFor(1.0);
    EXPECT_EQ(header->text, "Loading AssetBundles");
    EXPECT_TRUE(manager->AssetBundles().empty());
    transition->SetLoadingState(LoadingState::LOADING_DISCRETE);
    EXPECT_EQ(header->text, "Loading discrete pack");
    EXPECT_EQ(transition->currentState, LoadingState::LOADING_DISCRETE);
}

// A fixture of its own, as the bar needs neither the packaged folder nor the next scene.
class ProgressBarTest : public testsupport::EngineTest {};

TEST_F(ProgressBarTest, ShowsTheFractionWithOneDecimalAndTheSizeWhenKnown) {
    GameObject* go = GameObject::Create("ProgressBar");
    auto* bar = go->AddComponent<ProgressBar>();
    bar->slider = go->AddComponent<engine::Slider>();
    bar->percentLabel = GameObject::Create("Percent")->AddComponent<engine::Text>();
    struct Case {
        int size;
        float fraction;
        std::string label;
    };
    // A size of 0 stands for unknown and leaves out the " - 12MB" part. One third is shown as
    // 33.3%, rounded to one decimal.
    for (const Case& c : {Case{12, 0.5f, "50.0% - 12MB"}, Case{0, 0.5f, "50.0%"}, Case{0, 1.0f / 3.0f, "33.3%"},
                          Case{3, 1.0f, "100.0% - 3MB"}}) {
        // The size is set before the fraction, and the label is checked only after both calls.
        bar->SetTotalDownloadSizeInMB(c.size);
        bar->SetPercentComplete(c.fraction);
        EXPECT_EQ(bar->percentLabel->text, c.label);
        // The slider takes the fraction itself, from 0 to 1, and not the rounded percentage of the
        // label.
        EXPECT_FLOAT_EQ(bar->slider->value(), c.fraction);
    }
}

}  // namespace
