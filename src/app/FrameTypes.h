#pragma once
// The prefab registrations of the engine's UI components and of the frame's UI components
// (dialogs, toasts, popups, the colour picker, translated labels, the language list, tab bars),
// with their field loaders and the operations templates bind. Part of RegisterGameTypes.

namespace app {

void RegisterFrameTypes();

}  // namespace app
