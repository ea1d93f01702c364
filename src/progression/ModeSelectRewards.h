#pragma once
// The mode select screen's reward corner: the gacha and login-bonus buttons with their
// controllers and popups, and the scene's reward system with its received-item popup. The
// menus call it while they build the scene (MenuHooks::decorateModeSelect).
struct ModeSelectParts;

namespace engine {
class Transform;
}
class RewardSystem;

void AttachModeSelectRewards(const ModeSelectParts& parts);

// The scene's reward system under `parent` with a built-in received-item popup (a dimmed screen,
// a box with the icon, the amount, the guide line and a close button), unless the scene has one.
RewardSystem* EnsureSceneRewardSystem(engine::Transform* parent);
