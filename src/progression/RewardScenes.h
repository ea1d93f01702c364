#pragma once
// The reward system of the screens that grant rewards: the mode select screen (gacha, login
// bonus, achievements) and the result screen. CreateRewardSystem places one with its popup (a
// dimmed screen with a box: the icon, the amount and guide lines, or a message, and an OK
// button); a scene that already has one keeps it. RegisterRewardScenes makes every load of
// those two scenes place one.
class RewardSystem;

RewardSystem* CreateRewardSystem();
void RegisterRewardScenes();
