#pragma once
// The screen of a mode's own song list scene (ball hop, shooting, the second character test): it
// ends the loading cover it was reached behind, and a list with no song to offer goes back to mode
// select at its start, logging why.
#include "frame/scenes/SceneController.h"

class ModeSongListScreen : public SceneController {
public:
    // No song to offer: the screen goes back to mode select at its start.
    bool noSongs = false;

    void Start() override;
    // Back to mode select, unless a scene change is already under way.
    void Back();
    // Shows "No songs" on the list and leaves at the start.
    void ShowNoSongs();

protected:
    // The error logged when the list has no song.
    virtual const char* NoSongsMessage() const = 0;
};
