#pragma once
// The character grid of the character test mode on its mode-select sub-screen: the list
// controller over the packaged character configuration, its row of entries and the entry
// template (the picture, the lock with its ad button, the songs button).
namespace engine {
class Transform;
}
class ListCharacterController;

ListCharacterController* BuildCharacterTestGrid(engine::Transform* parent);
