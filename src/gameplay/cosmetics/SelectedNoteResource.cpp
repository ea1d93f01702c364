/*
 * Holds the note themes, starting from the packaged collection and replacing it when a download
 * delivers another, and loads the theme the profile has in use. GetInUseNote picks the source: a
 * theme with a cloud URL goes through CloudSteps, anything else through PackagedSteps. Both return
 * routines that the caller has to run. GetCustomNote answers at once with the theme's entry and
 * loads nothing.
 */
#include "gameplay/cosmetics/SelectedNoteResource.h"

#include <any>
#include <functional>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/IProfileStore.h"
#include "frame/stores/StoreRegistry.h"
#include "gameplay/cosmetics/SkinSteps.h"
#include "gameplay/notes/NoteSpriteList.h"
#include "services/AssetLoader.h"
#include "services/CloudAssetPrefetch.h"
#include "services/RemoteConfig.h"
#include "services/ResourceAssetLoader.h"

void SelectedNoteResource::OnSingletonCreated() {
    if (noteCollection) return;
    GameLog::Log("LOAD NOTE FROM RESOURCE");
    noteCollection = ListNoteResourceCollection::LoadPackaged();
}

// With a remote configuration present, no download starts here: it waits for the load event, and
// runs again on each later one. Only without a configuration does it start directly.
void SelectedNoteResource::Start() {
    RemoteConfig* config = RemoteConfig::ins.get();
    if (!config) {
        DownloadCollection();
        return;
    }
    engine::Ref<SelectedNoteResource> self(this);
    remoteConfigHandler_ = config->onRemoteConfigLoad.AddListener([self] {
        if (SelectedNoteResource* s = self.get()) s->DownloadCollection();
    });
}

void SelectedNoteResource::DownloadCollection() {
    if (!noteCollection) return;
    engine::Ref<SelectedNoteResource> self(this);
    // The callback can arrive after the component is gone, so it captures a Ref and does nothing
    // when that gives null.
    const std::function<void(std::shared_ptr<ListNoteResourceCollection>)> onLoaded =
        [self](std::shared_ptr<ListNoteResourceCollection> c) {
            if (SelectedNoteResource* s = self.get()) s->OnCollectionDownloaded(std::move(c));
        };
    SkinSteps::DownloadCollection<ListNoteResourceCollection>(this, *noteCollection, GameSettings::NOTE_CLOUD_URL,
                                                              COLLECTION_ASSET_NAME, "DOWNLOAD NOTE: ", false, onLoaded);
}

// A null collection leaves the one in use untouched. Replacing it may free the old list, and with
// it the entries GetCustomNote has pointed to.
void SelectedNoteResource::OnCollectionDownloaded(std::shared_ptr<ListNoteResourceCollection> collection) {
    if (!collection) return;
    noteCollection = std::move(collection);
    std::string urls;
    for (const NoteThemeDataResource& theme : noteCollection->listNotesThemeData)
        urls += (urls.empty() ? "" : ", ") + theme.cloudAssetUrl;
    GameLog::Log("DOWNLOAD NOTE SUCESS: " + urls);
}

// A plain function, not a coroutine: the profile and the collection are read at the call, so a
// choice changed afterwards does not affect the routine already returned.
engine::Routine SelectedNoteResource::GetInUseNote() {
    IProfileStore* profile = StoreRegistry::Instance->GetProfileStore();
    if (!profile->IsCustomNoteInUse()) return SkinSteps::Nothing();
    const std::string id = profile->GetInUseNote();
    const NoteThemeDataResource* theme = nullptr;
    if (noteCollection)
        for (const NoteThemeDataResource& t : noteCollection->listNotesThemeData)
            if (SkinSteps::EqualsIgnoreCase(t.id, id)) {
                theme = &t;
                break;
            }
    const std::string url = theme ? theme->cloudAssetUrl : std::string();
    GameLog::Log("Use note: " + id + ", " + url);
    // A theme without cloud URL is packaged under its own id (the lookup ignores case, the
    // file names do not); an id no theme has is looked up among the packaged skins as it is.
    if (url.empty()) return PackagedSteps(theme ? theme->id : id);
    return CloudSteps(CloudAssetPrefetch::Download<NoteThemeData>(*theme, theme->id, url, nullptr, nullptr));
}

// Takes the id by value because the coroutine's frame must own it after the caller's string is
// gone. An empty id ends the routine without any result.
engine::Routine SelectedNoteResource::PackagedSteps(std::string id) {
    if (id.empty()) co_return;
    ResourceAssetLoader loader(RESOURCE_FOLDER + id);
    engine::Routine load = loader.LoadObject(nullptr, nullptr);
    // Steps the loader without yielding in between, so its waits are not passed on and the caller
    // sees at most one value, the record or an EmptyLoadResult. Unlike CloudSteps, it does not
    // send the prefab ahead.
    while (load.MoveNext()) {
        if (const auto* found = load.Current<LoadedObjectResult>()) {
            // Named first: g++ 12 can destroy a temporary made inside a co_yield expression twice.
            LoadedObjectResult result{found->Value};
            co_yield std::move(result);
            co_return;
        }
        if (load.Current<EmptyLoadResult>()) {
            co_yield EmptyLoadResult{};
            co_return;
        }
    }
}

engine::Routine SelectedNoteResource::CloudSteps(engine::Routine download) {
    // A loaded record comes twice: first its prefab alone, then the record itself.
    return PassOnItems(std::move(download), [](const std::any& value) -> std::vector<std::any> {
        // Values of another type, such as an EmptyLoadResult, go through unchanged as a list of
        // one.
        const auto* loaded = std::any_cast<LoadedObjectResult>(&value);
        if (!loaded) return {value};
        GameLog::Log("LOAD CUSTOM NOTE: " + (loaded->Value ? engine::TypeName<NoteThemeData>() : std::string("null")));
        return {std::shared_ptr<engine::Prefab>(loaded->Value), value};
    });
}

// Differs from GetInUseNote in its fallback: it does not ask whether a custom note is in use, and
// an unknown id gives the first theme. Null comes back only when there is no collection or it is
// empty. The pointer leads into the collection's own list, so use it before a download can replace
// that list.
const NoteThemeDataResource* SelectedNoteResource::GetCustomNote() const {
    const std::string id = StoreRegistry::Instance->GetProfileStore()->GetInUseNote();
    engine::Debug::Log("Use note: " + id);
    if (!noteCollection || noteCollection->listNotesThemeData.empty()) return nullptr;
    for (const NoteThemeDataResource& t : noteCollection->listNotesThemeData)
        if (SkinSteps::EqualsIgnoreCase(t.id, id)) return &t;
    return &noteCollection->listNotesThemeData.front();
}

void SelectedNoteResource::DeleteAllDownloadedAssetFiles() {
    if (!noteCollection) return;
    for (const NoteThemeDataResource& theme : noteCollection->listNotesThemeData)
        CloudAssetPrefetch::DeleteDownloadedAsset(theme);
}
