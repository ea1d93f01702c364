#include "modes/noteup/RegisterNoteUpMode.h"

#include "engine/animation/Animator.h"
#include "engine/core/FeatureRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "frame/core/GameSettings.h"
#include "frame/scenes/SceneController.h"
#include "gameplay/GameScenes.h"
#include "gameplay/notes/TapAreaController.h"
#include "modes/noteup/DTUGameController.h"

namespace {

void SetLocalY(engine::Transform* t, float y) {
    if (!t) return;
    engine::Vector3 p = t->localPosition();
    p.y = y;
    t->setLocalPosition(p);
}

}  // namespace

// The classic game scene turned upside down: the lane anchors below the screen (as far below
// the perfect line as the falling anchors are above the tap line), the line a tile leaves by
// above the screen and the line it enters by below it, and the perfect line's tap area at the
// top. The first tap area stays low, where the player taps.
void BuildNoteUpGameScene() {
    BuildNoteUpGameSceneWith([](engine::GameObject* object) -> GameController* {
        return object->AddComponent<DTUGameController>();
    });
}

GameController* BuildNoteUpGameSceneWith(GameController* (*addController)(engine::GameObject*)) {
    GameController* game = BuildGameSceneWith(GameSceneParts{addController});
    if (!game) return nullptr;
    game->isNoteDownToUp = true;
    engine::Transform* field = game->tTapArea ? game->tTapArea->parent() : nullptr;
    const float lowLine = game->tTapArea ? game->tTapArea->localPosition().y : GameSettings::TAP_LINE_POSITION_Y;
    const float topLine = GameSettings::PLAYER_TAP_LINE_POSITION_Y;
    for (auto& anchor : game->defaulBoxPos)
        if (engine::Transform* a = anchor.get()) SetLocalY(a, topLine - (a->localPosition().y - lowLine));
    if (engine::Transform* bottom = game->bottom1Transform.get()) {
        SetLocalY(bottom, -bottom->localPosition().y);
        game->bottomLinePosition = bottom->position();
    }
    if (engine::Transform* top = game->topTransform.get()) {
        SetLocalY(top, -top->localPosition().y);
        game->topLinePosition = top->position();
    }
    engine::GameObject* upper = CreateSceneTapArea(field, topLine);
    upper->setName("TapArea2");
    game->tTapArea2 = upper->transform();
    game->tTapArea2Position = upper->transform()->position();
    game->listNoteTargetEffect = GameController::FrameAnimatorsOf(upper->transform());
    if (upper->GetComponentInChildren<engine::Animator>(true))
        game->tapAreaController2 = upper->GetComponent<TapAreaController>();
    return game;
}

void RegisterNoteUpMode() {
    if (!engine::FeatureRegistry::Begin("modes/noteup")) return;
    engine::FeatureRegistry::Scene(SceneController::SCENE_GAME_NOTE_UP(),
                                   [](const engine::Scene&) { BuildNoteUpGameScene(); });
}
