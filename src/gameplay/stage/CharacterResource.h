#pragma once
// CharacterResource: one character that can be chosen for a role: its id (also the name of its
// object template and of its bundle entry), its icon, where its object comes from (the packaged
// resources under prefabFolder, an asset-pack bundle, or a downloaded bundle), its skills,
// whether an advert can unlock it, and the player's voice switch for it ("CharacterVoice" + id,
// on until the player turns it off).
//
// Load runs on a host component and loads the character's object: it yields what its loaders
// yield, ending with a LoadedObjectResult, or an EmptyLoadResult when none of them has the
// object (the caller then keeps the stage's own character). Bundles cannot be downloaded or
// opened here yet, so a downloadable character is never available and never loads.
//
// EmptyCharacterResource::Default is the shared empty resource (no id) of the default choices.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/AssetBundle.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/core/ICloudAsset.h"
#include "gameplay/assists/ISkill.h"

enum class CharacterRole { Hero = 0, Opponent = 1, Partner = 2 };

class CharacterResource : public ICloudAsset {
public:
    static constexpr const char* VOICE_KEY_PREFIX = "CharacterVoice";
    static constexpr const char* DEFAULT_PREFAB_FOLDER = "chars";

    std::string id;
    engine::Ref<engine::SpriteRenderer> iconRenderer;
    std::shared_ptr<engine::Sprite> iconSprite;
    std::string assetBundleFilePath;
    std::string cloudAssetUrl;
    std::string prefabFolder = DEFAULT_PREFAB_FOLDER;
    std::vector<std::shared_ptr<ISkill>> skills;
    bool canUnlockByAds = true;
    std::vector<CloudAssetItem> cloudAssetItems;
    // Run time: the bundle a load from the download opened.
    std::shared_ptr<engine::AssetBundle> assetBundle;

    CharacterResource() = default;
    CharacterResource(std::string characterId) : id(std::move(characterId)) {}
    virtual ~CharacterResource() = default;

    // ICloudAsset
    std::string Id() const override { return id; }
    std::string CloudAssetUrl() const override { return cloudAssetUrl; }
    void SetCloudAssetUrl(const std::string& url) override { cloudAssetUrl = url; }
    std::vector<CloudAssetItem> CloudAssetItems() const override { return cloudAssetItems; }
    void SetCloudAssetItems(std::vector<CloudAssetItem> items) override { cloudAssetItems = std::move(items); }

    const std::shared_ptr<engine::Sprite>& IconSprite() const { return iconSprite; }
    void SetIconSprite(std::shared_ptr<engine::Sprite> sprite) { iconSprite = std::move(sprite); }
    bool CanUnlockByAds() const { return canUnlockByAds; }
    // iconSprite when set, else the sprite of iconRenderer, else none.
    std::shared_ptr<engine::Sprite> Icon() const;
    // The character lives in an asset-pack bundle.
    bool IsBundled() const { return !assetBundleFilePath.empty(); }
    // The skills while the remote setting SKILL_ENABLE ("SKILLENABLE") is 1 or more, else none.
    std::vector<std::shared_ptr<ISkill>> Skills() const;

    // "CharacterVoice" + id, read with default 1, is above 0.
    bool IsVoiceEnabled() const;
    void SetVoiceEnabled(bool enabled) const;

    // Whether the character's object can be loaded now: the downloaded bundle is there (with a
    // download address), else the asset-pack bundle is available. The resources-folder file
    // test of an editor never passes on a player's machine.
    bool IsAvailable() const;
    // Asks for the character's bundle; nothing downloads in this build (logged).
    void DownloadCloudAsset() const;
    // The load described above, on the host (may be none).
    engine::Routine Load(engine::Component* host);

private:
    static engine::Routine LoadSteps(std::shared_ptr<CharacterResource> self, engine::Ref<engine::Component> host);
};

class EmptyCharacterResource : public CharacterResource {
public:
    static const std::shared_ptr<CharacterResource>& Default();
};
