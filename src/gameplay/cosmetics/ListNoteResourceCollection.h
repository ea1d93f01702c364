#pragma once
// ListNoteResourceCollection: the note themes in display order, a JSON data asset (the packaged
// resource of that name, or one in a downloaded bundle):
//   {"listNotesThemeData": [{"id": "...", "iconSprite": "<sprite path>", "canUnlockByAds": true,
//                            "cloudAssetUrl": "", "cloudAssetItems": []}, ...],
//    "cloudAssetUrl": "", "cloudAssetItems": []}
// (entries without a text id are skipped). Its Id is "ListNoteResourceCollection". A theme's
// skin is a template carrying NoteThemeData: packaged under "notes/" + id, or, for a theme with
// a cloud URL, the asset named by the id in the bundle at that URL.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "frame/core/ICloudAsset.h"

// One note theme: new ones may be granted as rewards (canUnlockByAds) and have no files.
class NoteThemeDataResource : public ICloudAsset {
public:
    static constexpr const char* UNLOCK_KEY_PREFIX = "NOTE-";

    std::string id;
    std::shared_ptr<engine::Sprite> iconSprite;
    bool canUnlockByAds = true;
    std::string cloudAssetUrl;
    std::vector<CloudAssetItem> cloudAssetItems;

    NoteThemeDataResource() = default;
    NoteThemeDataResource(std::string themeId) : id(std::move(themeId)) {}

    std::string Id() const override { return id; }
    std::string CloudAssetUrl() const override { return cloudAssetUrl; }
    void SetCloudAssetUrl(const std::string& url) override { cloudAssetUrl = url; }
    std::vector<CloudAssetItem> CloudAssetItems() const override { return cloudAssetItems; }
    void SetCloudAssetItems(std::vector<CloudAssetItem> items) override { cloudAssetItems = std::move(items); }
    const std::shared_ptr<engine::Sprite>& Icon() const { return iconSprite; }
    void SetIcon(std::shared_ptr<engine::Sprite> sprite) { iconSprite = std::move(sprite); }
    bool CanUnlockByAds() const { return canUnlockByAds; }
    // The key that records the theme as unlocked: "NOTE-" + id.
    std::string UnlockKey() const { return UNLOCK_KEY_PREFIX + id; }
};

class ListNoteResourceCollection : public ICustomObjectList<NoteThemeDataResource> {
public:
    static constexpr const char* ResourceName = "ListNoteResourceCollection";

    std::vector<NoteThemeDataResource> listNotesThemeData;
    std::string cloudAssetUrl;
    std::vector<CloudAssetItem> cloudAssetItems;

    std::vector<NoteThemeDataResource> Collection() const override { return listNotesThemeData; }
    void SetCollection(std::vector<NoteThemeDataResource> items) override { listNotesThemeData = std::move(items); }
    std::string Id() const override { return ResourceName; }
    std::string CloudAssetUrl() const override { return cloudAssetUrl; }
    void SetCloudAssetUrl(const std::string& url) override { cloudAssetUrl = url; }
    std::vector<CloudAssetItem> CloudAssetItems() const override { return cloudAssetItems; }
    void SetCloudAssetItems(std::vector<CloudAssetItem> items) override { cloudAssetItems = std::move(items); }

    // The packaged collection; an empty one (logged) when the build has none or it does not read.
    static std::shared_ptr<ListNoteResourceCollection> LoadPackaged();
    // The collection from its JSON document; none for a document that is not an object.
    static std::shared_ptr<ListNoteResourceCollection> FromJson(const nlohmann::json& j, const std::string& name);
};
