// The resets of a test program of the engine folder: the engine resets its own state itself.
#include "support/EngineFixture.h"

void testsupport::RegisterSuiteResets() {}
