#pragma once
// The mode select screen's reward corner: the gacha and login-bonus buttons with their
// controllers and popups, and the scene's reward system with its received-item popup. The
// menus call it while they build the scene (MenuHooks::decorateModeSelect).
struct ModeSelectParts;

void AttachModeSelectRewards(const ModeSelectParts& parts);
