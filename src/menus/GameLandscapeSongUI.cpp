/*
 * Both a press and the prepared row's play lead to the one shared chooser, and the song starts
 * only through StartPlaySong. That step settles which song and difficulty to use before it hands
 * over to StartPlayWith. With no chooser in place, a press does nothing.
 */
#include "menus/GameLandscapeSongUI.h"

#include "engine/core/Log.h"
#include "menus/SelectMode.h"
#include "menus/SelectTapAreaControlMode.h"
#include "songs/LevelController.h"
#include "songs/Song.h"

void GameLandscapeSongUI::OnClick() {
    if (SelectTapAreaControlMode* chooser = SelectTapAreaControlMode::ins.get()) chooser->Show(this);
}

void GameLandscapeSongUI::BeginPlay() { OnClick(); }

void GameLandscapeSongUI::StartPlaySong() {
    LevelController* level = LevelController::ins;
    // The row may have been given only an id: the catalogue's song of that id is played.
    if (level && (!song || song->id != songID)) song = level->GetSong(songID);
    if (!level || !song) {
        engine::Debug::LogError("GameLandscapeSongUI: no song \"" + engine::Debug::Printable(songID) +
                                "\" in the catalogue");
        return;
    }
    // The row's own picker decides the difficulty when it has one; the level state's value serves
    // only rows without a picker.
    const Difficulty difficulty = selectMode ? selectMode->currentDifficultMode : level->gameDifficultMode;
    StartPlayWith(noteDirection == NoteDirection::DOWN_TO_UP ? GameMode::FreePlayNoteUpLandscape
                                                             : GameMode::FreePlayLandscape,
                  difficulty, LANDSCAPE_PLAY_EVENT);
}
