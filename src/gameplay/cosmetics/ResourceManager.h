#pragma once
// ResourceManager: the character catalogue, the packaged data asset "characters/ResourceManager"
// or one downloaded from the cloud:
//   {"allCharacters": [...], "heroes": <collection>, "partners": <collection>,
//    "opponents": <collection>, "assetUrl": "..."}
// where a collection is a packaged collection's resource path ("characters/collections/heroes")
// or the collection itself ({"characterResources": [...]}, named by its key). A collection that
// is missing or does not read is left unset.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "gameplay/stage/CharacterResourceCollection.h"

class ResourceManager {
public:
    static constexpr const char* RESOURCE_PATH = "characters/ResourceManager";
    // The manager's asset name inside a downloaded bundle.
    static constexpr const char* DOWNLOAD_ASSET_NAME = "resourceManager";

    std::vector<CharacterResource> allCharacters;
    std::shared_ptr<CharacterResourceCollection> heroes;
    std::shared_ptr<CharacterResourceCollection> partners;
    std::shared_ptr<CharacterResourceCollection> opponents;
    std::string assetUrl;

    const std::shared_ptr<CharacterResourceCollection>& HeroCollections() const { return heroes; }
    const std::shared_ptr<CharacterResourceCollection>& PartnerCollections() const { return partners; }
    const std::shared_ptr<CharacterResourceCollection>& OpponentCollections() const { return opponents; }
    // Each collection's characters (none while it is unset).
    CharacterResourceSet Heroes() const { return SetOf(heroes); }
    CharacterResourceSet Partners() const { return SetOf(partners); }
    CharacterResourceSet Opponents() const { return SetOf(opponents); }
    bool HasHeroes() const { return heroes != nullptr; }
    bool HasPartners() const { return partners != nullptr; }
    bool HasOpponents() const { return opponents != nullptr; }
    const std::string& AssetUrl() const { return assetUrl; }

    // A new list: every hero (duplicates kept), then each partner and then each opponent whose
    // id is not yet in the list as it grows.
    std::vector<CharacterResource> SelectedCharacters() const;

    // Downloads a newer manager: nothing while CHARACTER_CLOUD_URL ("CHACU") is empty, else a
    // DownloadedBundleLoader of (that URL, "resourceManager") typed for ResourceManager, every
    // value passed on; its LoadedObjectResult holds the new manager (Record<ResourceManager>).
    engine::Routine Download(engine::Component* owner) const;

    static std::shared_ptr<ResourceManager> FromJson(const nlohmann::json& j, const std::string& name);
    // The packaged manager; none (logged) when it is missing or does not read.
    static std::shared_ptr<ResourceManager> LoadPackaged();
    // A packaged collection by resource path; none (logged) when missing or unreadable.
    static std::shared_ptr<CharacterResourceCollection> LoadCollection(const std::string& path);

private:
    static CharacterResourceSet SetOf(const std::shared_ptr<CharacterResourceCollection>& c);
};
