/*
 * Keeps one cached character per role and three collections to pick it from, filled at creation
 * from packaged data and replaced when a manager download yields a record. Reading a role goes
 * through Chosen, which searches the role's collection for the stored id once and then answers
 * from the cache. Cache, CollectionOf and KeyOf map a role to its slot, list and store key, so the
 * other methods treat the roles alike. A new collection reaches a role only if its cache slot is
 * empty at the next read.
 */
#include "gameplay/cosmetics/SelectedCharacterResource.h"

#include <stdexcept>

#include "engine/platform/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "frame/stores/ProfileStore.h"
#include "services/RemoteConfig.h"

namespace {

// A collection in use is never unset: a missing one is an empty one of that name.
std::shared_ptr<CharacterResourceCollection> OrEmpty(std::shared_ptr<CharacterResourceCollection> c, const char* path) {
    if (c) return c;
    auto empty = std::make_shared<CharacterResourceCollection>();
    const std::string p = path;
    empty->name = p.substr(p.find_last_of('/') + 1);
    return empty;
}

const char* KeyOf(CharacterRole role) {
    switch (role) {
    case CharacterRole::Hero: return ProfileStore::CHARACTER_KEY;
    case CharacterRole::Partner: return ProfileStore::PARTNER_KEY;
    default: return ProfileStore::OPPONENT_KEY;
    }
}

}  // namespace

void SelectedCharacterResource::OnSingletonCreated() {
    if (!resourceManager) resourceManager = ResourceManager::LoadPackaged();
    if (!heroes) heroes = OrEmpty(ResourceManager::LoadCollection(HEROES_PATH), HEROES_PATH);
    if (!partners) partners = OrEmpty(ResourceManager::LoadCollection(PARTNERS_PATH), PARTNERS_PATH);
    if (!opponents) opponents = OrEmpty(ResourceManager::LoadCollection(OPPONENTS_PATH), OPPONENTS_PATH);
}

void SelectedCharacterResource::Start() {
    LoadResourceManager();
    if (RemoteConfig* config = RemoteConfig::ins.get()) {
        engine::Ref<SelectedCharacterResource> self(this);
        remoteConfigHandler_ = config->onRemoteConfigLoad.AddListener([self] {
            if (SelectedCharacterResource* s = self.get()) s->LoadResourceManager();
        });
    }
}

void SelectedCharacterResource::LoadResourceManager() { StartCoroutine(LoadResourceManagerCor()); }

engine::Routine SelectedCharacterResource::LoadResourceManagerCor() {
    return ApplySteps(engine::Ref<SelectedCharacterResource>(this));
}

// Static and handed a Ref instead of `this`, because the coroutine may still run when the
// component is gone; self is asked again before the fields are written.
engine::Routine SelectedCharacterResource::ApplySteps(engine::Ref<SelectedCharacterResource> self) {
    SelectedCharacterResource* s = self.get();
    if (!s) co_return;
    // The manager in use starts the download; without one the packaged answer is the same.
    const ResourceManager current = s->resourceManager ? *s->resourceManager : ResourceManager();
    // Runs on the local copy, which lives in the coroutine's frame, so replacing
    // self->resourceManager inside the loop leaves the object that started the download alone.
    engine::Routine download = current.Download(s);
    while (download.MoveNext()) {
        if (const auto* loaded = download.Current<LoadedObjectResult>()) {
            if (auto manager = loaded->Record<ResourceManager>(); manager && self.get()) {
                self->resourceManager = manager;
                self->heroes = OrEmpty(manager->heroes, HEROES_PATH);
                self->partners = OrEmpty(manager->partners, PARTNERS_PATH);
                self->opponents = OrEmpty(manager->opponents, OPPONENTS_PATH);
            }
        }
        // An asynchronous wait is passed on with its operation; any other step, a loaded result
        // included, becomes a null yield, so the caller never receives the loaded values.
        if (download.currentKind() == engine::WaitKind::Async) {
            std::shared_ptr<engine::AsyncOperation> operation = download.handle().promise().operation;
            co_yield operation;
        } else {
            co_yield nullptr;
        }
    }
}

// Gives the slot itself, not a copy, so that Chosen can fill it, the setters replace it and
// RandomSelect empty it.
std::shared_ptr<SelectedCharacter>& SelectedCharacterResource::Cache(CharacterRole role) {
    switch (role) {
    case CharacterRole::Hero: return hero_;
    case CharacterRole::Partner: return partner_;
    default: return opponent_;
    }
}

const std::shared_ptr<CharacterResourceCollection>& SelectedCharacterResource::CollectionOf(CharacterRole role) const {
    switch (role) {
    case CharacterRole::Hero: return heroes;
    case CharacterRole::Partner: return partners;
    default: return opponents;
    }
}

// The reference points into the cached object: a setter or RandomSelect for the same role drops
// that object, so do not hold the reference across them.
SelectedCharacter& SelectedCharacterResource::Chosen(CharacterRole role) {
    std::shared_ptr<SelectedCharacter>& cached = Cache(role);
    if (cached) return *cached;
    const std::string id = engine::PlayerPrefs::GetString(KeyOf(role), SelectedCharacter::DefaultIdOf(role));
    std::shared_ptr<CharacterResource> chosen;
    if (const auto& collection = CollectionOf(role))
        for (const CharacterResource& c : collection->characterResources)
            if (c.Id() == id) {
                chosen = std::make_shared<CharacterResource>(c);
                break;
            }
    // A miss is cached as well: the empty resource stays the answer, even after a download brings
    // the id, until the slot is replaced or cleared.
    cached = std::make_shared<SelectedCharacter>(chosen ? chosen : EmptyCharacterResource::Default(), role);
    return *cached;
}

std::shared_ptr<CharacterResourceCollection> SelectedCharacterResource::GetCollection(const std::string& name) const {
    for (const auto* c : {&heroes, &partners, &opponents})
        if (*c && (*c)->name == name) return *c;
    throw std::invalid_argument("could not get collection from name: " + name);
}

bool SelectedCharacterResource::RandomSelect(CharacterRole role, int index) {
    const auto& collection = CollectionOf(role);
    const int n = collection ? static_cast<int>(collection->characterResources.size()) : 0;
    if (index == -1 && n > 1) index = engine::Random::Range(1, n);
    // With 5 characters, index 7 stores the id at 7 % 5 = 2. Negative indexes other than -1 store
    // nothing, and neither does a collection of one, where -1 is not redrawn; the result still
    // depends on n alone.
    if (n > 1 && index >= 0)
        engine::PlayerPrefs::SetString(KeyOf(role), collection->characterResources[static_cast<std::size_t>(index % n)].Id());
    // Makes the next read of the role go back to the store, where the new id may now be.
    Cache(role).reset();
    return n > 1;
}

void SelectedCharacterResource::DeleteAllDownloadedAssetFiles() {
    for (const auto* c : {&heroes, &partners, &opponents})
        if (*c)
            for (const CharacterResource& r : (*c)->characterResources) r.DeleteDownloadedAsset();
}
