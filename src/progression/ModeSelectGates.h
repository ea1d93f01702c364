#pragma once
// The mode select screen's gates: each mode button that a story week unlocks gets its locker,
// and each mode button behind a remote feature switch gets its enable controller (shown unless
// the configuration switches the mode off). The menus call it while they build the scene
// (MenuHooks::decorateModeSelect), before the buttons start. It also places the leaderboard
// button and the player name button.
struct ModeSelectParts;

void AttachModeSelectGates(const ModeSelectParts& parts);
