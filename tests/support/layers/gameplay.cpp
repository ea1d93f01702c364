// The resets of a test program of the gameplay folder: its own folder's and those below.
#include "support/EngineFixture.h"

#include "frame/FrameResets.h"
#include "services/ServicesResets.h"
#include "songs/SongsResets.h"
#include "gameplay/GameplayResets.h"

void testsupport::RegisterSuiteResets() {
    RegisterFrameResets();
    RegisterServicesResets();
    RegisterSongsResets();
    RegisterGameplayResets();
}
