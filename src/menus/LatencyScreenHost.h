#pragma once
// What both note-delay screens do when they open and close: they pause the background music
// and, over a paused play, hide its stage and let the clock run so the screen animates; on
// closing they undo that and the settings screen of the scene shows the delay again.
namespace LatencyScreenHost {

// Returns whether the background music was playing.
bool Enter();
void Leave(bool resumeMusic);

}  // namespace LatencyScreenHost
