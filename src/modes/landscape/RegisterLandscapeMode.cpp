/*
 * Builds the landscape game scene by running the classic builder with another controller type and
 * then rearranging the result. The first area and its anchors shift left, and the second set is
 * derived from the shifted ones, so that order matters. Registration just stores the builder under
 * the scene's name.
 */
#include "modes/landscape/RegisterLandscapeMode.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/FeatureRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "frame/core/GameSettings.h"
#include "frame/scenes/SceneController.h"
#include "gameplay/GameScenes.h"
#include "gameplay/notes/TapAreaController.h"
#include "modes/landscape/LandscapeGameController.h"

namespace {

// Adds to the local x rather than setting it, so lanes keep their spacing: an anchor at -1 shifted
// by -4.5 ends at -5.5.
void ShiftX(engine::Transform* t, float dx) {
    if (!t) return;
    engine::Vector3 p = t->localPosition();
    p.x += dx;
    t->setLocalPosition(p);
}

}  // namespace

// The classic game scene with its tap area and lanes moved to the left half, a second set of
// lane anchors over the right half and a second tap area for them, on the landscape tap line.
void BuildLandscapeGameScene() {
    using namespace landscapelayout;
    GameController* built =
        BuildGameSceneWith(GameSceneParts{[](engine::GameObject* object) -> GameController* {
            return object->AddComponent<LandscapeGameController>();
        }});
    auto* game = dynamic_cast<LandscapeGameController*>(built);
    // The cast gives null for a missing or different controller; the scene is then left as the
    // classic builder made it.
    if (!game) return;
    const float tapLine = GameSettings::LANDSCAPE_TAP_LINE_POSITION_Y;
    engine::Transform* first = game->tTapArea.get();
    engine::Transform* field = first ? first->parent() : nullptr;
    if (first) {
        ShiftX(first, kFirstAreaX);
        engine::Vector3 p = first->localPosition();
        p.y = tapLine;
        first->setLocalPosition(p);
    }
    engine::Transform* anchorsParent = nullptr;
    for (auto& anchor : game->defaulBoxPos)
        if (engine::Transform* a = anchor.get()) {
            anchorsParent = a->parent();
            ShiftX(a, kFirstAreaX);
        }
    // One second anchor is made for each first one, even a missing one, so a lane index means the
    // same lane in both lists.
    for (std::size_t lane = 0; lane < game->defaulBoxPos.size(); ++lane) {
        const engine::Transform* a = game->defaulBoxPos[lane].get();
        engine::GameObject* second = engine::GameObject::Create("Lane2-" + std::to_string(lane));
        if (anchorsParent) second->transform()->SetParent(anchorsParent, false);
        engine::Vector3 p = a ? a->localPosition() : engine::Vector3{};
        // The first anchors are already shifted, so the full distance of 9 is added: -5.5 becomes
        // 3.5.
        p.x += kSecondAreaX - kFirstAreaX;
        second->transform()->setLocalPosition(p);
        game->defaultBoxPos2.emplace_back(second->transform());
    }
    engine::GameObject* other = CreateSceneTapArea(field, tapLine);
    other->setName("TapArea2");
    game->tTapArea2 = other->transform();
    game->tTapArea2Position = other->transform()->position();
    game->listNoteTargetEffect = GameController::FrameAnimatorsOf(other->transform());
    // Without an Animator the controller stays unset, and touches on this side use the frame
    // animators gathered above.
    if (other->GetComponentInChildren<engine::Animator>(true))
        game->tapAreaController2 = other->GetComponent<TapAreaController>();
}

void RegisterLandscapeMode() {
    // Begin refuses a repeated registration, so calling this twice adds the scene once.
    if (!engine::FeatureRegistry::Begin("modes/landscape")) return;
    engine::FeatureRegistry::Scene(SceneController::SCENE_GAME_LANDSCAPE(),
                                   [](const engine::Scene&) { BuildLandscapeGameScene(); });
}
