#pragma once
// CharacterResource: one character that can be chosen for a role: its id (also the name of its
// object template and of its bundle entry), its icon, where its object comes from (the packaged
// resources under prefabFolder, an asset-pack bundle, or a downloaded bundle), its skills,
// whether an advert can unlock it, and the player's voice switch for it ("CharacterVoice" + id,
// on until the player turns it off).
//
// Load runs on a host component and loads the character's template, typed for the stage
// character component: a character without a cloud URL goes through a SequentialObjectLoader's
// routine form over its asset-pack bundle and then the packaged template prefabFolder + "/" + id
// (one LoadedObjectResult, or nothing when neither has it); one with a cloud URL through a
// DownloadedBundleLoader of (cloudAssetUrl, id), every item passed on (an EmptyLoadResult when
// the download fails or lacks it), after which assetBundle holds the bundle the load left open
// (none once it was closed). The template arrives as the LoadedObjectResult's Value.
//
// EmptyCharacterResource::Default is the shared empty resource (no id) of the default choices.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/AssetBundle.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/core/ICloudAsset.h"
#include "gameplay/assists/ISkill.h"

enum class CharacterRole { Hero = 0, Opponent = 1, Partner = 2 };

class CharacterResource : public virtual ICloudAsset, public std::enable_shared_from_this<CharacterResource> {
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
    // The scene of the event that grants the character; empty for none. The selection lists
    // give it to the character's cell.
    std::string eventId;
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
    // Downloads the character's bundle into the file downloader's copy (a routine; nothing
    // happens without a cloud URL): CloudAssetPrefetch of (this, id, cloudAssetUrl) typed for
    // the stage character, the actions passed on.
    engine::Routine DownloadCloudAsset(std::function<void()> onSuccess = nullptr,
                                       std::function<void()> onFailed = nullptr) const;
    // Asks the file downloader to delete its copy of cloudAssetUrl.
    void DeleteDownloadedAsset() const;
    // The load described above, on the host (may be none).
    virtual engine::Routine Load(engine::Component* host);

    // The record's fields from a JSON object (the keys are the field names; "iconSprite" a
    // packaged sprite path). A missing key keeps the field; a key of the wrong kind keeps it
    // too, with a log line. Unknown keys are skipped.
    void ReadJson(const nlohmann::json& j);
    static std::shared_ptr<CharacterResource> FromJson(const nlohmann::json& j, const std::string& name);
    // "skills": packaged skill asset paths; one that does not load is logged and left out.
    void ReadSkills(const nlohmann::json& names);

private:
    static engine::Routine LoadSteps(std::shared_ptr<CharacterResource> self, engine::Ref<engine::Component> host);

protected:
    static engine::Routine EmptySteps();
};

// A character with no template: its load yields one EmptyLoadResult and ends.
class EmptyCharacterResource : public CharacterResource {
public:
    // A new empty resource on every call.
    static std::shared_ptr<CharacterResource> Default();
    engine::Routine Load(engine::Component* host) override;
};
