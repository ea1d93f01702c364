/*
 * Turns a JSON document into the list of note themes, tolerating bad parts: a faulty entry or key
 * costs only itself, and only a document that is not an object gives null. LoadPackaged runs the
 * same reader over the packaged asset and replaces null by an empty collection, so its callers
 * need no null check.
 */
#include "gameplay/cosmetics/ListNoteResourceCollection.h"

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

namespace {

// A missing key and a value that is not text both give "", so callers treat the two alike.
std::string Text(const nlohmann::json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::shared_ptr<ListNoteResourceCollection> ListNoteResourceCollection::FromJson(const nlohmann::json& j,
                                                                                 const std::string& /*name*/) {
    if (!j.is_object()) return nullptr;
    auto c = std::make_shared<ListNoteResourceCollection>();
    if (const auto list = j.find("listNotesThemeData"); list != j.end() && list->is_array()) {
        for (const auto& item : *list) {
            // The order of these tests matters: indexing a const object by a missing key is
            // undefined, and get on a value of another type throws.
            if (!item.is_object() || !item.contains("id") || !item["id"].is_string()) continue;
            NoteThemeDataResource r(item["id"].get<std::string>());
            if (const auto ads = item.find("canUnlockByAds"); ads != item.end() && ads->is_boolean())
                r.canUnlockByAds = ads->get<bool>();
            r.cloudAssetUrl = Text(item, "cloudAssetUrl");
            if (const std::string icon = Text(item, "iconSprite"); !icon.empty())
                r.iconSprite = engine::Resources::TryLoad<engine::Sprite>(icon);
            if (const auto items = item.find("cloudAssetItems"); items != item.end())
                r.cloudAssetItems = CloudAssetItem::ReadList(*items);
            c->listNotesThemeData.push_back(std::move(r));
        }
    } else {
        // A missing list is only warned about; the collection's own cloud fields are still read
        // below. An empty array gives no warning.
        engine::Debug::LogWarning(std::string(ResourceName) + ": no \"listNotesThemeData\" list; no note themes");
    }
    c->cloudAssetUrl = Text(j, "cloudAssetUrl");
    if (const auto items = j.find("cloudAssetItems"); items != j.end()) c->cloudAssetItems = CloudAssetItem::ReadList(*items);
    return c;
}

std::shared_ptr<ListNoteResourceCollection> ListNoteResourceCollection::LoadPackaged() {
    const auto asset = engine::Resources::TryLoad<engine::JsonAsset>(ResourceName);
    std::shared_ptr<ListNoteResourceCollection> read = asset ? FromJson(asset->json, ResourceName) : nullptr;
    // Covers both a missing asset and a document that is not an object.
    if (!read) {
        engine::Debug::LogError(std::string("No packaged note theme list ") + ResourceName + "; no note themes");
        read = std::make_shared<ListNoteResourceCollection>();
    }
    return read;
}
