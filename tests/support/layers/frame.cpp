// The resets of a test program of the frame folder: its own folder's and those below.
#include "support/EngineFixture.h"

#include "frame/FrameResets.h"

void testsupport::RegisterSuiteResets() {
    RegisterFrameResets();
}
