#pragma once
// AssetBundleWriter: builds an asset bundle archive (the format AssetBundle reads) from named
// assets, for the demo-content tool and for tests.
//
//   engine::AssetBundleWriter w("songdata");
//   w.AddJson("Assets/SongData/SongData.asset", catalogue);
//   w.WriteToFile(path);
//
// Text and JSON of 4 kB or more are deflated, smaller ones and bytes are stored unless asked
// otherwise. Entry times are fixed, so the same assets give the same archive bytes.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class AssetBundleWriter {
public:
    explicit AssetBundleWriter(std::string name);

    // False (logged, nothing added) for an empty name, "manifest.json" or a name added before.
    bool AddText(const std::string& name, std::string text);
    bool AddJson(const std::string& name, const nlohmann::json& json);
    bool AddBytes(const std::string& name, std::string bytes, bool compress = false);

    // The archive's bytes; empty (logged) when it cannot be built.
    std::string ToBytes() const;
    // Writes the archive through a temporary file renamed into place; false (logged) on failure.
    bool WriteToFile(const std::string& path) const;

private:
    struct Item {
        std::string name;
        std::string bytes;
        bool compress = true;
    };
    bool Add(const std::string& name, std::string bytes, bool compress);

    std::string name_;
    std::vector<Item> items_;
};

}  // namespace engine
