#pragma once
// The frame's registrations: the engine's UI component types and the frame's own with their
// field loaders and operations, and the frame's process-wide resets (settings, log, scene
// singletons, screen flags, the store clock).
// Registers once per process reset: calling it again before the next
// engine::ProcessReset::RunAll() does nothing; after it, the scenes are registered again
// (component types stay registered for the whole process). src/app calls it in layer order.
void RegisterFrame();
// The folder's process-wide resets alone (the reset path of tests that build no scene).
void RegisterFrameResets();
