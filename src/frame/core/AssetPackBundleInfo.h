#pragma once
// AssetPackBundleInfo: one image the loading-scene transition turns into a sprite: taken from
// a bundle, read from a byte range of a file, or (with neither) read from the packaged file
// of that name.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace engine {
class AssetBundle;
}

struct AssetPackBundleInfo {
    // The asset's name inside its bundle, or its file name in the assets folder.
    std::string assetName;
    // When not empty, the bytes are read from this file.
    std::string filePath;
    // When set, the asset is loaded from it.
    std::shared_ptr<engine::AssetBundle> bundle;
    // The bytes to read from filePath and where they start.
    std::int64_t size = 0;
    std::int64_t offset = 0;

    AssetPackBundleInfo(std::string name, std::string path, std::shared_ptr<engine::AssetBundle> fromBundle,
                        std::int64_t byteCount, std::int64_t byteOffset)
        : assetName(std::move(name)),
          filePath(std::move(path)),
          bundle(std::move(fromBundle)),
          size(byteCount),
          offset(byteOffset) {}
};
