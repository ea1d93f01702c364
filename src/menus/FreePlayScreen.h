#pragma once
// The free-play list as the mode select scene shows it: the tab bar with the search box, the
// recycling list of song cells and its cell templates.
#include "engine/core/GameObject.h"
#include "frame/core/GameMode.h"

class SelectMode;
class ListSongController;
class SongOptionPopup;

// Builds the list screen under `parent` (a sub-screen panel) for `mode` and returns the object
// holding its FreePlayController and ListSongController, inactive until its sub-screen opens.
engine::GameObject* BuildFreePlayList(engine::Transform* parent, GameMode mode, SelectMode* picker);
// The song row template: an inactive cell under `parent` that the list copies for its rows;
// `withOptions` adds the options button that opens the song options dialog.
engine::GameObject* CreateSongCellTemplate(engine::Transform* parent, GameMode mode, SelectMode* picker,
                                           ListSongController* list, bool withOptions = false);
// The song options dialog over `parent`, closed until a cell's options button opens it.
SongOptionPopup* BuildSongOptionPopup(engine::Transform* parent);
