// The resets of a test program of the services folder: its own folder's and those below.
#include "support/EngineFixture.h"

#include "frame/RegisterFrame.h"
#include "services/RegisterServices.h"

void testsupport::RegisterSuiteResets() {
    RegisterFrameResets();
    RegisterServicesResets();
}
