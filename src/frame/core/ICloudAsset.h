#pragma once
// ICloudAsset: a record whose content can come from the cloud: its id, the address of the
// bundle that holds it (empty when it is local only) and the items of that bundle.
// CloudAssetItem is one downloadable file of such an asset: which file it is (propertyName, one
// of the two names below for the bundle and its manifest), where it downloads from and where it
// is kept once downloaded. ReadJson takes each from the key of the same name and leaves a
// missing or non-text one empty.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct CloudAssetItem {
    std::string propertyName;
    std::string downloadUrl;
    std::string assetFilePath;

    // The property names of an asset's two files: the asset bundle itself and its manifest.
    static constexpr const char* Main_AssetFile = "Main_AssetFile";
    static constexpr const char* MainMeta_AssetFile = "MainMeta_AssetFile";

    static CloudAssetItem ReadJson(const nlohmann::json& j) {
        CloudAssetItem item;
        if (!j.is_object()) return item;
        auto text = [&j](const char* key) {
            const auto it = j.find(key);
            return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        item.propertyName = text("propertyName");
        item.downloadUrl = text("downloadUrl");
        item.assetFilePath = text("assetFilePath");
        return item;
    }
    // Every object of an array; anything else gives none.
    static std::vector<CloudAssetItem> ReadList(const nlohmann::json& j) {
        std::vector<CloudAssetItem> items;
        if (j.is_array())
            for (const auto& e : j) items.push_back(ReadJson(e));
        return items;
    }
};

class ICloudAsset {
public:
    virtual ~ICloudAsset() = default;
    virtual std::string Id() const = 0;
    virtual std::string CloudAssetUrl() const = 0;
    virtual void SetCloudAssetUrl(const std::string& url) = 0;
    virtual std::vector<CloudAssetItem> CloudAssetItems() const = 0;
    virtual void SetCloudAssetItems(std::vector<CloudAssetItem> items) = 0;
};

// A collection of cloud items.
class ICustomObjectCollection : public virtual ICloudAsset {};

// A collection of cloud items of type T, in display order.
template <class T>
class ICustomObjectList : public virtual ICustomObjectCollection {
public:
    virtual std::vector<T> Collection() const = 0;
    virtual void SetCollection(std::vector<T> items) = 0;
};
