#pragma once
// Registers the engine's UI and rendering components with the prefab registry, with the
// fields their templates set: RectTransform, Canvas, Image, RawImage, Text, Button, Toggle,
// Slider, LayoutElement, the layout groups, Camera and SpriteRenderer. Runs once however often it is called.
namespace engine {

void RegisterUITypes();

}  // namespace engine
