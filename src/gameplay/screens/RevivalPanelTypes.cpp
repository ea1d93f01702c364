#include "gameplay/screens/RevivalPanelTypes.h"

#include <nlohmann/json.hpp>

#include "engine/core/FeatureRegistry.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/PrefabFields.h"
#include "gameplay/screens/ReplayGame.h"
#include "gameplay/screens/RewardFullAutoShow.h"

namespace {

using namespace engine::fields;
using nlohmann::json;

// The countdown label and the two buttons by path inside the panel.
void LoadReplayGame(ReplayGame& r, const json& j, engine::PrefabContext& ctx) {
    ReadRef(j, "txtCountDown", ctx, r.txtCountDown);
    ReadRef(j, "btnRevival", ctx, r.btnRevival);
    ReadRef(j, "btnFreeRevival", ctx, r.btnFreeRevival);
}

// The countdown label and the two events the panel raises.
void LoadRewardFullAutoShow(RewardFullAutoShow& r, const json& j, engine::PrefabContext& ctx) {
    ReadRef(j, "txtCountDown", ctx, r.txtCountDown);
    ReadEvent(j, "onAutoRun", ctx, r.onAutoRun);
    ReadEvent(j, "onSkip", ctx, r.onSkip);
}

}  // namespace

void RegisterRevivalPanelTypes() {
    static const bool registered = [] {
        engine::FeatureRegistry::Component<ReplayGame>("ReplayGame", LoadReplayGame);
        engine::FeatureRegistry::Component<RewardFullAutoShow>("RewardFullAutoShow", LoadRewardFullAutoShow);
        return true;
    }();
    (void)registered;
}
