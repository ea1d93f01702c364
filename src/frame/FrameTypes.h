#pragma once
// The prefab registrations of the engine's UI components and of the frame's components
// (dialogs, toasts, popups, the colour picker, translated labels, the language list, tab bars,
// the hit text, the notices, the settings panel's parts, the logic trigger, the touch effect),
// with their field loaders and the operations templates bind. Part of RegisterFrame;
// registers once per process.
void RegisterFrameTypes();

// The settings panel's parts, the notices and prompts, the logic trigger and the touch effect
// (FramePanelTypes.cpp). Part of RegisterFrameTypes; registers once per process.
void RegisterFramePanelTypes();
