/*
 * Reads the character catalogue and the cosmetic collection group from packaged JSON, and starts
 * the download of a newer catalogue. LoadPackaged and LoadCollection share PackagedRecord, which
 * finds the asset, hands it to the type's FromJson and logs either failure. The catalogue's
 * FromJson can come back to it through ReadCollection, when a collection is given as a path and
 * not inline.
 */
#include "gameplay/cosmetics/ResourceManager.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "frame/core/GameSettings.h"
#include "gameplay/cosmetics/CustomObjectCollection.h"
#include "services/DownloadedBundleLoader.h"

namespace {

// Missing and null keys leave the collection unset without a log, while a path that leads nowhere
// is logged by PackagedRecord. Any value that is not text goes to the collection's own reader.
std::shared_ptr<CharacterResourceCollection> ReadCollection(const nlohmann::json& j, const std::string& key) {
    const auto it = j.find(key);
    if (it == j.end() || it->is_null()) return nullptr;
    if (it->is_string()) return ResourceManager::LoadCollection(it->get<std::string>());
    return CharacterResourceCollection::FromJson(*it, key);
}

template <class C>
std::shared_ptr<C> PackagedRecord(const std::string& path) {
    const auto asset = engine::Resources::TryLoad<engine::JsonAsset>(path);
    if (!asset) {
        engine::Debug::LogError("No packaged record at " + engine::Debug::Printable(path));
        return nullptr;
    }
    const auto slash = path.find_last_of('/');
    // The record is named by the last part of its path: "characters/collections/heroes" gives
    // "heroes", the same name an inline collection gets from its key.
    auto record = C::FromJson(asset->json, slash == std::string::npos ? path : path.substr(slash + 1));
    if (!record) engine::Debug::LogError("The packaged record " + engine::Debug::Printable(path) + " does not read");
    return record;
}

// A routine that ends without yielding, so the caller of Download can run the result the same way
// whether or not there is a URL.
engine::Routine NothingSteps() { co_return; }

const std::vector<CharacterResource>& NoCharacters() {
    // Static, so the empty list outlives every set made from it.
    static const std::vector<CharacterResource> none;
    return none;
}

}  // namespace

CharacterResourceSet ResourceManager::SetOf(const std::shared_ptr<CharacterResourceCollection>& c) {
    return c ? c->Resources() : CharacterResourceSet(NoCharacters());
}

std::vector<CharacterResource> ResourceManager::SelectedCharacters() const {
    std::vector<CharacterResource> list;
    std::set<std::string> ids;
    for (const CharacterResource& c : Heroes()) {
        list.push_back(c);
        ids.insert(c.Id());
    }
    // insert reports whether the id was new, which also drops repeats within one role. Heroes a, a
    // with partners b, a and opponents b, c give a, a, b, c.
    for (const CharacterResourceSet& role : {Partners(), Opponents()})
        for (const CharacterResource& c : role)
            if (ids.insert(c.Id()).second) list.push_back(c);
    return list;
}

// This manager stays as it is; a caller that wants the downloaded one must take it from the
// routine's result.
engine::Routine ResourceManager::Download(engine::Component* /*owner*/) const {
    const std::string url = GameSettings::CHARACTER_CLOUD_URL;
    if (url.empty()) return NothingSteps();
    auto loader = std::make_shared<DownloadedBundleLoader>(url, DOWNLOAD_ASSET_NAME);
    return PassOnItems(loader->Load<ResourceManager>(nullptr, nullptr));
}

std::shared_ptr<ResourceManager> ResourceManager::FromJson(const nlohmann::json& j, const std::string& /*name*/) {
    if (!j.is_object()) return nullptr;
    auto m = std::make_shared<ResourceManager>();
    if (const auto all = j.find("allCharacters"); all != j.end() && all->is_array())
        for (const auto& item : *all)
            if (item.is_object()) {
                CharacterResource r;
                r.ReadJson(item);
                m->allCharacters.push_back(std::move(r));
            }
    // Paths are resolved here, while reading, and against the packaged resources even when the
    // manager itself was downloaded.
    m->heroes = ReadCollection(j, "heroes");
    m->partners = ReadCollection(j, "partners");
    m->opponents = ReadCollection(j, "opponents");
    if (const auto url = j.find("assetUrl"); url != j.end() && url->is_string()) m->assetUrl = url->get<std::string>();
    return m;
}

std::shared_ptr<ResourceManager> ResourceManager::LoadPackaged() { return PackagedRecord<ResourceManager>(RESOURCE_PATH); }

std::shared_ptr<CharacterResourceCollection> ResourceManager::LoadCollection(const std::string& path) {
    return PackagedRecord<CharacterResourceCollection>(path);
}

std::shared_ptr<CustomObjectCollectionManager> CustomObjectCollectionManager::FromJson(const nlohmann::json& j,
                                                                                       const std::string& /*name*/) {
    if (!j.is_object()) return nullptr;
    auto m = std::make_shared<CustomObjectCollectionManager>();
    // Gives "" for a missing or non-text key; the tests below then leave that collection unset
    // without PackagedRecord logging an error.
    auto path = [&j](const char* key) {
        const auto it = j.find(key);
        return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    if (auto p = path("healthbarsCollection"); !p.empty()) m->healthbarsCollection = PackagedRecord<CustomObjectCollection>(p);
    if (auto p = path("touchEffectsCollection"); !p.empty()) m->touchEffectsCollection = PackagedRecord<TouchEffectCollection>(p);
    if (auto p = path("comboTextCollection"); !p.empty()) m->comboTextCollection = PackagedRecord<ComboTextCollection>(p);
    if (auto p = path("countdownStartGameCollection"); !p.empty())
        m->countdownStartGameCollection = PackagedRecord<CountDownStartGameCollection>(p);
    return m;
}
