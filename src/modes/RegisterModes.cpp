#include "modes/RegisterModes.h"

#include <nlohmann/json.hpp>

#include "engine/core/FeatureRegistry.h"
#include "engine/scene/PrefabFields.h"
#include "gameplay/stage/StageTypes.h"
#include "modes/TwoBrakkanHealthBar.h"
#include "modes/food/RegisterFood.h"

namespace {

// The battle bar: the health bar's fields, then the two players' health and score texts.
void LoadBattleBar(TwoBrakkanHealthBar& b, const nlohmann::json& j, engine::PrefabContext& ctx) {
    using namespace engine::fields;
    LoadHealthBarFields(b, j, ctx);
    ReadRef(j, "txtOpponentHealth", ctx, b.txtOpponentHealth);
    ReadRef(j, "txtPlayerHealth", ctx, b.txtPlayerHealth);
    ReadRef(j, "txtOpponentScoreRatio", ctx, b.txtOpponentScoreRatio);
    ReadRef(j, "txtPlayerScoreRatio", ctx, b.txtPlayerScoreRatio);
}

}  // namespace

void RegisterModesTypes() {
    static const bool registered = [] {
        engine::FeatureRegistry::Component<TwoBrakkanHealthBar>("TwoBrakkanHealthBar", LoadBattleBar);
        return true;
    }();
    (void)registered;
}

void RegisterModes() {
    if (!engine::FeatureRegistry::Begin("modes")) return;
    RegisterModesTypes();
    RegisterFoodMode();
}
