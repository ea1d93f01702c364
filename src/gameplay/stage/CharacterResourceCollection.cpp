/*
 * Builds one role's character list from JSON and picks out the characters an advert may still
 * unlock. Both queries share one test, so HasUnlockableByPrefix is true exactly when
 * FindUnlockableByPrefix would return something, but it stops at the first match and copies no
 * record.
 */
#include "gameplay/stage/CharacterResourceCollection.h"

#include "frame/stores/PlayerProgressStore.h"

namespace {

// Stored progress is asked last, after the two tests on the record itself. The mark counts
// anywhere in the id, so "my-default-bf" is ruled out just like "default-bf".
bool IsUnlockable(const CharacterResource& c, const std::string& prefix) {
    return c.canUnlockByAds && c.id.find(CharacterResourceCollection::DEFAULT_ID_MARK) == std::string::npos &&
           !PlayerProgressStore::IsCharacterOfTypeUnlocked(prefix, c.id);
}

}  // namespace

std::vector<CharacterResource> CharacterResourceCollection::FindUnlockableByPrefix(const std::string& prefix) const {
    std::vector<CharacterResource> found;
    for (const CharacterResource& c : characterResources)
        if (IsUnlockable(c, prefix)) found.push_back(c);
    return found;
}

bool CharacterResourceCollection::HasUnlockableByPrefix(const std::string& prefix) const {
    for (const CharacterResource& c : characterResources)
        if (IsUnlockable(c, prefix)) return true;
    return false;
}

std::shared_ptr<CharacterResourceCollection> CharacterResourceCollection::FromJson(const nlohmann::json& j,
                                                                                 const std::string& assetName) {
    if (!j.is_object()) return nullptr;
    auto collection = std::make_shared<CharacterResourceCollection>();
    collection->name = assetName;
    if (const auto list = j.find("characterResources"); list != j.end() && list->is_array())
        for (const auto& item : *list) {
            // Skipped entries leave no gap: in [3, {"id": "bf"}] the character lands at index 0.
            if (!item.is_object()) continue;
            CharacterResource r;
            r.ReadJson(item);
            collection->characterResources.push_back(std::move(r));
        }
    return collection;
}
