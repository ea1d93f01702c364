#pragma once
// Prefab loader of the story dialogue.
namespace app {
void RegisterDialogTypes();
}
