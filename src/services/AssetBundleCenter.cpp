/*
 * Keeps a list of opened bundles and lets two scene callbacks retire its entries. Loading adds or
 * refills an entry, a scene load marks the entries of that scene name, and a scene unload unloads
 * the marked bundles and then erases the entries without a live one. The callbacks are registered
 * while enabled and removed on destruction.
 */
#include "services/AssetBundleCenter.h"

#include <strings.h>

#include <algorithm>

#include "engine/scene/AssetBundle.h"
#include "engine/core/Log.h"

namespace {
bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && strcasecmp(a.c_str(), b.c_str()) == 0;
}
}  // namespace

bool LoadedBundleInfo::HasBundle() const { return Bundle && !Bundle->isUnloaded(); }

AssetBundleCenter::~AssetBundleCenter() { RemoveHandlers(); }

std::shared_ptr<engine::AssetBundle> AssetBundleCenter::LoadLocalAssetBundle(const std::string& path, bool keepLoaded) {
    auto entry = std::find_if(loaded_.begin(), loaded_.end(), [&](const LoadedBundleInfo& e) { return e.Path == path; });
    if (entry != loaded_.end() && entry->HasBundle()) return entry->Bundle;
    auto bundle = engine::AssetBundle::LoadFromFile(path);
    if (!bundle) return nullptr;  // the entry, if any, stays as it was
    // Only the bundle is replaced: the entry keeps the KeepLoaded, SceneName and SceneLoaded it
    // already had, whatever keepLoaded says in this call.
    if (entry != loaded_.end()) {
        entry->Bundle = bundle;
    } else {
        LoadedBundleInfo info;
        info.Path = path;
        info.Bundle = bundle;
        info.KeepLoaded = keepLoaded;
        info.SceneName = engine::SceneManager::GetActiveScene().name;
        loaded_.push_back(std::move(info));
    }
    return bundle;
}

void AssetBundleCenter::OnEnable() {
    RemoveHandlers();
    // The listeners hold a Ref and test it on each event, so an event that comes after this object
    // is gone does nothing.
    engine::Ref<AssetBundleCenter> self(this);
    loadedHandler_ = engine::SceneManager::AddSceneLoadedListener([self](const engine::Scene& s, engine::LoadSceneMode m) {
        if (auto* center = self.get()) center->OnSceneLoaded(s, m);
    });
    unloadedHandler_ = engine::SceneManager::AddSceneUnloadedListener([self](const engine::Scene& s) {
        if (auto* center = self.get()) center->OnSceneUnloaded(s);
    });
}

void AssetBundleCenter::OnDestroy() { RemoveHandlers(); }

void AssetBundleCenter::RemoveHandlers() {
    if (loadedHandler_) engine::SceneManager::RemoveSceneLoadedListener(loadedHandler_);
    if (unloadedHandler_) engine::SceneManager::RemoveSceneUnloadedListener(unloadedHandler_);
    // Zero means not registered, so calling this again, as the destructor does after OnDestroy,
    // removes nothing twice.
    loadedHandler_ = unloadedHandler_ = 0;
}

void AssetBundleCenter::OnSceneLoaded(const engine::Scene& scene, engine::LoadSceneMode) {
    engine::Debug::Log("SCENE LOADED: " + scene.name + ", Single");
    // An entry made after "Lobby" finished loading stays unmarked, so the next unload of "Lobby"
    // skips it; a later load of "Lobby" marks it, and the unload after that takes its bundle.
    for (auto& entry : loaded_)
        if (entry.SceneName == scene.name) entry.SceneLoaded = true;
}

void AssetBundleCenter::OnSceneUnloaded(const engine::Scene& scene) {
    engine::Debug::Log("SCENE UNLOADED: " + scene.name);
    for (auto& entry : loaded_) {
        if (!SameNameIgnoringCase(entry.SceneName, scene.name) || entry.KeepLoaded || !entry.SceneLoaded ||
            !entry.HasBundle())
            continue;
        // A throw from one bundle does not keep the others from being unloaded. If that bundle
        // still counts as loaded, its entry survives the erase below.
        try {
            entry.Bundle->Unload(true);
        } catch (...) {
            engine::Debug::LogWarning("The bundle is unloaded " + entry.Bundle->name());
        }
    }
    // Unloaded here or elsewhere: the entry goes.
    std::erase_if(loaded_, [](const LoadedBundleInfo& e) { return !e.HasBundle(); });
}
