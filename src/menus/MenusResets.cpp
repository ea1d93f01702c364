/*
 * Registers named actions with ProcessReset that clear the menus' static state, which would
 * otherwise outlive the objects and carry over into what follows a reset.
 */
#include "menus/MenusResets.h"

#include "engine/ProcessReset.h"
#include "menus/ListNoteResourceCollection.h"
#include "menus/ListSongController.h"
#include "menus/NoticeNewVersionController.h"

void RegisterMenusResets() {
    using engine::ProcessReset;
    ProcessReset::Register("Scene singletons (menus)", [] { NoticeNewVersionController::ins = nullptr; });
    ProcessReset::Register("Note theme list", [] { ListNoteResourceCollection::Reset(); });
    ProcessReset::Register("Song list ids", [] { ListSongController::listSongIds.clear(); });
}
