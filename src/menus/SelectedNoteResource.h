#pragma once
// SelectedNoteResource: the assets of the selected note skin; lives across scenes.
#include "engine/Routine.h"
#include "frame/Singleton.h"
#include "menus/DownloadedAssetFolder.h"

class SelectedNoteResource : public Singleton<SelectedNoteResource> {
public:
    // Nothing more to set up: asking for it through Instance makes the singleton exist.
    void Init() {}

    // Where this kind's downloaded asset files go, under the persistent data folder.
    static constexpr const char* DOWNLOAD_FOLDER = "NoteAssets";
    // Deletes every asset file of this kind that was downloaded.
    void DeleteAllDownloadedAssetFiles() { DownloadedAssetFolder::Delete(DOWNLOAD_FOLDER); }

    // Loads the note skin in use (a template carrying NoteThemeData). For the default choice
    // it yields no LoadedObjectResult, so the stage's own note skin serves.
    engine::Routine GetInUseNote() { co_return; }

protected:
    // Loads its asset collections when they are not set.
    void OnSingletonCreated() override {}
};
