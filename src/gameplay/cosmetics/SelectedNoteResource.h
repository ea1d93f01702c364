#pragma once
// SelectedNoteResource: the assets of the selected note skin; lives across scenes.
#include <string>

#include "engine/core/Routine.h"
#include "frame/core/Singleton.h"
#include "gameplay/cosmetics/DownloadedAssetFolder.h"

class SelectedNoteResource : public Singleton<SelectedNoteResource> {
public:
    // Nothing more to set up: asking for it through Instance makes the singleton exist.
    void Init() {}

    // Where this kind's downloaded asset files go, under the persistent data folder.
    static constexpr const char* DOWNLOAD_FOLDER = "NoteAssets";
    // Packaged note skins: "notes/" + skin id.
    static constexpr const char* RESOURCE_FOLDER = "notes/";
    // Deletes every asset file of this kind that was downloaded.
    void DeleteAllDownloadedAssetFiles() { DownloadedAssetFolder::Delete(DOWNLOAD_FOLDER); }

    // Loads the note skin in use (a template carrying NoteThemeData) from the packaged skins
    // and yields its LoadedObjectResult; a skin the build does not hold yields an
    // EmptyLoadResult (after the loader's error line). The default choice (no id or
    // "default-note") yields nothing, so the stage's own note skin serves.
    engine::Routine GetInUseNote();

protected:
    // Loads its asset collections when they are not set.
    void OnSingletonCreated() override {}

private:
    static engine::Routine LoadSteps(std::string id);
};
