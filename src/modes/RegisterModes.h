#pragma once
// The registrations of the modes folder: each mode family under src/modes/<family>/ registers itself.
// Each mode family under src/modes/<family>/ has a Register<Family>() of its own.
// Registers once per process reset: calling it again before the next
// engine::ProcessReset::RunAll() does nothing; after it, the scenes are registered again
// (component types stay registered for the whole process). src/app calls it in layer order.
void RegisterModes();
// The folder's component types alone (tests that build templates).
void RegisterModesTypes();
