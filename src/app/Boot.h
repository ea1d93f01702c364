#pragma once
// The objects every run starts with, created in this order by the start scene and by the
// headless play:
//   1. RemoteConfig: its first load copies the cached (or compiled-in) configuration into
//      GameSettings, which everything created after it reads at start-up;
//   2. the level state (LevelController), which builds its song lists from those settings and
//      rebuilds them on each later configuration notification.
// Both live across scene loads; objects that already exist are kept, not made twice.
class LevelController;

namespace app {

// The level state, with the remote configuration made first; null when it cannot be created.
LevelController* CreateBootObjects();

}  // namespace app
