// The resets of a test program of the songs folder: its own folder's and those below.
#include "support/EngineFixture.h"

#include "frame/RegisterFrame.h"
#include "services/RegisterServices.h"
#include "songs/RegisterSongs.h"

void testsupport::RegisterSuiteResets() {
    RegisterFrameResets();
    RegisterServicesResets();
    RegisterSongsResets();
}
