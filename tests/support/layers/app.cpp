// The resets of a test program of the app folder (and the window programs): the whole game's.
#include "app/GameRegistration.h"
#include "support/EngineFixture.h"

void testsupport::RegisterSuiteResets() { app::RegisterAllResets(); }
