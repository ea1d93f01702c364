#pragma once
// AssetBundle: a downloadable package of named assets, opened from one file.
//
// File format ("fourlane-bundle", version 1): one UTF-8 JSON document
//
//   {
//     "manifest": { "format": "fourlane-bundle", "version": 1, "name": "songdata" },
//     "assets": [
//       { "name": "Assets/SongData/SongData.asset", "json": { ... } },
//       { "name": "readme.txt", "text": "plain text" },
//       { "name": "icon.png", "base64": "iVBORw0KGgo..." }
//     ]
//   }
//
// - "manifest.format" must be "fourlane-bundle" and "manifest.version" must be 1;
//   "manifest.name" is optional (the file name stands in).
// - "assets" is an array; each entry has a non-empty, unique "name" and exactly one content
//   key: "json" (any JSON value), "text" (a string) or "base64" (binary data as standard
//   base64 text, padding optional).
// - The asset order is the array order; GetAllAssetNames keeps it.
// A cut-off file is not valid JSON, and an error page is not a bundle, so neither opens.
//
// LoadAsset<JsonAsset>: "json" content as is, "text" content parsed as JSON.
// LoadAsset<TextAsset>: "text" content, "base64" content decoded, "json" content written out.
// The objects handed out belong to the caller; Unload drops the bundle's own copy of the
// contents, after which nothing more can be loaded from it.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Resources.h"

namespace engine {

class AssetBundle {
public:
    static constexpr const char* Format = "fourlane-bundle";
    static constexpr int Version = 1;

    // The bundle in the file, or null (with an error line in the log) when the file is
    // missing, unreadable, cut off or not a bundle.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path);
    // The same for bundle text held in memory; `origin` names it in log lines.
    static std::shared_ptr<AssetBundle> LoadFromMemory(const std::string& text, const std::string& origin);

    const std::string& name() const { return name_; }
    // Asset names in bundle order (empty once unloaded).
    std::vector<std::string> GetAllAssetNames() const;
    bool Contains(const std::string& assetName) const;

    // The named asset as T (JsonAsset or TextAsset), or null with a log line when the bundle
    // has no such asset, it cannot be read as T, or the bundle was unloaded.
    template <class T>
    std::shared_ptr<T> LoadAsset(const std::string& assetName) const;

    // Drops the contents. Objects already loaded stay valid either way (they are the
    // caller's); the flag says whether the caller means to drop them too.
    void Unload(bool unloadAllLoadedObjects);
    bool isUnloaded() const { return unloaded_; }

private:
    enum class Kind { Json, Text, Binary };
    struct Entry {
        std::string name;
        Kind kind = Kind::Json;
        nlohmann::json json;  // Json content
        std::string text;     // Text content, or the decoded bytes of Binary content
    };

    const Entry* Find(const std::string& assetName) const;

    std::string name_;
    std::vector<Entry> entries_;
    bool unloaded_ = false;
};

template <>
std::shared_ptr<JsonAsset> AssetBundle::LoadAsset<JsonAsset>(const std::string& assetName) const;
template <>
std::shared_ptr<TextAsset> AssetBundle::LoadAsset<TextAsset>(const std::string& assetName) const;

}  // namespace engine
