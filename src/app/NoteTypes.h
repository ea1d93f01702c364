#pragma once
// Prefab loaders of the note tile and of the skin records it reads.
namespace app {
void RegisterNoteTypes();
}
