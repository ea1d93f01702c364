#pragma once
// The song side's registrations: its component types (the event track, the level record, the
// music and video players, the time bar) and its process-wide resets (the scene singletons).
// Registers once per process reset: calling it again before the next
// engine::ProcessReset::RunAll() does nothing; after it, the scenes are registered again
// (component types stay registered for the whole process). src/app calls it in layer order.
void RegisterSongs();
// The folder's process-wide resets alone (the reset path of tests that build no scene).
void RegisterSongsResets();
