#pragma once
// Shared set-up of the chart reader fuzz targets: a quiet log, a scratch data folder for the
// settings store, combine-note on and a level state on normal, so a loaded chart also goes
// through the mapping-free processing, the row thinning and the play-time operations.
#include <cstdlib>
#include <string>

#include "engine/platform/Application.h"
#include "engine/core/Log.h"
#include "frame/ui/SettingController.h"
#include "songs/LevelData.h"

namespace chartfuzz {

inline void Setup() {
    engine::Debug::SetConsoleOutput(false);
    char folder[] = "/tmp/fourlane-chart-fuzz-XXXXXX";
    if (!mkdtemp(folder)) std::abort();
    engine::Application::SetPersistentDataPath(folder);
    SettingController::IsCombineNote(true);
}

inline LevelDataContext NormalLevel() {
    LevelDataContext context;
    context.hasLevelState = true;
    context.gameDifficultMode = Difficulty::normal;
    return context;
}

// Everything a play does with a loaded chart.
inline void Exercise(LevelData& chart) {
    if (chart.boxes.size() != chart.boxesOriginal.size()) std::abort();
    chart.CalculateOffsetSortingOrderForEachNote(6.25f);
    chart.GetNextNote(1.0f);
    chart.GetNextNote(1e30f);
    chart.PrepareVoiceData(chart, nullptr);
    chart.CaculateMidi();
    (void)chart.TimePerBeat();
    for (const auto& segment : chart.listBPMChanged) (void)segment.ToString();
}

}  // namespace chartfuzz
