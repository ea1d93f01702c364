#pragma once
// GameLandscapeSongUI: a song row of the landscape free-play list. Pressing it (or its play,
// once the map is on the device) opens the tap-area layout chooser for this row; the chooser's
// play button starts the row's song in landscape free play.
#include "menus/SongUI.h"

class GameLandscapeSongUI : public SongUI {
public:
    static constexpr const char* LANDSCAPE_PLAY_EVENT = "FreePlayLandscape:PlaySong:";

    // The chooser stays up after the map is ready, so the prepare routine hides the overlay.
    bool EndsLoadingAfterPrepare() override { return true; }
    // Opens the chooser.
    void BeginPlay() override;

    // Opens the chooser (SelectTapAreaControlMode::ins) for this row.
    void OnClick();
    // Starts the row's song in landscape free play (rising notes: the note-up landscape mode) at
    // the level state's difficulty; a song the catalogue lacks is logged and nothing starts.
    void StartPlaySong();
};
