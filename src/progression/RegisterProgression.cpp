#include "progression/RegisterProgression.h"

#include "engine/core/FeatureRegistry.h"
#include "engine/core/ProcessReset.h"
#include "progression/ModeLocker.h"
#include "progression/ObjectEnableTypes.h"
#include "progression/StoryScorePost.h"
#include "progression/WeekSelect.h"

void RegisterProgressionResets() {
    // Scene singletons: raw instances would dangle once their objects are gone.
    engine::ProcessReset::Register("Progression scene singletons", [] { WeekSelect::ins = nullptr; });
}

void RegisterProgression() {
    if (!engine::FeatureRegistry::Begin("progression")) return;
    RegisterProgressionResets();
    RegisterObjectEnableTypes();
    RegisterModeLockerTypes();
    StoryScorePost::Install();
}
