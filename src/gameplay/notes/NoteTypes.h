#pragma once
// Prefab loaders of the note tile, the tap area and the skin records they read. Part of
// RegisterGameplay; registers once per process.
void RegisterNoteTypes();
