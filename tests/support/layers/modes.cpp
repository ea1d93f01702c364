// The resets of a test program of the modes folder: its own folder's and those below.
#include "support/EngineFixture.h"

#include "frame/RegisterFrame.h"
#include "services/RegisterServices.h"
#include "songs/RegisterSongs.h"
#include "gameplay/RegisterGameplay.h"
#include "menus/RegisterMenus.h"
#include "progression/RegisterProgression.h"
#include "modes/challenge/RegisterChallengeMode.h"

void testsupport::RegisterSuiteResets() {
    RegisterFrameResets();
    RegisterServicesResets();
    RegisterSongsResets();
    RegisterGameplayResets();
    RegisterMenusResets();
    RegisterProgressionResets();
    RegisterChallengeResets();
}
