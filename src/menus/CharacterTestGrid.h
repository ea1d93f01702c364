#pragma once
// The character grid of the character test mode on its mode-select sub-screen: the list
// controller over the packaged character configuration, its row of entries and the entry
// template (the picture, the lock with its ad button, the songs button). Over it, the songs of
// one character (CharacterDetailUI): the character's picture and id, a row per song, and a
// back button where the sub-screen has its own.
#include <functional>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class CharacterDetailUI;
class ListCharacterController;
class SongUI;

ListCharacterController* BuildCharacterTestGrid(engine::Transform* parent);
// The songs view over the grid of `list`, hidden; `addRow` adds the cell component of the song
// rows to the row template's object (the character test's own row kind).
CharacterDetailUI* BuildCharacterDetailView(engine::Transform* parent, ListCharacterController* list,
                                            const std::function<SongUI*(engine::GameObject*)>& addRow);
