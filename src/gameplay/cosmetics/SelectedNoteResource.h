#pragma once
// SelectedNoteResource: the note themes and the one in use; lives across scenes.
//
// At creation it holds the packaged theme list "ListNoteResourceCollection" (logging "LOAD NOTE
// FROM RESOURCE"). At start it downloads a newer list at once when there is no remote
// configuration, else every time remote configuration loads: from NOTE_CLOUD_URL ("NOTCU") when
// set, else from the list's own cloud URL, under the asset name "ListNoteResourceCollection"; a
// list that loads replaces the one in use, a failed download keeps it.
//
// GetInUseNote loads the note skin in use for gameplay: nothing for the default id
// ("default-note", case-sensitive test). Otherwise the theme is the first of the list whose id
// equals the in-use id ignoring case ("Use note: " + id + ", " + its cloud URL). A theme without
// cloud URL loads the packaged skin "notes/" + the theme's id, an id no theme has "notes/" + that
// id (a template carrying NoteThemeData), in the same step: its LoadedObjectResult, or an
// EmptyLoadResult when the build does not hold it. A theme with a cloud URL loads the asset named by its id from the bundle at
// that URL, typed for NoteThemeData; each value is passed on, a found one as its template first
// and then its LoadedObjectResult ("LOAD CUSTOM NOTE: NoteThemeData").
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "frame/core/Singleton.h"
#include "gameplay/cosmetics/ListNoteResourceCollection.h"

class SelectedNoteResource : public Singleton<SelectedNoteResource> {
public:
    // The asset name of the list inside a downloaded bundle.
    static constexpr const char* COLLECTION_ASSET_NAME = "ListNoteResourceCollection";

    // Nothing more to set up: asking for it through Instance makes the singleton exist.
    void Init() {}

    // Where this kind's downloaded asset files go, under the persistent data folder.
    static constexpr const char* DOWNLOAD_FOLDER = "NoteAssets";
    // Packaged note skins: "notes/" + skin id.
    static constexpr const char* RESOURCE_FOLDER = "notes/";
    // Deletes each theme's downloaded copy (the file downloader's copy of its cloud URL); the
    // list's own bundle stays.
    void DeleteAllDownloadedAssetFiles();

    // The theme list in use; never unset once the singleton exists.
    std::shared_ptr<ListNoteResourceCollection> noteCollection;
    const std::shared_ptr<ListNoteResourceCollection>& NoteCollection() const { return noteCollection; }

    // Loads the note skin in use (see above).
    engine::Routine GetInUseNote();
    // The theme in use: the first whose id equals the in-use id ignoring case, else the first
    // theme of the list ("Use note: " + id to the engine log); none for an empty list.
    const NoteThemeDataResource* GetCustomNote() const;

    // The packaged collection is in place from creation, also for an instance found in a scene.
    void Awake() override {
        Singleton::Awake();
        OnSingletonCreated();
    }
    void Start() override;

protected:
    void OnSingletonCreated() override;

private:
    void DownloadCollection();
    void OnCollectionDownloaded(std::shared_ptr<ListNoteResourceCollection> collection);
    static engine::Routine PackagedSteps(std::string id);
    static engine::Routine CloudSteps(engine::Routine download);

    int remoteConfigHandler_ = 0;
};
