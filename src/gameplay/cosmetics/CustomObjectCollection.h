#pragma once
// The cosmetic collections: BaseCustomObjectCollection<T> holds the items of one kind in
// display order with the cloud address of a newer copy of itself; its Id is the collection
// asset's own name (not an item id). A new collection has no items, the URL "" and no cloud
// items. As a JSON data asset: {"collection": [item records], "_cloudAssetUrl": "...",
// "cloudAssetItems": [...]}; entries that are not objects and keys of the wrong kind are
// skipped, unknown keys ignored.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "frame/core/ICloudAsset.h"
#include "gameplay/cosmetics/CustomObjectResource.h"

template <class T>
class BaseCustomObjectCollection : public ICustomObjectList<std::shared_ptr<T>> {
public:
    std::vector<std::shared_ptr<T>> collection;
    std::string _cloudAssetUrl;
    std::vector<CloudAssetItem> cloudAssetItems;
    // The asset's own name.
    std::string assetName;

    std::vector<std::shared_ptr<T>> Collection() const override { return collection; }
    void SetCollection(std::vector<std::shared_ptr<T>> items) override { collection = std::move(items); }
    std::string Id() const override { return assetName; }
    std::string CloudAssetUrl() const override { return _cloudAssetUrl; }
    void SetCloudAssetUrl(const std::string& url) override { _cloudAssetUrl = url; }
    std::vector<CloudAssetItem> CloudAssetItems() const override { return cloudAssetItems; }
    void SetCloudAssetItems(std::vector<CloudAssetItem> items) override { cloudAssetItems = std::move(items); }

protected:
    template <class C>
    static std::shared_ptr<C> Read(const nlohmann::json& j, const std::string& name) {
        if (!j.is_object()) return nullptr;
        auto c = std::make_shared<C>();
        c->assetName = name;
        if (const auto list = j.find("collection"); list != j.end() && list->is_array())
            for (const auto& item : *list)
                if (auto r = T::FromJson(item, name)) c->collection.push_back(std::move(r));
        if (const auto url = j.find("_cloudAssetUrl"); url != j.end() && url->is_string())
            c->_cloudAssetUrl = url->template get<std::string>();
        if (const auto items = j.find("cloudAssetItems"); items != j.end())
            c->cloudAssetItems = CloudAssetItem::ReadList(*items);
        return c;
    }
};

class CustomObjectCollection : public BaseCustomObjectCollection<CustomObjectResource> {
public:
    static std::shared_ptr<CustomObjectCollection> FromJson(const nlohmann::json& j, const std::string& name) {
        return Read<CustomObjectCollection>(j, name);
    }
};

class HealthBarCollection : public CustomObjectCollection {
public:
    static std::shared_ptr<HealthBarCollection> FromJson(const nlohmann::json& j, const std::string& name) {
        return Read<HealthBarCollection>(j, name);
    }
};

class TouchEffectCollection : public BaseCustomObjectCollection<TouchEffectResource> {
public:
    static std::shared_ptr<TouchEffectCollection> FromJson(const nlohmann::json& j, const std::string& name) {
        return Read<TouchEffectCollection>(j, name);
    }
};

class CountDownStartGameCollection : public BaseCustomObjectCollection<CountDownStartGameResource> {
public:
    static std::shared_ptr<CountDownStartGameCollection> FromJson(const nlohmann::json& j, const std::string& name) {
        return Read<CountDownStartGameCollection>(j, name);
    }
};

class ComboTextCollection : public BaseCustomObjectCollection<ComboTextResource> {
public:
    static std::shared_ptr<ComboTextCollection> FromJson(const nlohmann::json& j, const std::string& name) {
        return Read<ComboTextCollection>(j, name);
    }
};

// The packaged cosmetic collections grouped for the tools; nothing reads it while playing.
// As JSON each key names a packaged collection by its resource path.
class CustomObjectCollectionManager {
public:
    std::shared_ptr<CustomObjectCollection> healthbarsCollection;
    std::shared_ptr<TouchEffectCollection> touchEffectsCollection;
    std::shared_ptr<ComboTextCollection> comboTextCollection;
    std::shared_ptr<CountDownStartGameCollection> countdownStartGameCollection;

    static std::shared_ptr<CustomObjectCollectionManager> FromJson(const nlohmann::json& j, const std::string& name);
};
