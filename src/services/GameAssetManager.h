#pragma once
// GameAssetManager: the names of the build's asset packs (by delivery mode) and loose image
// files, and, once the loading-scene transition has loaded them, the opened asset bundles and
// the sprites taken from them. Survives scene loads.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Messages.h"
#include "engine/render/Sprite.h"

namespace engine {
class AssetBundle;
}

class GameAssetManager : public engine::Component {
public:
    // Set in the scene.
    std::vector<std::string> discreteAssetNameList;  // loose images in the streaming-assets folder
    std::vector<std::string> installtimeAssetPackNameList;
    std::vector<std::string> fastfollowAssetPackNameList;
    std::vector<std::string> ondemandAssetPackNameList;
    std::string discreteAssetPackName;

    // Raised after each sprite is added.
    engine::Event<> NewSpriteEvent;

    // The opened bundles in the order they were added.
    const std::vector<std::pair<std::string, std::shared_ptr<engine::AssetBundle>>>& AssetBundles() const {
        return bundles_;
    }
    const std::map<std::string, std::shared_ptr<engine::Sprite>>& SpriteAssets() const { return sprites_; }

    // Each name is added once: adding a name again is reported as an error and the first
    // entry stays.
    void AddAssetBundle(const std::string& name, std::shared_ptr<engine::AssetBundle> bundle);
    std::shared_ptr<engine::AssetBundle> GetAssetBundleForName(const std::string& name) const;
    void AddSpriteAsset(const std::string& name, std::shared_ptr<engine::Sprite> sprite);

    // PNG or JPEG bytes as a sprite over the whole decoded texture (a 2 x 2 texture to start
    // with, resized by the decoder), pivot at the centre, 100 pixels per unit. Null when the
    // bytes do not decode.
    static std::shared_ptr<engine::Sprite> GenerateSpriteFromRawImage(const std::vector<std::uint8_t>& bytes);

    // A new list: install-time, then fast-follow, then on-demand pack names.
    std::vector<std::string> GetAssetPackNameList() const;
    std::vector<std::string> GetAssetBundleNameList() const { return GetAssetPackNameList(); }
    const std::vector<std::string>& GetDiscreteAssetNameList() const { return discreteAssetNameList; }
    bool IsSingleAssetBundleAssetPack(const std::string& packName) const { return packName != discreteAssetPackName; }

    void Awake() override;

private:
    std::vector<std::pair<std::string, std::shared_ptr<engine::AssetBundle>>> bundles_;
    std::map<std::string, std::shared_ptr<engine::Sprite>> sprites_;
};
