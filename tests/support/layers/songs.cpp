// The resets of a test program of the songs folder: its own folder's and those below.
#include "support/EngineFixture.h"

#include "frame/FrameResets.h"
#include "services/ServicesResets.h"
#include "songs/SongsResets.h"

void testsupport::RegisterSuiteResets() {
    RegisterFrameResets();
    RegisterServicesResets();
    RegisterSongsResets();
}
