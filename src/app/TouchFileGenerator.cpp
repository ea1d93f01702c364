#include "app/TouchFileGenerator.h"

#include <utility>

#include "gameplay/controller/GameController.h"
#include "songs/LevelData.h"
#include "songs/MusicController.h"

namespace app {

namespace {
// A chart is read within the first few frames of the game scene; this only bounds a scene
// that never reads one.
constexpr int kFramesToReadTheChart = 600;
}  // namespace

GeneratedTouches GenerateTouchesForChart(HeadlessPlayOptions options, double offsetMs) {
    GeneratedTouches result;
    bool loaded = false;
    options.bot = false;
    options.touches.reset();
    options.maxFrames = kFramesToReadTheChart;
    options.onChartLoaded = [&](GameController& game) {
        MusicController* music = game.musicController.get();
        const LevelData* chart = music ? music->levelData.get() : nullptr;
        if (!chart) return false;
        loaded = true;
        result.noteTimeOffset = game.GetNoteTimeOffset();
        result.script = TouchScript::ForNotes(chart->boxes, result.noteTimeOffset, offsetMs);
        return false;
    };
    const HeadlessPlaySummary summary = RunHeadlessPlay(options);
    if (summary.exitCode != 0) {
        result.exitCode = summary.exitCode;
        result.error = summary.error;
    } else if (!loaded) {
        result.exitCode = 1;
        result.error = "the play of '" + options.songId + "' did not read its chart";
    }
    return result;
}

}  // namespace app
