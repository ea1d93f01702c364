#pragma once
// Prefab loader of the story dialogue. Part of RegisterGameplay; registers once per process.
void RegisterDialogTypes();
