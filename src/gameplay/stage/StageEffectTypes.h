#pragma once
// Prefab loaders of the stage effects (EchoFX, WorldObjectPositionController, ShakeRandom,
// PlayOnEnable).
void RegisterStageEffectTypes();
