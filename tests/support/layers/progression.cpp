// The resets of a test program of the progression folder: its own folder's and those below.
#include "support/EngineFixture.h"

#include "frame/FrameResets.h"
#include "services/ServicesResets.h"
#include "songs/SongsResets.h"
#include "gameplay/GameplayResets.h"
#include "menus/MenusResets.h"
#include "progression/ProgressionResets.h"

void testsupport::RegisterSuiteResets() {
    RegisterFrameResets();
    RegisterServicesResets();
    RegisterSongsResets();
    RegisterGameplayResets();
    RegisterMenusResets();
    RegisterProgressionResets();
}
