#pragma once
// ListNoteResourceCollection: the note themes, read once from the packaged resource of that
// name, a JSON document
//   {"listNotesThemeData": [{"id": "...", "iconSprite": "<sprite path>", "canUnlockByAds": true,
//                            "cloudAssetUrl": "", "cloudAssetItems": []}, ...],
//    "cloudAssetUrl": "", "cloudAssetItems": []}
// (entries without a text id are skipped); empty when the build has none, as the demo does.
// Its Id is "ListNoteResourceCollection". A theme's skin is a template carrying NoteThemeData.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "frame/core/ICloudAsset.h"

class NoteThemeDataResource : public ICloudAsset {
public:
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

    // The collection of this run, loaded on first use.
    static ListNoteResourceCollection& Get();
    // Loads the resource again at the next Get.
    static void Reset();
    // The collection from its JSON document; none for a document that is not an object.
    static std::shared_ptr<ListNoteResourceCollection> FromJson(const nlohmann::json& j, const std::string& name);
};
