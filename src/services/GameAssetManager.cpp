/*
 * Keeps loaded bundles and sprites by name across scene changes and builds sprites from image
 * bytes. The first entry under a name stays: a second one is logged and ignored. A successful
 * sprite add also raises an event.
 */
#include "services/GameAssetManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"

void GameAssetManager::Awake() { engine::Object::DontDestroyOnLoad(gameObject()); }

void GameAssetManager::AddAssetBundle(const std::string& name, std::shared_ptr<engine::AssetBundle> bundle) {
    for (const auto& entry : bundles_) {
        if (entry.first == name) {
            engine::Debug::LogError("GameAssetManager: an asset bundle named \"" + name + "\" was already added");
            return;
        }
    }
    bundles_.emplace_back(name, std::move(bundle));
}

// Gives nullptr for an unknown name, and also for a name that was added with a null bundle.
std::shared_ptr<engine::AssetBundle> GameAssetManager::GetAssetBundleForName(const std::string& name) const {
    for (const auto& entry : bundles_)
        if (entry.first == name) return entry.second;
    return nullptr;
}

void GameAssetManager::AddSpriteAsset(const std::string& name, std::shared_ptr<engine::Sprite> sprite) {
    if (!sprites_.emplace(name, std::move(sprite)).second) {
        engine::Debug::LogError("GameAssetManager: a sprite named \"" + name + "\" was already added");
        return;
    }
    // Raised after the sprite is stored, so listeners can already find it; a rejected duplicate
    // raises nothing.
    NewSpriteEvent.Invoke();
}

std::shared_ptr<engine::Sprite> GameAssetManager::GenerateSpriteFromRawImage(const std::vector<std::uint8_t>& bytes) {
    auto texture = std::make_shared<engine::Texture2D>(2, 2);
    // Bytes that are no image would leave a blank 2 x 2 sprite that looks loaded.
    if (!texture->LoadImage(bytes)) return nullptr;
    // Read after LoadImage, which resizes the texture: a 256 by 128 image gives a rectangle of
    // that size, not 2 by 2.
    const engine::Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return engine::Sprite::Create(texture, whole, {0.5f, 0.5f}, 100);
}

std::vector<std::string> GameAssetManager::GetAssetPackNameList() const {
    // Starts from a copy, so the member lists stay unchanged. The order is install-time,
    // fast-follow, on-demand, and a name in two lists appears twice.
    std::vector<std::string> names = installtimeAssetPackNameList;
    names.insert(names.end(), fastfollowAssetPackNameList.begin(), fastfollowAssetPackNameList.end());
    names.insert(names.end(), ondemandAssetPackNameList.begin(), ondemandAssetPackNameList.end());
    return names;
}
