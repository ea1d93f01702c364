#include "progression/ProgressionResets.h"

#include "engine/ProcessReset.h"
#include "progression/WeekSelect.h"

void RegisterProgressionResets() {
    // Scene singletons: raw instances would dangle once their objects are gone.
    engine::ProcessReset::Register("Scene singletons (progression)", [] { WeekSelect::ins = nullptr; });
}
