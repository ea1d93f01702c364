#pragma once
// Packaged resources, loaded by path without extension from the assets folder
// ("Level/tutorial" finds assets/Level/tutorial.json). Each resource type registers the
// file endings it reads and how; loaded resources are cached until UnloadAll.
// A missing or unreadable resource gives an empty result and a log line.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/AsyncOperation.h"

namespace engine {

// An asynchronous resource load: its progress runs from 0 to 1 over the frames it takes (the
// load itself happens in a later frame's Update step, never inside the call that asked), then
// it is done, with the resource or with none when nothing could be loaded.
class ResourceRequest : public AsyncOperation {
public:
    const std::string& path() const { return path_; }
    // None while running, and when the resource is missing or unreadable.
    template <class T>
    std::shared_ptr<T> asset() const {
        return std::static_pointer_cast<T>(asset_);
    }

    ResourceRequest(std::string path, std::function<std::shared_ptr<void>()> load)
        : path_(std::move(path)), load_(std::move(load)) {}
    // One step of every pending request (the Update frame hook calls it).
    static void StepPending();

private:
    std::string path_;
    std::function<std::shared_ptr<void>()> load_;
    std::shared_ptr<void> asset_;
    int steps_ = 0;
};

// A text or binary file, as the host's text asset.
struct TextAsset {
    std::string name;
    std::string text;  // the raw bytes
    const std::string& bytes() const { return text; }
};

// A parsed JSON document.
struct JsonAsset {
    std::string name;
    nlohmann::json json;
};

class Resources {
public:
    template <class T>
    using Loader = std::function<std::shared_ptr<T>(const std::string& file, const std::string& path)>;

    template <class T>
    static void RegisterType(std::vector<std::string> extensions, Loader<T> loader) {
        Types()[std::type_index(typeid(T))] = {std::move(extensions),
                                               [loader](const std::string& f, const std::string& p) {
                                                   return std::static_pointer_cast<void>(loader(f, p));
                                               }};
    }

    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return std::static_pointer_cast<T>(LoadErased(std::type_index(typeid(T)), path, true));
    }
    // Like Load, without the log line when nothing is there.
    template <class T>
    static std::shared_ptr<T> TryLoad(const std::string& path) {
        return std::static_pointer_cast<T>(LoadErased(std::type_index(typeid(T)), path, false));
    }
    // Every resource of a type directly inside a folder, sorted by name.
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(const std::string& folder) {
        std::vector<std::shared_ptr<T>> out;
        for (auto& p : ListFolder(std::type_index(typeid(T)), folder))
            if (auto r = Load<T>(p)) out.push_back(r);
        return out;
    }

    // Full file path of a resource of type T (with one of the type's endings), or "" when
    // none exists.
    template <class T>
    static std::string FileOf(const std::string& path) {
        const auto it = Types().find(std::type_index(typeid(T)));
        return it == Types().end() ? std::string() : ResolveFile(path, it->second.extensions);
    }
    // Full file path of a resource with one of the given endings, or "" when none exists.
    // Paths that climb out of the assets folder are refused.
    static std::string ResolveFile(const std::string& path, const std::vector<std::string>& extensions);
    static void UnloadAll();

    // Loads over the next frames (see ResourceRequest); the loaded resource is cached as by Load.
    template <class T>
    static std::shared_ptr<ResourceRequest> LoadAsync(const std::string& path) {
        return StartRequest(path, [path] { return LoadErased(std::type_index(typeid(T)), path, true); });
    }
    // Drops every cached resource that nothing outside the cache holds any more; the
    // operation is done once that has happened. Returns how many it dropped through `released`
    // when given.
    static std::shared_ptr<AsyncOperation> UnloadUnusedAssets(int* released = nullptr);
    // Resources in the cache.
    static int CachedCount();

private:
    struct TypeEntry {
        std::vector<std::string> extensions;
        std::function<std::shared_ptr<void>(const std::string&, const std::string&)> load;
    };
    static std::map<std::type_index, TypeEntry>& Types();
    static std::shared_ptr<void> LoadErased(std::type_index type, const std::string& path, bool logMissing);
    static std::vector<std::string> ListFolder(std::type_index type, const std::string& folder);
    static std::shared_ptr<ResourceRequest> StartRequest(const std::string& path,
                                                         std::function<std::shared_ptr<void>()> load);
};

}  // namespace engine
