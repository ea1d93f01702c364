/*
 * Keeps one lazily loaded list of note themes for the run; a reference from Get stays valid only
 * until Reset destroys the object behind it.
 */
#include "menus/ListNoteResourceCollection.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

namespace {

std::optional<ListNoteResourceCollection>& Loaded() {
    static std::optional<ListNoteResourceCollection> loaded;
    return loaded;
}

}  // namespace

ListNoteResourceCollection& ListNoteResourceCollection::Get() {
    std::optional<ListNoteResourceCollection>& loaded = Loaded();
    if (loaded) return *loaded;
    // An empty collection is stored before the resource is looked up, so a missing or malformed
    // one leaves a usable empty list and is not looked up again until Reset.
    loaded.emplace();
    const auto asset = engine::Resources::TryLoad<engine::JsonAsset>(ResourceName);
    if (!asset) return *loaded;
    const auto list = asset->json.find("listNotesThemeData");
    if (!asset->json.is_object() || list == asset->json.end() || !list->is_array()) {
        engine::Debug::LogWarning(std::string(ResourceName) + ": no \"listNotesThemeData\" list; no note themes");
        return *loaded;
    }
    for (const auto& item : *list)
        if (item.is_object() && item.contains("id") && item["id"].is_string())
            loaded->listNotesThemeData.push_back({item["id"].get<std::string>()});
    return *loaded;
}

void ListNoteResourceCollection::Reset() { Loaded().reset(); }
