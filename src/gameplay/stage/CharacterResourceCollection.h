#pragma once
// CharacterResourceCollection: the characters of one role (player, partner or opponent). The
// role's prefix goes in front of a character's unlock key: prefix + "UnlockCharacter" + id,
// unlocked when above 0. CharacterResourceSet is the view of the list that menus, rewards and
// the character selection walk: the collection's own list (not a copy), in list order, each
// walk starting afresh over the list as it is then. The packaged demo lists none.
#include <memory>
#include <string>
#include <vector>

#include "gameplay/stage/CharacterResource.h"

class CharacterResourceSet {
public:
    using const_iterator = std::vector<CharacterResource>::const_iterator;

    explicit CharacterResourceSet(const std::vector<CharacterResource>& list) : list_(&list) {}
    const_iterator begin() const { return list_->begin(); }
    const_iterator end() const { return list_->end(); }
    std::size_t size() const { return list_->size(); }
    bool empty() const { return list_->empty(); }

private:
    const std::vector<CharacterResource>* list_;
};

class CharacterResourceCollection {
public:
    static constexpr const char* HERO_PREFIX = "";
    static constexpr const char* PARTNER_PREFIX = "PT-";
    static constexpr const char* OP_PREFIX = "OP-";
    // Ids holding this are default characters, never offered as a reward.
    static constexpr const char* DEFAULT_ID_MARK = "default-";

    std::vector<CharacterResource> characterResources;
    // The collection asset's own name ("heroes" for "characters/collections/heroes").
    std::string name;

    // {"characterResources": [character records]}; entries that are not objects are skipped.
    // None for a document that is not an object.
    static std::shared_ptr<CharacterResourceCollection> FromJson(const nlohmann::json& j, const std::string& assetName);

    CharacterResourceSet Resources() const { return CharacterResourceSet(characterResources); }
    // In list order, the characters not yet unlocked for the role that an advert can unlock and
    // whose id does not hold "default-" (a new list of copies).
    std::vector<CharacterResource> FindUnlockableByPrefix(const std::string& prefix) const;
    bool HasUnlockableByPrefix(const std::string& prefix) const;
};
