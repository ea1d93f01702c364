#pragma once
// A generated long song for checking plays of any length: added to a copy of the packaged
// folder, it is a catalogue record like a stage song's, that stage with a silent music track of
// the asked length, and a normal chart of evenly spaced notes at the stage song's tempo,
// sections taking turns between the player and the opponent, every 25th note a half-second hold
// (no note starts inside a hold of its own lane, so the spawner leaves none out).
// tools/long_chart writes one; the play tests and the play bench play it.
#include <filesystem>
#include <string>

namespace app {

struct LongChartOptions {
    std::string id = "marathon";
    double seconds = 600.0;
    int notes = 5000;
    // The demo song whose catalogue record, stage and tempo the long song takes.
    std::string stageSong = "finale";
};

// Adds the song to the folder `assets` (a copy of the packaged folder). Returns an empty text,
// or what went wrong (a missing file, a bad length or count); the folder may then be half done.
std::string AddLongChart(const std::filesystem::path& assets, const LongChartOptions& options);

}  // namespace app
