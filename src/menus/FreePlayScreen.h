#pragma once
// The free-play list as the mode select scene shows it: the tab bar with the search box, the
// recycling list of song cells and its cell templates.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "frame/core/GameMode.h"

class SelectMode;
class ListSongController;
class SongOptionPopup;
class SongUI;
class TwoBrakkanSongUIDetail;

// Builds the list screen under `parent` (a sub-screen panel) for `mode` and returns the object
// holding its FreePlayController and ListSongController, inactive until its sub-screen opens.
engine::GameObject* BuildFreePlayList(engine::Transform* parent, GameMode mode, SelectMode* picker);
// The song row template: an inactive cell under `parent` that the list copies for its rows;
// `withOptions` adds the options button that opens the song options dialog. `addCell` adds the
// cell component of a kind of row of its own to the row's object (by default the mode's).
engine::GameObject* CreateSongCellTemplate(engine::Transform* parent, GameMode mode, SelectMode* picker,
                                           ListSongController* list, bool withOptions = false,
                                           const std::function<SongUI*(engine::GameObject*)>& addCell = {});
// The difficulty picker: "<", the current difficulty's label (a tap steps forward) and ">", in a
// row under `parent` at `at`; `stepButton` is the size of the two step buttons.
SelectMode* CreateDifficultyPicker(engine::Transform* parent, engine::Vector2 at, float height,
                                   engine::Vector2 stepButton);
// The song options dialog over `parent`, closed until a cell's options button opens it.
SongOptionPopup* BuildSongOptionPopup(engine::Transform* parent);
// The battle list's side chooser: its component on an object under `holder` (which stays
// active, so the chooser is the scene's from the start), its panel, hidden, under `parent`: the
// two characters' pictures with their selection marks, Player 1, Player 2, Random and Play.
TwoBrakkanSongUIDetail* BuildBattleSideChooser(engine::Transform* holder, engine::Transform* parent);
