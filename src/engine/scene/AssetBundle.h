#pragma once
// AssetBundle: a downloadable package of named assets, opened from one file.
//
// File format ("fourlane-bundle", version 2): a zip archive holding
//
//   manifest.json   { "format": "fourlane-bundle", "version": 2, "name": "songdata",
//                     "assets": [ "Assets/SongData/SongData.asset", "readme.txt", "icon.png" ] }
//   Assets/SongData/SongData.asset, readme.txt, icon.png, ...   the assets, as plain entries
//
// - "format" must be "fourlane-bundle" and "version" 2; "name" is optional (the file name
//   stands in). "assets" lists the asset names in bundle order (GetAllAssetNames keeps it);
//   each must be unique, not "manifest.json", and present as an entry. Other entries are
//   ignored. Entries are stored or deflated (AssetBundleWriter deflates text and JSON of 4 kB
//   or more).
// - Opening reads the archive's directory and the manifest only; an asset's bytes are read
//   from the archive when it is loaded (checked against the entry's CRC), so a large bundle
//   opens at the cost of a small one.
// - A cut-off download has lost the archive's directory at its end, and an error page is no
//   zip archive, so neither opens.
// - Sizes are held to ceilings before anything is inflated: an asset whose directory entry
//   declares more than MaxEntryBytes, or assets declaring more than MaxBundleBytes together,
//   keep the bundle from opening; reading an asset stops at its declared size (an entry that
//   inflates to more fails as damaged).
//
// LoadAsset<JsonAsset>: the entry parsed as JSON. LoadAsset<TextAsset>: the entry's bytes.
// LoadAsset<Prefab>: the entry as an object template (a JSON object, see Prefab.h), named by
// the asset. LoadAsset<R> of a data record type R (one with a static R::FromJson(json, name)
// giving the record or null, see JsonRecord): the entry parsed as JSON and read by R; an
// entry R does not read (a field of the wrong kind) gives null with a log line.
// The objects handed out belong to the caller. Unload closes the archive, after which nothing
// more can be loaded from it. Main thread only (an open archive is not shared between threads).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"

namespace engine {

// A data record that reads itself from a JSON document: R::FromJson(json, assetName) gives
// the record, or null (or throws) when the document is not one.
template <class R>
concept JsonRecord = requires(const nlohmann::json& j, const std::string& name) {
    { R::FromJson(j, name) } -> std::convertible_to<std::shared_ptr<R>>;
};

class AssetBundle {
public:
    static constexpr const char* Format = "fourlane-bundle";
    static constexpr int Version = 2;
    static constexpr const char* ManifestEntry = "manifest.json";
    static constexpr std::uint64_t MaxEntryBytes = 256ull << 20;
    static constexpr std::uint64_t MaxBundleBytes = 1024ull << 20;

    // The bundle in the file, or null (with an error line in the log) when the file is
    // missing, unreadable, cut off or not a bundle.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path);
    // The same for an archive held in memory; `origin` names it in log lines.
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::string bytes, const std::string& origin);

    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    const std::string& name() const { return name_; }
    // Asset names in bundle order (empty once unloaded).
    std::vector<std::string> GetAllAssetNames() const;
    bool Contains(const std::string& assetName) const;

    // The named asset as T (JsonAsset, TextAsset, Prefab or a JsonRecord), or null with a log
    // line when the bundle has no such asset, it cannot be read (damaged entry) or read as T,
    // or the bundle was unloaded.
    template <class T>
    std::shared_ptr<T> LoadAsset(const std::string& assetName) const;

    // Closes the archive. Objects already loaded stay valid either way (they are the
    // caller's); the flag says whether the caller means to drop them too.
    void Unload(bool unloadAllLoadedObjects);
    bool isUnloaded() const { return unloaded_; }

private:
    struct Archive;
    struct Entry {
        std::string name;
        std::uint64_t index = 0;  // in the archive
        std::uint64_t size = 0;   // inflated, as the archive's directory declares it
    };

    AssetBundle();
    static std::shared_ptr<AssetBundle> Open(std::unique_ptr<Archive> archive, const std::string& origin);
    const Entry* Find(const std::string& assetName) const;
    // The entry's bytes; empty (with a log line) when it cannot be read.
    std::optional<std::string> Read(const Entry& entry) const;
    std::optional<std::string> Read(std::uint64_t index, std::uint64_t size, const std::string& what) const;

    std::string name_;
    std::unique_ptr<Archive> archive_;
    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t> byName_;  // into entries_
    bool unloaded_ = false;
};

template <>
std::shared_ptr<JsonAsset> AssetBundle::LoadAsset<JsonAsset>(const std::string& assetName) const;
template <>
std::shared_ptr<TextAsset> AssetBundle::LoadAsset<TextAsset>(const std::string& assetName) const;
template <>
std::shared_ptr<Prefab> AssetBundle::LoadAsset<Prefab>(const std::string& assetName) const;

namespace detail {
void LogUnreadRecord(const std::string& bundle, const std::string& asset, const std::string& why);
}

template <class T>
std::shared_ptr<T> AssetBundle::LoadAsset(const std::string& assetName) const {
    static_assert(JsonRecord<T>, "AssetBundle::LoadAsset reads JSON, text, templates and JSON records only");
    const std::shared_ptr<JsonAsset> document = LoadAsset<JsonAsset>(assetName);
    if (!document) return nullptr;
    try {
        std::shared_ptr<T> record = T::FromJson(document->json, assetName);
        if (!record) detail::LogUnreadRecord(name_, assetName, "not a record of the asked type");
        return record;
    } catch (const std::exception& e) {
        detail::LogUnreadRecord(name_, assetName, e.what());
        return nullptr;
    }
}

}  // namespace engine
