#pragma once
// The services' registrations: their component types and their process-wide resets (the
// analytics sink, the service singletons, the current player, the banner lists, the remote
// configuration service, the service addresses).
// Registers once per process reset: calling it again before the next
// engine::ProcessReset::RunAll() does nothing; after it, the scenes are registered again
// (component types stay registered for the whole process). src/app calls it in layer order.
void RegisterServices();
// The folder's process-wide resets alone (the reset path of tests that build no scene).
void RegisterServicesResets();
