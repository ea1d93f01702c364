#pragma once
// ListNoteResourceCollection: the note themes, read once from the resource of that name (a JSON
// document {"listNotesThemeData": [{"id": "..."}, ...]}); empty when the build has none, as the
// demo does.
#include <memory>

#include "gameplay/cosmetics/CosmeticResource.h"

class ListNoteResourceCollection {
public:
    static constexpr const char* ResourceName = "ListNoteResourceCollection";

    CosmeticResourceList listNotesThemeData;

    // The collection of this run, loaded on first use.
    static ListNoteResourceCollection& Get();
    // Loads the resource again at the next Get.
    static void Reset();
};
