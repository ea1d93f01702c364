#pragma once
// The song side's component types that templates hold (the event track, the level record, the
// debug seek bar), with their field loaders. Part of RegisterSongs; registers once per process.
void RegisterSongTypes();
