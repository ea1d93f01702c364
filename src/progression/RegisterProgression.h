#pragma once
// The progression's registrations: the object enable and mode locker component types and the
// progression's process-wide resets (the week select singleton).
// Registers once per process reset: calling it again before the next
// engine::ProcessReset::RunAll() does nothing; after it, the scenes are registered again
// (component types stay registered for the whole process). src/app calls it in layer order.
void RegisterProgression();
// The folder's process-wide resets alone (the reset path of tests that build no scene).
void RegisterProgressionResets();
