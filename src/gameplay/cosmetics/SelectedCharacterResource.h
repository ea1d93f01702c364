#pragma once
// SelectedCharacterResource: which characters the player uses; lives across scenes.
//
// At creation it takes the packaged character manager ("characters/ResourceManager") and the
// three packaged collections ("characters/collections/heroes", "…/partners", "…/opponents")
// for every reference still unset. At start it runs the manager download once and again every
// time remote configuration loads; a downloaded manager replaces the manager and its three
// collections, while the roles already chosen stay. A role's character is chosen on first
// read: the first character of the role's collection whose id equals the stored in-use id
// ("InUseCharacter", "PT-InUseCharacter", "OP-InUseCharacter"), else an empty resource.
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "frame/core/Singleton.h"
#include "gameplay/stage/CharacterResourceCollection.h"
#include "gameplay/cosmetics/ResourceManager.h"
#include "gameplay/cosmetics/SelectedCharacter.h"

class SelectedCharacterResource : public Singleton<SelectedCharacterResource> {
public:
    static constexpr const char* HEROES_PATH = "characters/collections/heroes";
    static constexpr const char* PARTNERS_PATH = "characters/collections/partners";
    static constexpr const char* OPPONENTS_PATH = "characters/collections/opponents";

    // Nothing more to set up: asking for it through Instance makes the singleton exist.
    void Init() {}

    std::shared_ptr<ResourceManager> resourceManager;
    std::shared_ptr<CharacterResourceCollection> heroes;
    std::shared_ptr<CharacterResourceCollection> partners;
    std::shared_ptr<CharacterResourceCollection> opponents;

    // The role's chosen character (chosen on first read); the setters replace the cached one
    // without touching the store.
    SelectedCharacter& Hero() { return Chosen(CharacterRole::Hero); }
    SelectedCharacter& Partner() { return Chosen(CharacterRole::Partner); }
    SelectedCharacter& Opponent() { return Chosen(CharacterRole::Opponent); }
    void SetHero(SelectedCharacter c) { Cache(CharacterRole::Hero) = std::make_shared<SelectedCharacter>(std::move(c)); }
    void SetPartner(SelectedCharacter c) { Cache(CharacterRole::Partner) = std::make_shared<SelectedCharacter>(std::move(c)); }
    void SetOpponent(SelectedCharacter c) {
        Cache(CharacterRole::Opponent) = std::make_shared<SelectedCharacter>(std::move(c));
    }

    // The collection in use whose asset name is `name` (heroes, partners, opponents in that
    // order); throws std::invalid_argument("could not get collection from name: " + name).
    std::shared_ptr<CharacterResourceCollection> GetCollection(const std::string& name) const;

    // Debug picks: index -1 draws from 1 to n - 1, never the first character. With more than
    // one character, stores the id at (index mod n) under the role's key; clears the role's
    // cache either way; gives whether there was more than one.
    bool RandomHeroSelect(int index) { return RandomSelect(CharacterRole::Hero, index); }
    bool RandomPartnerSelect(int index) { return RandomSelect(CharacterRole::Partner, index); }
    bool RandomOPSelect(int index) { return RandomSelect(CharacterRole::Opponent, index); }

    // Starts LoadResourceManagerCor on the singleton.
    void LoadResourceManager();
    // Runs the manager download and applies each ResourceManager it loads.
    engine::Routine LoadResourceManagerCor();
    // Deletes each character's downloaded copy (heroes, partners, opponents).
    void DeleteAllDownloadedAssetFiles();

    void Start() override;

protected:
    void OnSingletonCreated() override;

private:
    SelectedCharacter& Chosen(CharacterRole role);
    std::shared_ptr<SelectedCharacter>& Cache(CharacterRole role);
    const std::shared_ptr<CharacterResourceCollection>& CollectionOf(CharacterRole role) const;
    bool RandomSelect(CharacterRole role, int index);
    static engine::Routine ApplySteps(engine::Ref<SelectedCharacterResource> self);

    std::shared_ptr<SelectedCharacter> hero_;
    std::shared_ptr<SelectedCharacter> partner_;
    std::shared_ptr<SelectedCharacter> opponent_;
    int remoteConfigHandler_ = 0;
};

// The inert controller of the character selection scene.
class CharacterSelectionController : public engine::Component {
public:
    std::vector<std::string> charcterList;
};
