#pragma once
// The result scene: its builder, registered by RegisterProgression (the scene's panels are the
// progression's: the coin reward view, the leaderboard post, the week road).
void RegisterResultScenes();
