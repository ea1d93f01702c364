#pragma once
// The shooting mode's scenes: the play ("ShottingGame": the game scene with the shooting
// controller and a gun container) and its song list ("LevelSelectShottingGame": one row per
// song of the mode, each starting it in the shooting mode; a "Guns" button opening the gun
// chooser; a back button to mode select).
class ShottingGameController;
class SelectGunController;
namespace engine {
class Scene;
class Transform;
}  // namespace engine

void RegisterShootingScenes();
// The gun chooser panel under `parent`, hidden, with its config loaded.
SelectGunController* CreateSelectGunPanel(engine::Transform* parent);
