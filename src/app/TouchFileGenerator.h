#pragma once
// The touches that play a song's player notes, timed by the play itself: the song's game scene
// is loaded headless (RunHeadlessPlay) until its chart has been read, and the chart's working
// list with the controller's note time offset gives every note's arrival at the perfect line
// (TouchScript::ForNotes). What the run leaves in the world is the caller's, as with
// RunHeadlessPlay. tools/touch_file writes the result as a touch file.
#include <string>

#include "app/HeadlessPlay.h"
#include "app/TouchScript.h"

namespace app {

struct GeneratedTouches {
    // 0 the script was made; 1 the play did not read its chart; 2 bad options.
    int exitCode = 0;
    std::string error;
    TouchScript script;
    // The note time offset the arrivals were taken with, in seconds.
    double noteTimeOffset = 0;
};

// `options` name the song, difficulty and mode (bot play and touches are ignored); every touch
// goes down `offsetMs` milliseconds after its note arrives.
GeneratedTouches GenerateTouchesForChart(HeadlessPlayOptions options, double offsetMs);

}  // namespace app
