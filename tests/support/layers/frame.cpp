// The resets of a test program of the frame folder: its own folder's and those below.
#include "support/EngineFixture.h"

#include "frame/RegisterFrame.h"

void testsupport::RegisterSuiteResets() {
    RegisterFrameResets();
}
