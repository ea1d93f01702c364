#pragma once
// ICloudAsset: a record whose content can be downloaded: its id, the address of its content
// and the items that make it up.
#include <string>
#include <vector>

struct CloudAssetItem {
    std::string name;
    std::string url;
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
