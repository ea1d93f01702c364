#pragma once
// Prefab loaders of the entrance animations (ShowAnimation, ShowAnimationTranform) and the
// swinging element (MovingLopUI).
void RegisterShowAnimationTypes();
