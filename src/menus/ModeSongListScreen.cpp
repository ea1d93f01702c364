/*
 * Leaves an empty list in two steps: ShowNoSongs draws the label and sets a flag, and Start, after
 * ending the loading cover, reads that flag, so ShowNoSongs has to run before Start.
 */
#include "menus/ModeSongListScreen.h"

#include "frame/core/GameLog.h"
#include "frame/scenes/SceneLoading.h"
#include "frame/ui/ScreenParts.h"

void ModeSongListScreen::Start() {
    SceneController::Start();
    if (SceneLoading* loading = SceneLoading::Current()) loading->EndLoading();
    if (noSongs) {
        GameLog::LogError(NoSongsMessage());
        Back();
    }
}

void ModeSongListScreen::Back() {
    if (!isChangingScene) LoadScene(SCENE_MODE_SELECT());
}

void ModeSongListScreen::ShowNoSongs() {
    screenparts::AddLabel(screenparts::CreateRect("Empty", transform(), {420, 60}, {0, 200}), "No songs");
    noSongs = true;
}
