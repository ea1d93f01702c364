#include "app/GameResets.h"

#include "frame/FrameResets.h"
#include "gameplay/GameplayResets.h"
#include "menus/MenusResets.h"
#include "progression/ProgressionResets.h"
#include "services/ServicesResets.h"
#include "songs/SongsResets.h"

void RegisterGameResets() {
    // Lowest folder first: a folder's resets may read state of the folders below it.
    RegisterFrameResets();
    RegisterServicesResets();
    RegisterSongsResets();
    RegisterGameplayResets();
    RegisterMenusResets();
    RegisterProgressionResets();
}
