#include "gameplay/screens/HudTypes.h"

#include <nlohmann/json.hpp>

#include "engine/core/FeatureRegistry.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/PrefabFields.h"
#include "gameplay/screens/GameOverController.h"

namespace {

using namespace engine::fields;
using nlohmann::json;

// The default objects, the animator, the player picture, the next button and where the
// picture starts.
void LoadGameOverController(GameOverController& g, const json& j, engine::PrefabContext& ctx) {
    ReadRefList(j, "listGameOverObject", ctx, g.listGameOverObject);
    ReadRef(j, "animator", ctx, g.animator);
    ReadRef(j, "charSprite", ctx, g.charSprite);
    ReadRef(j, "btnNext", ctx, g.btnNext);
    ReadVector3(j, "charPosStart", g.charPosStart);
}

}  // namespace

void RegisterHudTypes() {
    static const bool registered = [] {
        engine::FeatureRegistry::Component<GameOverController>("GameOverController", LoadGameOverController);
        return true;
    }();
    (void)registered;
}
