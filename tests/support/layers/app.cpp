// The resets of a test program of the app folder (and the window programs): the whole game's.
#include "app/GameResets.h"
#include "support/EngineFixture.h"

void testsupport::RegisterSuiteResets() { RegisterGameResets(); }
