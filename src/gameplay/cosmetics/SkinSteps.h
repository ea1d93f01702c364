#pragma once
// The steps the selected-skin singletons share: choosing the item in use from a collection,
// loading it for gameplay, and replacing the collection with a newer copy from the cloud.
//
//   std::shared_ptr<CustomObjectResource> item = SkinSteps::FindItem(*collection, id, "healthbars/items/");
//   return SkinSteps::LoadYieldingResultsTwice(item, owner);  // nothing at all for no item
//
// FindItem: the first item whose id equals the wanted id, case ignored (ASCII, ordinal); else the
// item record packaged at folder + id (a JSON data asset); else none. An id that is not a safe
// file name looks in the collection only.
// LoadYieldingResultsTwice: runs the item's Load on the owner and passes every value on; a
// LoadedObjectResult comes twice in a row (the same record), everything else once.
// DownloadCollection: the URL is the remote setting when it is set, else the collection's own
// cloud URL; logs `logLine` + URL (to GameLog, or to the engine log when `engineLog`), then starts
// on the owner the bundle load of the collection typed for C under `assetName`; a collection
// that loads goes to `onLoaded`. An empty URL asks nothing; a failed download calls nothing.
#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/scene/Resources.h"
#include "frame/core/ICloudAsset.h"
#include "frame/core/PathSafety.h"
#include "gameplay/cosmetics/CustomObjectResource.h"
#include "services/CloudAssetPrefetch.h"

namespace SkinSteps {

bool EqualsIgnoreCase(const std::string& a, const std::string& b);

// The packaged JSON asset at `path`; null when there is none.
std::shared_ptr<engine::JsonAsset> PackagedJson(const std::string& path);

template <class Collection>
auto FindItem(const Collection& collection, const std::string& id, const std::string& folder)
    -> std::remove_cvref_t<decltype(collection.collection.front())> {
    using Item = typename std::remove_cvref_t<decltype(collection.collection.front())>::element_type;
    for (const auto& item : collection.collection)
        if (item && EqualsIgnoreCase(item->Id(), id)) return item;
    if (!PathSafety::IsSafeId(id)) return nullptr;
    const std::shared_ptr<engine::JsonAsset> record = PackagedJson(folder + id);
    return record ? Item::FromJson(record->json, id) : nullptr;
}

// A routine that yields nothing.
engine::Routine Nothing();

engine::Routine LoadYieldingResultsTwice(std::shared_ptr<CustomObjectResource> item, engine::Ref<engine::Component> owner);

void LogLine(bool engineLog, const std::string& text);

template <class C>
void DownloadCollection(engine::Component* owner, const ICloudAsset& current, const std::string& remoteUrl,
                        const std::string& assetName, const char* logLine, bool engineLog,
                        std::function<void(std::shared_ptr<C>)> onLoaded) {
    const std::string url = !remoteUrl.empty() ? remoteUrl : current.CloudAssetUrl();
    LogLine(engineLog, logLine + url);
    IAssetLoader::TypedSuccess<C> success = [onLoaded = std::move(onLoaded)](std::shared_ptr<C> loaded) {
        if (loaded && onLoaded) onLoaded(std::move(loaded));
    };
    owner->StartCoroutine(CloudAssetPrefetch::Download<C>(current, assetName, url, std::move(success), nullptr));
}

}  // namespace SkinSteps
