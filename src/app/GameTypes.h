#pragma once
// The game's component types that stage templates (prefabs) may hold, with the field loaders
// that read them. Registered once at program start, before any scene is built; tests call it
// the same way. Calling it again does nothing.

namespace app {

void RegisterGameTypes();

}  // namespace app
