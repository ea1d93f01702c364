/*
 * Loads a scene's asset bundles and images, then opens the next scene. Every stage change goes
 * through SetLoadingState, whose cases start the work of a stage or step straight to the next one.
 * Two coroutines do the waiting: one reads bundle files, the other drains pendingAssets, turning
 * entries into sprites. Both stages share loadedCount and totalCount, which are set afresh at the
 * start of each, and a stage ends when the two are equal. A bundle failure ends the run in the
 * error state, whereas a failed image is still counted.
 */
#include "services/LoadingSceneTransition.h"

#include <charconv>
#include <filesystem>
#include <utility>

#include "engine/platform/Application.h"
#include "engine/scene/AssetBundle.h"
#include "engine/scene/FileReadOperation.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "frame/core/PathSafety.h"

namespace {

// A fraction as the log lines show it: the shortest text that reads back as the same float
// ("0.5", "1", "0.33333334").
std::string FormatFraction(float value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    // to_chars writes no terminating zero, so the length comes from result.ptr.
    return std::string(text, result.ptr);
}

std::string ProgressLine(const char* prefix, int loaded, int total) {
    // A total of zero counts as finished and avoids dividing by zero. With 1 of 3 the line ends in
    // "1 3 0.33333334".
    const float fraction = total > 0 ? static_cast<float>(loaded) / static_cast<float>(total) : 1.0f;
    return std::string(prefix) + std::to_string(loaded) + " " + std::to_string(total) + " " + FormatFraction(fraction);
}

// A packaged file by its name in the scene's lists: names stay inside the assets folder.
std::string PackagedPath(const std::string& name) {
    // The empty result means the name was refused; both coroutines test for it before they start a
    // read.
    if (!PathSafety::IsSafeRelativePath(name)) return {};
    return engine::Application::streamingAssetsPath() + "/" + name;
}

}  // namespace

void LoadingSceneTransition::Start() {
    // The queue is emptied before the state changes, because with no bundles to wait for the next
    // call already runs on into the stages that fill it.
    pendingAssets.clear();
    SetLoadingState(LoadingState::LOADING_ASSETBUNDLES);
}

void LoadingSceneTransition::LoadNextScene() { engine::SceneManager::LoadScene(sceneToLoad); }

void LoadingSceneTransition::SetHeader(const char* text) {
    if (engine::Text* header = headerText.get()) header->text = text;
}

void LoadingSceneTransition::SetProgress(float fraction) {
    if (ProgressBar* bar = progressBar.get()) bar->SetPercentComplete(fraction);
}

void LoadingSceneTransition::SetLoadingState(LoadingState state) {
    // Entering the same state twice would start its coroutine twice or queue its images again.
    if (state == currentState) return;
    // Stored before the switch, since several cases call this method again: with nothing to load,
    // one call from Start nests through every stage to LOADING_COMPLETE. Nothing after a nested
    // call may rely on the state that was passed in.
    currentState = state;
    switch (state) {
    case LoadingState::LOADING_STARTUP: break;
    case LoadingState::LOADING_ASSETBUNDLES:
        SetHeader(HEADER_ASSETBUNDLES);
        if (!usingAssetPacks) StartLoadingAssetBundles();
        break;
    case LoadingState::LOADING_DISCRETE:
        if (usingAssetPacks) {
            SetHeader(HEADER_DISCRETE_PACK);
            break;
        }
        // The null bundle marks an entry as a loose file for LoadAssetsRoutine. These entries are
        // queued ahead of the bundled ones, so they load first.
        if (GameAssetManager* manager = gameAssetManager.get())
            for (const std::string& name : manager->discreteAssetNameList)
                pendingAssets.emplace_back(name, "", nullptr, 0, 0);
        SetLoadingState(LoadingState::LOADING_ASSETS);
        break;
    case LoadingState::LOADING_ASSETS:
        SetHeader(HEADER_ASSETS);
        StartLoadingAssets();
        break;
    case LoadingState::LOADING_COMPLETE:
        SetHeader(HEADER_COMPLETE);
        LoadNextScene();
        break;
    case LoadingState::LOADING_ERROR:
        SetHeader(HEADER_ERROR);
        SetProgress(0.0f);
        break;
    }
}

// ---- bundles ----

void LoadingSceneTransition::StartLoadingAssetBundles() {
    GameAssetManager* manager = gameAssetManager.get();
    // Without a manager the list is empty and the stage passes as if there were nothing to load.
    std::vector<std::string> names = manager ? manager->GetAssetBundleNameList() : std::vector<std::string>{};
    loadedCount = 0;
    totalCount = static_cast<int>(names.size());
    if (names.empty()) {
        // Nothing to wait for.
        engine::Debug::Log("All asset bundles loaded");
        SetLoadingState(LoadingState::LOADING_DISCRETE);
        return;
    }
    StartCoroutine(LoadAssetBundlesRoutine(std::move(names)));
}

// The names are taken by value so that they live in the coroutine's own frame; the caller's vector
// is gone while the routine is still waiting for reads.
engine::Routine LoadingSceneTransition::LoadAssetBundlesRoutine(std::vector<std::string> names) {
    for (const std::string& name : names) {
        const std::string path = PackagedPath(name);
        std::shared_ptr<engine::AssetBundle> bundle;
        // The bundle pointer stays null for a refused name, a failed read and bytes that are no
        // bundle, so all three reach the same error branch below.
        if (!path.empty()) {
            auto read = engine::FileReadOperation::Read(path);
            co_yield read;
            // A missing file, one that is cut off or one that is no bundle: the request's
            // network error.
            if (read->succeeded()) bundle = engine::AssetBundle::LoadFromMemory(read->data(), name);
        } else {
            engine::Debug::LogError("LoadingSceneTransition: the bundle name \"" + name + "\" is not a packaged file");
        }
        if (!bundle) {
            SetLoadingState(LoadingState::LOADING_ERROR);
            // The loop carries on after a failure, but the check below drops later bundles. With
            // three names and a bad second one, loadedCount stays at 1, never meets totalCount,
            // and the next stage does not start.
            continue;
        }
        if (currentState == LoadingState::LOADING_ERROR) continue;
        engine::Debug::Log("Loaded asset bundle: " + bundle->name());
        // The manager's key is the file name alone: "ui/icons.bundle" is added as "icons.bundle".
        if (GameAssetManager* manager = gameAssetManager.get())
            manager->AddAssetBundle(std::filesystem::path(name).filename().string(), bundle);
        ++loadedCount;
        SetProgress(static_cast<float>(loadedCount) / static_cast<float>(totalCount));
        engine::Debug::Log(ProgressLine("AssetBundleLoad Progress: ", loadedCount, totalCount));
        // Equality needs every name to have loaded, so it can only hold on the last one. The state
        // change may reset both counters for the assets stage, which is harmless as no name is
        // left to process.
        if (loadedCount == totalCount) {
            engine::Debug::Log("All asset bundles loaded");
            SetLoadingState(LoadingState::LOADING_DISCRETE);
        }
    }
}

// ---- sprites ----

void LoadingSceneTransition::StartLoadingAssets() {
    totalCount = 0;
    loadedCount = 0;
    if (GameAssetManager* manager = gameAssetManager.get())
        for (const auto& [bundleName, bundle] : manager->AssetBundles()) {
            // The manager's whole bundle list is walked, and entries without a bundle are passed
            // over.
            if (!bundle) continue;
            for (const std::string& asset : bundle->GetAllAssetNames()) {
                engine::Debug::Log("Loading " + asset + " from bundle " + bundleName);
                pendingAssets.emplace_back(asset, "", bundle, 0, 0);
            }
        }
    // Taken once everything is queued, so it covers loose and bundled items: 2 loose images and 3
    // bundled assets give 5.
    totalCount = static_cast<int>(pendingAssets.size());
    if (totalCount == 0) {
        // Nothing to wait for.
        engine::Debug::Log("All assets loaded");
        SetLoadingState(LoadingState::LOADING_COMPLETE);
        return;
    }
    StartCoroutine(LoadAssetsRoutine());
}

void LoadingSceneTransition::AddSpriteFromBytes(const std::string& name, const std::string& bytes) {
    // The decoder takes unsigned bytes, so the text buffer is copied into a byte vector first.
    const std::vector<std::uint8_t> raw(bytes.begin(), bytes.end());
    std::shared_ptr<engine::Sprite> sprite = GameAssetManager::GenerateSpriteFromRawImage(raw);
    if (!sprite) {
        engine::Debug::LogError("LoadingSceneTransition: \"" + name + "\" is not a PNG or JPEG image");
        return;
    }
    if (GameAssetManager* manager = gameAssetManager.get()) manager->AddSpriteAsset(name, std::move(sprite));
}

// Division by totalCount is sound here because LoadAssetsRoutine is started only for a queue that
// is not empty.
void LoadingSceneTransition::CountAsset() {
    ++loadedCount;
    SetProgress(static_cast<float>(loadedCount) / static_cast<float>(totalCount));
    engine::Debug::Log(ProgressLine("Asset Load Progress: ", loadedCount, totalCount));
    if (loadedCount == totalCount) {
        engine::Debug::Log("All assets loaded");
        SetLoadingState(LoadingState::LOADING_COMPLETE);
    }
}

engine::Routine LoadingSceneTransition::LoadAssetsRoutine() {
    while (!pendingAssets.empty()) {
        // The entry is moved out before any wait, so it no longer depends on the queue, and its
        // shared pointer keeps the bundle alive until the asset has been taken from it.
        AssetPackBundleInfo info = std::move(pendingAssets.front());
        pendingAssets.pop_front();
        if (info.bundle) {
            // The bundle's asset loads over a frame, as the host's asynchronous asset load.
            co_yield nullptr;
            std::shared_ptr<engine::TextAsset> asset = info.bundle->LoadAsset<engine::TextAsset>(info.assetName);
            engine::Debug::Log("Finished load of " + info.assetName);
            if (asset) AddSpriteFromBytes(info.assetName, asset->bytes());
        } else {
            // Without a file path the asset name is resolved in the assets folder and the whole
            // file is read; with one, only the part given by offset and size.
            const std::string path = info.filePath.empty() ? PackagedPath(info.assetName) : info.filePath;
            std::shared_ptr<engine::FileReadOperation> read;
            if (!path.empty()) {
                read = info.filePath.empty() ? engine::FileReadOperation::Read(path)
                                             : engine::FileReadOperation::Read(path, info.offset, info.size);
                co_yield read;
            }
            if (read && read->succeeded()) {
                engine::Debug::Log("Finished discrete load of " + info.assetName);
                AddSpriteFromBytes(info.assetName, read->data());
            } else {
                // Counted all the same, so that one bad file does not hold the screen.
                engine::Debug::LogError("LoadingSceneTransition: cannot read \"" + info.assetName + "\"" +
                                        (read ? ": " + read->error() : std::string()));
            }
        }
        // Reached on success and failure alike. An entry that skipped this would leave loadedCount
        // short of totalCount and the scene would never open.
        CountAsset();
    }
}
