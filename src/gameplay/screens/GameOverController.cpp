/*
 * Runs the game-over panel from its entrance to the hand-over to the revival check. OnEnable and
 * OnClickNextBtn each ask whether the current stage has a custom game-over animator, and that
 * answer selects the entrance and the exit. Both exits end in HidePanelAndCheckRevival, at once by
 * default or after CUSTOM_CONFIRM_DELAY with a custom animation. With no controller or no map the
 * default route is taken.
 */
#include "gameplay/screens/GameOverController.h"

#include "engine/animation/Tweens.h"
#include "engine/core/Messages.h"
#include "frame/core/DelayedAction.h"
#include "frame/core/GameMode.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/stage/MapData.h"
#include "songs/LevelController.h"

namespace {

MapData* StageOf(GameController* game) { return game ? game->mapData.get() : nullptr; }

}  // namespace

GameOverController::GameOverController() {
    static const bool registered = [] {
        // The static initializer runs once, at the first construction, so further panels don't
        // register the handler again.
        engine::Messages::Register<GameOverController>("OnClickNextBtn", &GameOverController::OnClickNextBtn);
        return true;
    }();
    (void)registered;
}

bool GameOverController::HasCustomGameOver() {
    const MapData* map = StageOf(GameController::THIS.get());
    return map && map->animCustomGameOver;
}

void GameOverController::OnEnable() {
    nextPressed = false;
    if (HasCustomGameOver()) {
        for (auto& object : listGameOverObject)
            if (engine::GameObject* o = object.get()) o->SetActive(false);
    } else if (engine::Transform* picture = charSprite.get()) {
        picture->setPosition(charPosStart);
        engine::Transform* next = btnNext.get();
        if (next) next->setLocalScale({0, 0, 0});
        // The scale tween starts a second later, so the callback holds a Ref and looks the button
        // up again.
        engine::Ref<engine::Transform> nextRef(next);
        engine::Tweens::Move(picture, {0, 0, 0}, CHAR_MOVE_SECONDS)->OnComplete([nextRef] {
            if (engine::Transform* n = nextRef.get())
                engine::Tweens::Scale(n, {NEXT_SCALE, NEXT_SCALE, NEXT_SCALE}, NEXT_SCALE_SECONDS);
        });
    }
    // Runs for both entrances, custom or default.
    if (MapData* map = StageOf(GameController::THIS.get())) map->DisableAllInGameTextAnimation();
}

void GameOverController::Start() {
    const LevelController* level = LevelController::ins;
    if (level && level->gameMode == GameMode::StoryMode && storyModeScorePost) storyModeScorePost();
}

void GameOverController::OnClickNextBtn() {
    if (nextPressed) return;
    nextPressed = true;
    MapData* map = StageOf(GameController::THIS.get());
    if (!map || !map->animCustomGameOver) {
        HidePanelAndCheckRevival();
        return;
    }
    if (engine::Animator* a = animator.get()) a->SetTrigger("Confirm");
    engine::Ref<GameOverController> self(this);
    // Copied now, because the delayed call runs without access to this local map pointer.
    engine::Ref<engine::Animator> custom = map->animCustomGameOver;
    StartCoroutine(DelayedAction::DelayCall(CUSTOM_CONFIRM_DELAY, [self, custom] {
        // The revival check comes first; the stage's animation is switched off after it, even if
        // the panel is gone.
        if (GameOverController* panel = self.get()) panel->HidePanelAndCheckRevival();
        if (engine::Animator* c = custom.get()) c->gameObject()->SetActive(false);
    }));
}

void GameOverController::HidePanelAndCheckRevival() {
    gameObject()->SetActive(false);
    if (GameController* game = GameController::THIS.get()) game->CheckAndShowRevivalPopup();
}
